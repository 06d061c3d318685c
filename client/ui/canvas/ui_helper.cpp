/*
 * Small canvas helpers and behaviours that share no state with one another. The static helpers
 * check their arguments, throw on a missing object, and keep two grey materials in a cache that
 * lasts until it is cleared. SetCanvasCam picks a camera by tag once, at start.
 * SpriteRendererFilled caches its material on creation and then lets one routine at a time write
 * the fill amount, while AutoUITweenPlayer collects tweeners on creation and replays them on
 * enable.
 */
#include "client/ui/canvas/ui_helper.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_input.h"
#include "client/ui/toolkit/widget_progress_bar.h"
#include "client/ui/toolkit/widget_toggle.h"
#include "client/ui/toolkit/widget_tweener.h"
#include "engine/base/error.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

using namespace Engine;

namespace Script::Game::Utils {
namespace {

// Slot 0 holds the plain grey material and slot 1 the alpha-split one. The slot is returned by
// reference so that Made can fill it and Clear can empty it.
Ref<Material>& Cached(int which) {
    static Ref<Material> materials[2];
    return materials[which];
}

// A shader that is not found leaves the slot empty and returns null, so the next call looks again.
// The caller gets a borrowed pointer; the slot holds the reference.
Material* Made(int which, std::string_view shaderName) {
    Ref<Material>& slot = Cached(which);
    if (!slot)
        if (Shader* shader = Shader::Find(shaderName)) slot = MakeRef<Material>(shader);
    return slot.get();
}

RectTransform& RectOfGraphic(Graphic* graphic) {
    if (!graphic) throw Error("the graphic is none");
    RectTransform* rect = RectOf(*graphic);
    if (!rect) throw Error("{} has no rectangle transform", graphic->name());
    return *rect;
}

}  // namespace

void UIHelper::SetImageSprite(Image* image, Sprite* sprite) {
    if (!image) throw Error("the image is none");
    image->SetSprite(sprite);
}

void UIHelper::SetGraphicSize(Graphic* graphic, float x, float y) { RectOfGraphic(graphic).SetSizeDelta({x, y}); }

void UIHelper::GetGraphicSize(Graphic* graphic, float& x, float& y) {
    const Vector2 size = RectOfGraphic(graphic).sizeDelta();
    x = size.x, y = size.y;
}

void UIHelper::SetAnchoredPosition(Transform* transform, float x, float y) {
    RectTransform* rect = transform ? transform->object()->GetComponent<RectTransform>() : nullptr;
    if (!rect) throw Error("invalid cast: the transform is not a rectangle transform");
    rect->SetAnchoredPosition({x, y});
}

Material* UIHelper::GrayMat() { return Made(0, "UI/Gray"); }
Material* UIHelper::GrayMatETC1() { return Made(1, "UI/GrayETC1"); }

void UIHelper::SetGraphicGray(Graphic* graphic, bool isGray) {
    if (!graphic) throw Error("the graphic is none");
    if (!isGray) {
        graphic->SetMaterial(nullptr);
        return;
    }
    // A graphic that is not an Image casts to null and takes the plain grey material.
    auto* image = dynamic_cast<Image*>(graphic);
    const bool splitAlpha = image && image->sprite() && image->alphaTexture();
    graphic->SetMaterial(splitAlpha ? GrayMatETC1() : GrayMat());
}

void UIHelper::Clear() {
    Cached(0) = nullptr;
    Cached(1) = nullptr;
}

}  // namespace Script::Game::Utils

namespace Script::Game::Camera {

// An empty tag skips the first lookup. The camera object is looked for before the canvas is
// checked, so a scene without one throws even when no canvas is set.
void SetCanvasCam::OnStart() {
    SceneObject* found = targetTag.empty() ? nullptr : SceneObject::FindWithTag(targetTag);
    if (!found) found = SceneObject::FindWithTag("MainCamera");
    if (!found) throw Error("SetCanvasCam on {}: no object tagged \"{}\" or \"MainCamera\"", name(), targetTag);
    if (Canvas* target = canvas.get()) target->worldCamera = found->GetComponent<Engine::Camera>();
}

}  // namespace Script::Game::Camera

