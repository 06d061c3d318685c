/*
 * Shows floating harm numbers and drives blood bars through per-renderer property values, so bars
 * can share a material and still differ. A bar change is stored as a start fill, an end fill and a
 * start time, while the delay and length come from the material. The displayed fill is not stored;
 * it is worked out from these values and the scene time. SetBloodBarAnim and ShownFill use the
 * same progress formula for this and have to stay in step.
 */
#include "client/battle/fx/battle_fly_number_helper.h"

#include <algorithm>
#include <cmath>

#include "client/battle/fx/battle_fly_text.h"
#include "client/battle/fx/fly_number.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweens.h"

namespace JovScripts::Logic::Battle {
namespace {

struct BarIds {
    int fill = Engine::PropertyToID("_FillAmount");
    int startTime = Engine::PropertyToID("_AnimStartTime");
    int startFill = Engine::PropertyToID("_AnimStartFillAmount");
    int endFill = Engine::PropertyToID("_AnimEndFillAmount");
    int animTime = Engine::PropertyToID("_AnimTime");
    int delayTime = Engine::PropertyToID("_AnimDelayTime");
};

// The ids are looked up once, on the first call, and not during static initialization.
const BarIds& Ids() {
    static const BarIds ids;
    return ids;
}

// One block serves every bar; it is valid only inside one call.
Engine::MaterialPropertyBlock& SharedBlock() {
    static const Engine::Ref<Engine::MaterialPropertyBlock> block = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    return *block;
}

// A property that was not yet written reads as 0, so a bar without an earlier InitBloodBarAnim
// starts its first change from an empty fill.
float BlockFloat(const Engine::MaterialPropertyBlock& block, int id) {
    const float* value = block.values().FindFloat(id);
    return value ? *value : 0.0f;
}

float MaterialFloat(const Engine::Renderer& renderer, int id) {
    const Engine::Material* material = renderer.sharedMaterial();
    return material ? material->GetFloat(id) : 0.0f;
}

// Progress of a change: not a number (a zero length at its start) counts as done.
float Progress(float now, float start, float delay, float length) {
    // With start 10, delay 0.2 and length 0.6, time 10.5 gives 0.3 / 0.6 = 0.5. A zero length
    // gives minus infinity during the delay and plus infinity after it, which clamp to 0 and 1;
    // only 0 / 0 needs the test below.
    const float p = (now - start - delay) / length;
    return std::isnan(p) ? 1.0f : std::clamp(p, 0.0f, 1.0f);
}

// Refills the shared block from the bar's renderer, lets `edit` change it and writes it back.
template <class F>
void EditBar(Engine::SceneObject* bar, F edit) {
    if (!bar || bar->destroyed()) return;
    Engine::MeshRenderer* renderer = bar->GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    Engine::MaterialPropertyBlock& block = SharedBlock();
    // Writing the block back replaces the renderer's whole set, so it is loaded first to keep the
    // properties that edit does not touch.
    renderer->GetPropertyBlock(block);
    edit(*renderer, block);
    renderer->SetPropertyBlock(block);
}

}  // namespace

int BattleFlyNumberHelper::FillAmountProperty() { return Ids().fill; }
int BattleFlyNumberHelper::AnimStartTimeProperty() { return Ids().startTime; }
int BattleFlyNumberHelper::AnimStartFillAmountProperty() { return Ids().startFill; }
int BattleFlyNumberHelper::AnimEndFillAmountProperty() { return Ids().endFill; }
int BattleFlyNumberHelper::AnimTimeProperty() { return Ids().animTime; }
int BattleFlyNumberHelper::AnimDelayTimeProperty() { return Ids().delayTime; }

void BattleFlyNumberHelper::PlayHarm(Engine::SceneObject* target, Engine::SceneObject* harmObj, std::int64_t number,
                                     bool critical, float x, float y, float z, float yMove, float duration,
                                     Engine::Delegate<void()> complete) {
    // When either object is gone nothing is shown and complete is not called.
    if (!harmObj || harmObj->destroyed() || !target || target->destroyed()) return;
    if (FlyNumber* fly = harmObj->GetComponent<FlyNumber>()) fly->SetFlyNumber(number, critical);
    const Engine::Vector3 p = target->transform().position() + Engine::Vector3(x, y, z);
    Engine::Transform& transform = harmObj->transform();
    // The earlier rise belongs to the transform; completing it first keeps its callback and its end.
    Engine::Tweens::Kill(Engine::Value(harmObj), true);
    Engine::Tweens::Kill(Engine::Value(&transform), true);
    // Placed only after the kills above, because completing the earlier rise moves the object to
    // that rise's end.
    transform.SetLocalPosition(p);
    Engine::Ref<Engine::Tweener> rise =
        Engine::TweenShortcuts::LocalMove(transform, p + Engine::Vector3(0, yMove, 0), std::max(duration, 0.0f));
    rise->SetEase(Engine::Ease::OutExpo);
    if (complete) rise->OnComplete(std::move(complete));
}

void BattleFlyNumberHelper::DoFlyNumberText(Engine::SceneObject* flyTextObj, std::int64_t number, bool critical) {
    if (!flyTextObj || flyTextObj->destroyed()) return;
    if (BattleFlyText* text = flyTextObj->GetComponent<BattleFlyText>()) text->SetFlyNumber(number, critical);
}

void BattleFlyNumberHelper::SetBloodBar(Engine::SceneObject* bloodBar, float max, float val) {
    EditBar(bloodBar, [&](Engine::Renderer&, Engine::MaterialPropertyBlock& block) {
        const float r = val / max;
        // A max of 0 gives an infinity or not a number, and both become an empty bar, as does a
        // negative value. There is no upper cap: 30 of 120 gives 0.25, but 150 of 100 gives 1.5.
        block.SetFloat(Ids().fill, std::isfinite(r) && r > 0 ? r : 0.0f);
    });
}

void BattleFlyNumberHelper::InitBloodBarAnim(Engine::SceneObject* bloodBar, float r, float& animTime,
                                             float& animDelayTime) {
    // Set before the edit so that the caller gets zeros when the bar or its renderer is missing.
    animTime = animDelayTime = 0;
    EditBar(bloodBar, [&](Engine::Renderer& renderer, Engine::MaterialPropertyBlock& block) {
        // With equal start and end fills the bar rests at r whatever its progress, so nothing
        // animates until the next change.
        block.SetFloat(Ids().startFill, r);
        block.SetFloat(Ids().endFill, r);
        block.SetFloat(Ids().fill, r);
        block.SetFloat(Ids().startTime, SceneTime());
        animTime = MaterialFloat(renderer, Ids().animTime);
        animDelayTime = MaterialFloat(renderer, Ids().delayTime);
    });
}

void BattleFlyNumberHelper::SetBloodBarAnim(Engine::SceneObject* bloodBar, float r) {
    EditBar(bloodBar, [&](Engine::Renderer& renderer, Engine::MaterialPropertyBlock& block) {
        const float now = SceneTime();
        const float start = BlockFloat(block, Ids().startFill);
        const float end = BlockFloat(block, Ids().endFill);
        const float p = Progress(now, BlockFloat(block, Ids().startTime), MaterialFloat(renderer, Ids().delayTime),
                                 MaterialFloat(renderer, Ids().animTime));
        // The new change starts from the fill displayed now, so a change during a running
        // animation does not jump. Halfway from 1 to 0.5 the bar shows 0.75; a new target of 0.2
        // then runs from 0.75 to 0.2. The old values must be read before these writes, since they
        // live in the same block.
        block.SetFloat(Ids().startFill, start - (start - end) * p);
        block.SetFloat(Ids().endFill, r);
        block.SetFloat(Ids().fill, r);
        block.SetFloat(Ids().startTime, now);
    });
}

// Sets only the direct fill; the animated start, end and time go on undisturbed.
void BattleFlyNumberHelper::ChangeBloodBarFillAmount(Engine::SceneObject* bloodBar, float r) {
    EditBar(bloodBar, [&](Engine::Renderer&, Engine::MaterialPropertyBlock& block) { block.SetFloat(Ids().fill, r); });
}

// Works out the animated fill for any given scene time without changing the bar, using its own
// block instead of the shared one. A missing bar or renderer gives 0. Without a material the delay
// and length are 0, so from the start time onwards the end fill is returned.
float BattleFlyNumberHelper::ShownFill(Engine::SceneObject* bloodBar, float sceneTime) {
    float shown = 0;
    if (!bloodBar || bloodBar->destroyed()) return shown;
    Engine::MeshRenderer* renderer = bloodBar->GetComponent<Engine::MeshRenderer>();
    if (!renderer) return shown;
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const float start = BlockFloat(block, Ids().startFill);
    const float end = BlockFloat(block, Ids().endFill);
    const float p = Progress(sceneTime, BlockFloat(block, Ids().startTime), MaterialFloat(*renderer, Ids().delayTime),
                             MaterialFloat(*renderer, Ids().animTime));
    return start + (end - start) * p;
}

}  // namespace JovScripts::Logic::Battle
