#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace Engine {
class LineRenderer;
class PathAgent;
class Seeker;
}  // namespace Engine

namespace GameFrameWork {

/// Shows where the hotel's walking character is heading: the line follows the seeker's last path once that path
/// ends within `reachDistance` of the target given to `Search`, flattened to `DefaultY`, with `AddOtherPoints`
/// drawn after it. A path that ends elsewhere (an earlier target's) is not drawn.
class HotelDrawRender final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HotelDrawRender>& type);

    static constexpr float reachDistance = 0.2f;

    Engine::Handle<Engine::LineRenderer> lineRenderer;
    Engine::Handle<Engine::Seeker> seeker;
    Engine::Handle<Engine::PathAgent> aiPath;
    Engine::Vector3 TargetPos{0, 0, 0};
    float CalMinDistance = 0.5f;  ///< For the scripts; the line does not read it.
    float DefaultY = 0;
    bool IsNeedDraw = false;
    std::vector<Engine::Vector3> AddOtherPoints;

    /// Walks the character to (x, y, z) and draws its way there once the way is known.
    void Search(float x, float y, float z);
    /// Forgets the seeker's path and empties the line.
    void Reset();
    /// Extra points drawn after a path that reaches the target; neither call redraws.
    void AddOtherRenderPoint(float x, float y, float z) { AddOtherPoints.push_back({x, y, z}); }
    void CleanOtherRenderPoint() { AddOtherPoints.clear(); }

    const std::vector<Engine::Vector3>& renderPaths() const { return RenderPaths; }

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    bool ReachesTarget() const;
    void Draw();

    std::vector<Engine::Vector3> RenderPaths;
};

}  // namespace GameFrameWork
