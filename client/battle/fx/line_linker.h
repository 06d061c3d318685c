#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Engine {
class LineRenderer;
class Transform;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

/// Keeps lines drawn between two transforms of an asset: every frame each line runs from `lineStart` to `lineEnd`.
/// A link motion moves the end point through `SetLineEndPoint`.
class LineLinker final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LineLinker>& type);

    std::vector<Engine::Handle<Engine::LineRenderer>> lineRenders;
    Engine::Handle<Engine::Transform> lineStart;
    Engine::Handle<Engine::Transform> lineEnd;

    /// Puts `lineEnd` at the world point; nothing without one.
    void SetLineEndPoint(float x, float y, float z);

private:
    void OnUpdate() override;
};

}  // namespace JovScripts::Logic::Battle
