/*
 * Runs the idle battle's drone, offers static calls for scripts to control it, and switches the
 * look of objects by named tags. The helper calls find the drone component on the object they are
 * given and forward to it; its setters store a value and refresh the scene objects only when that
 * value changes. OnEnable applies all the stored states again, while the absorb animation advances
 * in OnUpdate until its time is spent. Separately, AppearanceController turns a controller name
 * and a tag name into indices and passes them to the records of each target, which pick their own
 * entry.
 */
#include "client/battle/unit/afk_drone.h"

#include <algorithm>
#include <cmath>

#include "engine/base/console.h"
#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::SceneObject;
using Engine::Vector3;

namespace {

// An empty or expired handle is skipped, so optional parts may be left unset on the asset.
void Show(const Engine::Handle<SceneObject>& object, bool shown) {
    if (SceneObject* each = object.get()) each->SetActive(shown);
}

// An ease curve that is flat at both ends: 0 gives 0, 0.25 gives about 0.156, 0.5 gives 0.5 and 1
// gives 1. Input outside 0 to 1 is clamped first.
float Smooth(float u) {
    u = Engine::Mathf::Clamp01(u);
    return 3 * u * u - 2 * u * u * u;
}

DroneBehaviour* DroneOf(SceneObject* object) { return object ? object->GetComponent<DroneBehaviour>() : nullptr; }

}  // namespace

// --- The drone ---

void DroneBehaviour::SetBoxCount(int count) {
    // The early return skips a needless layout; the starting count of 0 is applied by OnEnable
    // instead.
    if (count == _boxCount) return;
    _boxCount = count;
    SyncPickingBox();
}

void DroneBehaviour::SetEffectActive(bool active) {
    if (active == _effectActive) return;
    _effectActive = active;
    SetPickingEffect();
}

void DroneBehaviour::SetCollectStatus(EDroneCollectStatus status) {
    if (status == _collectStatus) return;
    _collectStatus = status;
    SyncCollectStatus();
}

void DroneBehaviour::SyncPickingBox() {
    for (std::size_t slot = 0; slot < treasureBoxes.size(); ++slot) {
        SceneObject* box = treasureBoxes[slot].get();
        // An empty slot still uses up its index, so the other boxes keep their places and a gap
        // remains.
        if (!box) continue;
        const int i = static_cast<int>(slot);
        // A count of 0 or less hides every box, and a count above the number of slots shows them
        // all.
        if (i >= _boxCount) {
            box->SetActive(false);
            continue;
        }
        box->SetActive(true);
        // Rows of two from the base up; an odd count centres the top box.
        const float x = i % 2 == 1 ? -offSetX : (i + 1 == _boxCount ? 0 : offSetX);
        // With a count of 3, slot 0 sits at +offSetX and slot 1 at -offSetX in the bottom row, and
        // slot 2 at x = 0 one offSetY higher. A count of 1 centres its only box.
        box->transform().SetLocalPosition(boxBasePosition + Vector3(x, static_cast<float>(i / 2) * offSetY, 0));
    }
}

// The bubble follows the flags read back from the two objects, not the status itself, so it stays
// hidden when the object for the current status is not set.
void DroneBehaviour::SyncCollectStatus() {
    bool shown = false;
    if (SceneObject* box = CollectBox.get()) {
        box->SetActive(_collectStatus == EDroneCollectStatus::Collect);
        shown = shown || box->activeSelf();
    }
    if (SceneObject* fighting = Fighting.get()) {
        fighting->SetActive(_collectStatus == EDroneCollectStatus::Fight);
        shown = shown || fighting->activeSelf();
    }
    Show(Bubble, shown);
}

// Each handle is copied before it is used, so a list that changes during SetActive cannot take it
// away in the middle of the call.
void DroneBehaviour::SetPickingEffect() {
    // By index, the size read again: showing an effect runs its scripts, which may change the list.
    for (std::size_t i = 0; i < pickingEffects.size(); ++i)
        Show(Engine::Handle<SceneObject>(pickingEffects[i]), _effectActive);
}

void DroneBehaviour::OnEnable() {
    SetPickingEffect();
    SyncPickingBox();
    SyncCollectStatus();
}

