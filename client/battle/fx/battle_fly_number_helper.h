#pragma once

#include <cstdint>

#include "engine/reflect/delegate.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

/// What Lua calls for damage numbers and health bars. Numbers are `FlyNumber` or `BattleFlyText` objects; a bar is
/// a quad with a mesh renderer whose shader fills it to a fraction and animates each change over the material's
/// "_AnimTime" after "_AnimDelayTime" seconds, both by the scene clock. Absent objects are ignored.
class BattleFlyNumberHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleFlyNumberHelper>& type);

    /// Shows `number` on `harmObj`'s `FlyNumber`, places the object at `target`'s world position + (x, y, z) and
    /// raises it by `yMove` over `duration` seconds with an exponential ease-out; `complete` runs at the end. A rise
    /// still running on the same object is completed first, so that two rises never fight.
    static void PlayHarm(Engine::SceneObject* target, Engine::SceneObject* harmObj, std::int64_t number, bool critical,
                         float x, float y, float z, float yMove, float duration, Engine::Delegate<void()> complete);
    /// The number of the object's `BattleFlyText`, when it has one.
    static void DoFlyNumberText(Engine::SceneObject* flyTextObj, std::int64_t number, bool critical);

    /// "_FillAmount" = val / max; 0 when that is not above 0 or not finite (a maximum of 0).
    static void SetBloodBar(Engine::SceneObject* bloodBar, float max, float val);
    /// Shows `r` at once and gives the material's change length and delay, in seconds.
    static void InitBloodBarAnim(Engine::SceneObject* bloodBar, float r, float& animTime, float& animDelayTime);
    /// Starts a change from the fill shown now to `r`.
    static void SetBloodBarAnim(Engine::SceneObject* bloodBar, float r);
    /// "_FillAmount" = r, leaving a running change alone.
    static void ChangeBloodBarFillAmount(Engine::SceneObject* bloodBar, float r);

    // Shader property ids of a bar's material: "_FillAmount", "_AnimStartTime", "_AnimStartFillAmount",
    // "_AnimEndFillAmount", "_AnimTime" and "_AnimDelayTime".
    static int FillAmountProperty();
    static int AnimStartTimeProperty();
    static int AnimStartFillAmountProperty();
    static int AnimEndFillAmountProperty();
    static int AnimTimeProperty();
    static int AnimDelayTimeProperty();

    /// The fill the bar's shader shows at `sceneTime`, by the same rule; for tests and tools.
    static float ShownFill(Engine::SceneObject* bloodBar, float sceneTime);
};

}  // namespace JovScripts::Logic::Battle