namespace {
const int fillAmountId = PropertyToID("_FillAmount");
const int uvRectId = PropertyToID("_UVRect");
const int uvScaleId = PropertyToID("_UVScale");
}  // namespace

void SpriteRendererFilled::OnCreate() {
    _spriteRenderer = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* renderer = _spriteRenderer.get()) _mat = renderer->material();
}

// `current` is time already elapsed, in the unit of `duration`, not a fraction: SetFill(1, 4, ...)
// with a first step of 0.5 writes 1.5 / 4 = 0.375.
void SpriteRendererFilled::SetFill(float current, float duration, Delegate<void()> callback, bool isSpriteAtlas) {
    Material* mat = _mat.get();
    if (!mat) throw Error("SpriteRendererFilled on {} has no sprite renderer material", name());
    if (isSpriteAtlas) {
        SpriteRenderer* renderer = _spriteRenderer.get();
        if (Sprite* sprite = renderer ? renderer->sprite() : nullptr) {
            mat->SetVector(uvRectId, sprite->uvRect());
            // The sprite is its whole rectangle here, with nothing trimmed.
            mat->SetVector(uvScaleId, {1, 1, 0, 0});
        }
    }
    // The old routine must stop first, or two of them would write the same property by turns. The
    // callback of a fill stopped this way is not run.
    if (_routine) StopRoutine(_routine);
    _routine = StartRoutine(Fill(current, duration, std::move(callback)));
}

Routine SpriteRendererFilled::Fill(float current, float duration, Delegate<void()> callback) {
    for (;;) {
        current += Time::deltaTime();
        // A duration of 0 or less counts as already full rather than dividing by zero.
        const float amount = duration > 0 ? current / duration : std::max(1.0f, current);
        // If the material is gone the clock still runs, so the callback still comes at the end.
        if (Material* mat = _mat.get()) mat->SetFloat(fillAmountId, amount);
        if (current >= duration) {
            if (callback) callback();
            co_return;
        }
        co_await Wait::NextFrame{};
    }
}

void AutoUITweenPlayer::OnCreate() {
    for (WidgetTweener* tweener : object()->GetComponentsInChildren<WidgetTweener>(false)) tweeners.push_back(tweener);
}

void AutoUITweenPlayer::OnEnable() {
    if (!playOnEnable) return;
    if (isForward)
        PlayForward();
    else
        PlayReverse();
}

// Walks a copy of the list, so a tweener that changes `tweeners` while it starts cannot invalidate
// the loop. Handles that have become empty are skipped.
void AutoUITweenPlayer::PlayForward() {
    for (const Handle<WidgetTweener>& tweener : std::vector(tweeners))
        if (WidgetTweener* live = tweener.get()) live->PlayForward();
}

void AutoUITweenPlayer::PlayReverse() {
    for (const Handle<WidgetTweener>& tweener : std::vector(tweeners))
        if (WidgetTweener* live = tweener.get()) live->PlayReverse();
}

void AutoUITweenPlayer::ResetToBeginning() {
    for (const Handle<WidgetTweener>& tweener : std::vector(tweeners))
        if (WidgetTweener* live = tweener.get()) live->ResetToBeginning();
}

namespace TempCode4UIConvert {

void CanvasInputRef::Convert(SceneObject*) { object()->AddComponent<WidgetInput>(); }
void CanvasSliderRef::Convert(SceneObject*) { object()->AddComponent<WidgetSlider>(); }
void CanvasToggleRef::Convert(SceneObject*) {
    object()->AddComponent<WidgetToggle>();
    // An existing collider keeps its own size.
    if (!object()->GetComponent<WidgetBoxCollider>()) object()->AddComponent<WidgetBoxCollider>()->size = {100, 100, 1};
}

}  // namespace TempCode4UIConvert