// One treasure is animated at a time: a second call replaces the first, whose object stays at the
// position and scale it had reached. A time of 0 or less leaves the treasure as it is, because
// OnUpdate then returns early.
void DroneBehaviour::DoAbsorbAnimate(SceneObject* treasure, float time) {
    if (!treasure) return;
    _absorbObj = treasure;
    _initPosition = treasure->transform().position();
    _initScale = treasure->transform().localScale();
    _totalTime = _leftTime = time;
}

void DroneBehaviour::OnUpdate() {
    SceneObject* treasure = _absorbObj.get();
    // Written as a negated comparison so that a NaN time stops here too.
    if (!treasure || !(_leftTime > 0)) return;
    // The share of time left, running from 1 down towards 0. Halfway, f = 0.5 gives half the
    // original scale and a rise of 2.5 times the drone's world y scale.
    const float f = _totalTime > 0 ? _leftTime / _totalTime : 0;
    const float rise = Smooth(1 - f) * FLY_DISTANCE * transform()->lossyScale().y;
    treasure->transform().SetPosition(_initPosition + Vector3(0, rise, 0));
    treasure->transform().SetLocalScale(_initScale * Smooth(f));
    // Time is taken off after the pose is set, so the first update shows the treasure at its
    // starting place and size.
    _leftTime -= Engine::Time::deltaTime();
    // At exactly 0 the handle is kept, but the check at the top allows no further step.
    if (_leftTime < 0) _absorbObj = nullptr;
}

void DroneBehaviour::OnPointerClick() {
    if (onCollectBox) onCollectBox();
}

// --- The facade ---

Engine::Ref<SceneObject> AFKBattleHelper::InstantiateCamera(SceneObject* cameraAsset) {
    if (!cameraAsset) return nullptr;
    Engine::Ref<SceneObject> copy = SceneObject::Instantiate(*cameraAsset);
    // The copy is switched on even when the asset itself was saved inactive.
    copy->SetActive(true);
    return copy;
}

void AFKBattleHelper::DestroyGadget(SceneObject* gadget) {
    if (gadget) SceneObject::Destroy(gadget);
}

bool AFKBattleHelper::CheckInCamera(float x, float y, float z) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return false;
    const Vector3 view = camera->WorldToViewportPoint({x, y, z});
    // The viewport runs from 0 to 1 on both axes; the lower edges count as inside and the upper
    // ones as outside.
    return view.x >= 0 && view.x < 1 && view.y >= 0 && view.y < 1;
}

Engine::Ref<SceneObject> AFKBattleHelper::InstantiateShadowCaster(SceneObject* shadowAsset, float x, float y, float sx,
                                                                  float sy) {
    if (!shadowAsset) return nullptr;
    Engine::Ref<SceneObject> copy = SceneObject::Instantiate(*shadowAsset);
    Engine::Transform& transform = copy->transform();
    transform.SetPosition({x, y, 0});
    // After the turn of -90 degrees about x, the local z axis lies along y, which is why sy goes
    // into the z scale.
    transform.SetLocalScale({sx, 1, sy});
    transform.SetLocalEulerAngles({-90, 0, 0});
    // A negative index means the project has no such layer, and the copy then keeps the layer of
    // its asset.
    if (const int layer = Engine::LayerMask::NameToLayer("NoCollision"); layer >= 0) copy->SetLayer(layer);
    return copy;
}

void AFKBattleHelper::SetDronePickingEffect(SceneObject* drone, bool active) {
    if (DroneBehaviour* found = DroneOf(drone)) found->SetEffectActive(active);
}

// The new callback replaces the earlier one; an empty one turns taps off, since OnPointerClick
// tests it before the call.
void AFKBattleHelper::SetDroneCollectCallback(SceneObject* drone, Engine::Delegate<void()> onClickDrone) {
    if (DroneBehaviour* found = DroneOf(drone)) found->onCollectBox = std::move(onClickDrone);
}

void AFKBattleHelper::DoAbsorbAnimate(SceneObject* drone, SceneObject* treasure, float time) {
    if (DroneBehaviour* found = DroneOf(drone)) found->DoAbsorbAnimate(treasure, time);
}

