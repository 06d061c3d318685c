#pragma once

#include <string>
#include <vector>

#include "engine/canvas/event_data.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

namespace JovScripts::Logic::Battle {

enum class EDroneCollectStatus : std::int32_t { Fight = 0, Collect = 1 };

/// The drone of the idle battle: it shows the collected treasure boxes stacked in rows of two, a fighting or a
/// collecting look, a picking effect, and absorbs treasure objects that fly up into it. A tap on its collider, or a
/// call of `OnPointerClick`, reports to the scripts.
class DroneBehaviour final : public Engine::UIBehaviour {
public:
    static void Reflect(Engine::TypeBuilder<DroneBehaviour>& type);

    static constexpr float FLY_DISTANCE = 5;  ///< Rise of an absorbed object, times the drone's world y scale.

    // Set on the drone's asset.
    std::vector<Engine::Handle<Engine::SceneObject>> pickingEffects;
    std::vector<Engine::Handle<Engine::SceneObject>> treasureBoxes;  ///< The box slots, in order.
    Engine::Handle<Engine::SceneObject> Bubble, CollectBox, Fighting;
    Engine::Vector3 boxBasePosition{0, 0, 0};  ///< Local position of the first row.
    float offSetX = 0;                         ///< Half the spacing of the two columns.
    float offSetY = 0;                         ///< Spacing of the rows.
    Engine::Delegate<void()> onCollectBox;

    int BoxCount() const { return _boxCount; }
    /// Lays the boxes out again when the count changes.
    void SetBoxCount(int count);
    bool EffectActive() const { return _effectActive; }
    void SetEffectActive(bool active);
    EDroneCollectStatus CollectStatus() const { return _collectStatus; }
    void SetCollectStatus(EDroneCollectStatus status);

    /// `treasure` rises into the drone and shrinks away over `time` seconds; it is left there, not destroyed.
    void DoAbsorbAnimate(Engine::SceneObject* treasure, float time);
    void OnPointerClick();

    void SyncPickingBox();
    void SyncCollectStatus();
    void SetPickingEffect();

    unsigned handledEvents() const override { return Bit(Engine::EventTriggerType::PointerClick); }

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnPointerClick(Engine::PointerEventData&) override { OnPointerClick(); }

    int _boxCount = 0;
    bool _effectActive = false;
    EDroneCollectStatus _collectStatus = EDroneCollectStatus::Fight;
    Engine::Handle<Engine::SceneObject> _absorbObj;
    Engine::Vector3 _initScale{1, 1, 1}, _initPosition{0, 0, 0};
    float _totalTime = 0, _leftTime = 0;
};

/// What the idle battle's scripts call: its camera and shadow casters, the on-screen test, and the drone. Drone
/// members do nothing for an object without a drone.
class AFKBattleHelper final {
public:
    static void Reflect(Engine::TypeBuilder<AFKBattleHelper>& type);

    /// An active copy of the asset.
    static Engine::Ref<Engine::SceneObject> InstantiateCamera(Engine::SceneObject* cameraAsset);
    static void DestroyGadget(Engine::SceneObject* gadget);
    /// Whether the point falls inside the main camera's view, depth aside; false without a main camera.
    static bool CheckInCamera(float x, float y, float z);
    /// A copy at (x, y, 0), scaled (sx, 1, sy), lying flat (-90 degrees about x), on the "NoCollision" layer.
    static Engine::Ref<Engine::SceneObject> InstantiateShadowCaster(Engine::SceneObject* shadowAsset, float x, float y,
                                                                    float sx, float sy);
    static void SetDronePickingEffect(Engine::SceneObject* drone, bool active);
    static void SetDroneCollectCallback(Engine::SceneObject* drone, Engine::Delegate<void()> onClickDrone);
    static void DoAbsorbAnimate(Engine::SceneObject* drone, Engine::SceneObject* treasure, float time);
    static void SetDroneTreasureBox(Engine::SceneObject* drone, int boxCount);
    static void SetDroneCollectStatus(Engine::SceneObject* drone, EDroneCollectStatus status);
};

/// Which tag of an appearance controller is selected, among its named tags.
struct TagController {
    static void Reflect(Engine::TypeBuilder<TagController>& type);
    std::string Name;
    std::int32_t SelectedIndex = 0;
    std::vector<std::string> Tags;
};

/// A record of one target object per tag index. `relatedController` is 1 + the index of the controller that drives
/// it, 0 for none; a record acts only for that controller and only for the tags it has an entry for.
struct ActiveController {
    static void Reflect(Engine::TypeBuilder<ActiveController>& type);
    std::int32_t relatedController = 0;
    std::vector<bool> activeRecords;
    bool Valid() const { return relatedController > 0; }
    void Trigger(int controllerIndex, int from, int to, Engine::SceneObject& target) const;
};
struct PositionController {
    static void Reflect(Engine::TypeBuilder<PositionController>& type);
    std::int32_t relatedController = 0;
    std::vector<Engine::Vector3> posRecords;  ///< Local positions.
    bool Valid() const { return relatedController > 0; }
    void Trigger(int controllerIndex, int from, int to, Engine::SceneObject& target) const;
};
struct ScaleController {
    static void Reflect(Engine::TypeBuilder<ScaleController>& type);
    std::int32_t relatedController = 0;
    std::vector<Engine::Vector3> scaleRecords;  ///< Local scales.
    bool Valid() const { return relatedController > 0; }
    void Trigger(int controllerIndex, int from, int to, Engine::SceneObject& target) const;
};

/// What one target object becomes for each tag.
struct ObjectController {
    static void Reflect(Engine::TypeBuilder<ObjectController>& type);
    Engine::Handle<Engine::SceneObject> targetObject;
    ActiveController activeController;
    PositionController positionController;
    ScaleController scaleController;
};

/// Switches the look of an object between named tags of named controllers: selecting a tag applies the active flag,
/// local position and local scale recorded for it to every target. On creation every controller takes "Default".
class AppearanceController final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AppearanceController>& type);

    /// Selects a tag; the one already selected is applied again only when forced. Unknown names are logged.
    void Trigger(const std::string& controllerName, const std::string& tagName, bool force);
    void SetToDefault(bool force);

    std::vector<TagController> Controllers;
    std::vector<ObjectController> TargetObjects;

private:
    void OnCreate() override;
};

}  // namespace JovScripts::Logic::Battle
