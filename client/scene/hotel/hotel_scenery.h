#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace Engine {
class SdfSceneText;
class TextAsset;
}  // namespace Engine

namespace GameFrameWork {

/// Turns a sign to the orientation of the hotel camera every late frame, so that it lies parallel to the view.
/// The camera is the object tagged `targetTag`, looked up again (and the miss logged) while there is none.
class HotelLookAtTarget final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HotelLookAtTarget>& type);

    Engine::Handle<Engine::Transform> Target;
    Engine::Handle<Engine::Transform> CacheTransform;  ///< Its own transform, taken when it is made.
    std::string targetTag = "HotelCamera";

private:
    void OnCreate() override;
    void OnLateUpdate() override;
};

/// Pops its object in each time it is enabled: the local scale goes from `from` to `to` over `duration` seconds.
class HotelScaleAnimation final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HotelScaleAnimation>& type);

    Engine::Vector3 from{1, 1, 1};
    Engine::Vector3 to{1, 1, 1};
    float duration = 0;
    Engine::Ease type = Engine::Ease::Unset;

private:
    void OnEnable() override;
};

/// Gives the signed-distance-field text of its object the drawing order `SortingOrder` when it is made.
class HotelCompSdfTextSortingOrder final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HotelCompSdfTextSortingOrder>& type);

    Engine::Handle<Engine::SdfSceneText> Text;
    std::int32_t SortingOrder = 0;

private:
    void OnCreate() override;
};

/// Cuts the box of its object's box collider, widened by `AddWidth` along x and `AddDepth` along z, out of the walkable
/// graph while it is enabled. The cut turns and scales with the object and follows it once it moves 0.1.
class HotelWall final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HotelWall>& type);

    static constexpr float updateDistance = 0.1f;

    float AddWidth = 0;
    float AddDepth = 0;

private:
    void OnEnable() override;
};

/// Loads the scene's walkable graph from `graphData` when it starts, in place of the graph loaded before.
class AStarLoader final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AStarLoader>& type);

    Engine::Ref<Engine::TextAsset> graphData;

private:
    void OnStart() override;
};

}  // namespace GameFrameWork