void AFKBattleHelper::SetDroneTreasureBox(SceneObject* drone, int boxCount) {
    if (DroneBehaviour* found = DroneOf(drone)) found->SetBoxCount(boxCount);
}

void AFKBattleHelper::SetDroneCollectStatus(SceneObject* drone, EDroneCollectStatus status) {
    if (DroneBehaviour* found = DroneOf(drone)) found->SetCollectStatus(status);
}

// --- Appearance ---

namespace {
// A record with relatedController 1 answers to controller index 0. The value 0 matches no index,
// as index + 1 is at least 1.
bool Drives(std::int32_t relatedController, int controllerIndex) { return relatedController == controllerIndex + 1; }
// With two entries, tags 0 and 1 are applied and tag 2 leaves the target as it was.
bool Has(std::size_t size, int to) { return to >= 0 && static_cast<std::size_t>(to) < size; }
}  // namespace

void ActiveController::Trigger(int controllerIndex, int, int to, SceneObject& target) const {
    if (Drives(relatedController, controllerIndex) && Has(activeRecords.size(), to))
        target.SetActive(activeRecords[static_cast<std::size_t>(to)]);
}

void PositionController::Trigger(int controllerIndex, int, int to, SceneObject& target) const {
    if (Drives(relatedController, controllerIndex) && Has(posRecords.size(), to))
        target.transform().SetLocalPosition(posRecords[static_cast<std::size_t>(to)]);
}

void ScaleController::Trigger(int controllerIndex, int, int to, SceneObject& target) const {
    if (Drives(relatedController, controllerIndex) && Has(scaleRecords.size(), to))
        target.transform().SetLocalScale(scaleRecords[static_cast<std::size_t>(to)]);
}

void AppearanceController::Trigger(const std::string& controllerName, const std::string& tagName, bool force) {
    // An object without controllers is accepted silently; only a failed name lookup is logged. If
    // names repeat, the first match wins.
    if (Controllers.empty()) return;
    const auto controller = std::find_if(Controllers.begin(), Controllers.end(),
                                         [&](const TagController& each) { return each.Name == controllerName; });
    if (controller == Controllers.end()) {
        Engine::Console::LogError("在【" + name() + "】上没有找到名称为【" + controllerName + "】的控制器");
        return;
    }
    const auto tag = std::find(controller->Tags.begin(), controller->Tags.end(), tagName);
    if (tag == controller->Tags.end()) {
        Engine::Console::LogError("在【" + name() + "】的控制器【" + controllerName + "】上没有找到名称为【" + tagName +
                                  "】的标签");
        return;
    }
    const int to = static_cast<int>(tag - controller->Tags.begin());
    const int from = controller->SelectedIndex;
    if (to == from && !force) return;
    // Stored before any target is touched, so a script that runs during the loop and triggers the
    // same tag unforced returns at once.
    controller->SelectedIndex = to;
    // Turned into a number before the loop, so the loop does not depend on iterators into
    // Controllers.
    const int index = static_cast<int>(controller - Controllers.begin());
    // Records are copied and walked by index: showing or hiding a target runs its scripts, which may change the list.
    for (std::size_t i = 0; i < TargetObjects.size(); ++i) {
        const ObjectController record = TargetObjects[i];
        SceneObject* target = record.targetObject.get();
        if (!target) continue;
        // The active flag is applied first, so scripts that run on showing a target still see its
        // previous position and scale.
        if (record.activeController.Valid()) record.activeController.Trigger(index, from, to, *target);
        if (record.positionController.Valid()) record.positionController.Trigger(index, from, to, *target);
        if (record.scaleController.Valid()) record.scaleController.Trigger(index, from, to, *target);
    }
}

// A controller that lacks a "Default" tag logs an error and keeps its selection, and the loop goes
// on with the next one.
void AppearanceController::SetToDefault(bool force) {
    // By index: a trigger may not change the list, but names are copied in case a record is edited meanwhile.
    for (std::size_t i = 0; i < Controllers.size(); ++i) Trigger(std::string(Controllers[i].Name), "Default", force);
}

// Forced, because the saved index may already be that of "Default", and an unforced call would
// then leave the targets untouched.
void AppearanceController::OnCreate() { SetToDefault(true); }

}  // namespace JovScripts::Logic::Battle
