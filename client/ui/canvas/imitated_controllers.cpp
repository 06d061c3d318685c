/*
 * Switches UI state by tag. UIController::Trigger turns two names into indices, stores the new
 * selection and hands the old and new index to the valid aspects of each live target; an aspect
 * bound to another controller applies nothing. Animations go through a synchronizer component on
 * the target, which remembers whether they should play and restores that when enabled. UIComponent
 * stands apart: it caches specially named objects once, at creation.
 */
#include "client/ui/canvas/imitated_controllers.h"

#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/animation/animation.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

using namespace Engine;

namespace UI::Imitated {
namespace {

template <class T>
const T& At(const std::vector<T>& records, int index, std::string_view what) {
    // A record list shorter than the controller's tag list ends here in an error, not in a read
    // past its end.
    if (index < 0 || std::size_t(index) >= records.size())
        throw Error("tag index {} is outside the {} {} records", index, records.size(), what);
    return records[std::size_t(index)];
}

bool Lists(const std::vector<std::int32_t>& tags, int tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

AnimationControllerSynchronizer& Synchronizer(SceneObject& target) {
    auto* found = target.GetComponent<AnimationControllerSynchronizer>();
    return found ? *found : *target.AddComponent<AnimationControllerSynchronizer>();
}

}  // namespace

void ControlBase::Trigger(int, int, int, SceneObject&) {}

void DisplayController::Trigger(int controllerIndex, int, int to, SceneObject& target) {
    if (Follows(controllerIndex)) target.SetActive(Lists(DisplayTags, to));
}

void ImageController::Trigger(int controllerIndex, int from, int to, SceneObject& target) {
    if (!Follows(controllerIndex)) return;
    WidgetSprite* sprite = target.GetComponent<WidgetSprite>();
    if (!sprite) return;
    const SpriteRecord& next = At(tagRecords, to, "image");
    // The old tag needs a record as well, or At throws. Records that differ only in AtlasPath
    // compare equal, so the sprite stays as it is.
    if (next == At(tagRecords, from, "image")) return;
    sprite->SetSpriteName(next.SpriteName);
}

void PositionController::Trigger(int controllerIndex, int, int to, SceneObject& target) {
    if (!Follows(controllerIndex)) return;
    const Vector2 place = At(posRecords, to, "position");
    target.transform().SetLocalPosition({place.x, place.y, 0});
}

void SizeController::Trigger(int controllerIndex, int, int to, SceneObject& target) {
    if (!Follows(controllerIndex)) return;
    // The lookup happens once, even if it finds nothing: a widget added to the target later is not
    // resized.
    if (!_looked) {
        _widget = target.GetComponent<WidgetElement>();
        _looked = true;
    }
    if (WidgetElement* widget = _widget.get()) {
        const Vector2 size = At(sizeRecords, to, "size");
        // Halves go to the even neighbour, as the default rounding mode does.
        widget->SetDimensions(int(std::nearbyint(size.x)), int(std::nearbyint(size.y)));
    }
    // Scale applies with or without a widget, so scaleRecords needs an entry for the tag even
    // where sizeRecords is not read.
    target.transform().SetLocalScale(At(scaleRecords, to, "scale"));
}

void AnimController::Trigger(int controllerIndex, int, int to, SceneObject& target) {
    // Fetched before the Follows check, so the target gains a synchronizer even when the switched
    // controller is another one.
    AnimationControllerSynchronizer& synchronizer = Synchronizer(target);
    if (!Follows(controllerIndex)) return;
    const bool wanted = Lists(PlayTags, to);
    if (wanted && !synchronizer.isPlaying())
        synchronizer.Play();
    else if (!wanted && synchronizer.isPlaying())
        synchronizer.Stop();
}

// Unlike Trigger, this calls Play or Stop without asking isPlaying first, so the synchronizer's
// wanted state is set in either case.
void AnimController::InitAnimationState(SceneObject& target, int selectedIndex) {
    AnimationControllerSynchronizer& synchronizer = Synchronizer(target);
    if (Lists(PlayTags, selectedIndex))
        synchronizer.Play();
    else
        synchronizer.Stop();
}

void AnchorPresetController::Trigger(int controllerIndex, int, int to, SceneObject& target) {
    if (!Follows(controllerIndex)) return;
    RectTransform* rect = target.GetComponent<RectTransform>();
    // A missing component is an error here, while ImageController quietly skips a target without a
    // sprite.
    if (!rect) throw Error("{} has no rect transform for its anchor preset", target.name());
    rect->SetOffsetMin(At(offsetMin, to, "offsetMin"));
    rect->SetOffsetMax(At(offsetMax, to, "offsetMax"));
}

void UIController::Trigger(const std::string& controllerName, const std::string& tagName) {
    if (Controllers.empty()) return;
    const auto found = std::find_if(Controllers.begin(), Controllers.end(),
                                    [&](const Ref<TagController>& c) { return c && c->Name == controllerName; });
    if (found == Controllers.end()) {
        Console::LogError(fmt::format("在【{}】上没有找到名称为【{}】的控制器", name(), controllerName));
        return;
    }
    TagController& controller = **found;
    // Counts from 0, while relatedController counts from 1: the third controller has index 2 and
    // is followed by aspects that hold 3.
    const int controllerIndex = int(found - Controllers.begin());
    const auto tag = std::find(controller.Tags.begin(), controller.Tags.end(), tagName);
    if (tag == controller.Tags.end()) {
        Console::LogError(
            fmt::format("在【{}】的控制器【{}】上没有找到名称为【{}】的标签", name(), controllerName, tagName));
        return;
    }
    const int to = int(tag - controller.Tags.begin());
    const int from = controller.SelectedIndex;
    if (to == from) return;
    // Stored before the aspects run: should one of them activate this controller's object,
    // OnEnable already reads the new tag.
    controller.SelectedIndex = to;
    Ref<UIController> keep(this);
    // Loops over a copy, so the loop stays valid if an aspect sets off code that changes
    // TargetObjects.
    for (const Ref<ObjectController>& entry : std::vector(TargetObjects)) {
        SceneObject* target = entry ? entry->targetObject.get() : nullptr;
        if (!target) continue;
        Ref<SceneObject> hold(target);
        // This is the order of application. Display precedes animation, so a target that the tag
        // switches on is made active before its animation is told to play.
        ControlBase* aspects[] = {entry->imageController.get(),    entry->displayController.get(),
                                  entry->positionController.get(), entry->sizeController.get(),
                                  entry->animController.get(),     entry->anchorPresetController.get()};
        for (ControlBase* aspect : aspects)
            if (aspect && aspect->Valid()) aspect->Trigger(controllerIndex, from, to, *target);
    }
}

void UIController::OnEnable() {
    for (const Ref<ObjectController>& entry : TargetObjects) {
        AnimController* aspect = entry ? entry->animController.get() : nullptr;
        SceneObject* target = entry ? entry->targetObject.get() : nullptr;
        if (!aspect || !aspect->Valid() || !target) continue;
        // Valid has ensured at least 1, so the subtraction cannot go negative and wrap to a huge
        // index.
        const std::size_t index = std::size_t(aspect->relatedController - 1);
        if (index >= Controllers.size() || !Controllers[index]) continue;
        aspect->InitAnimationState(*target, Controllers[index]->SelectedIndex);
    }
}

void AnimationControllerSynchronizer::OnCreate() {
    _animation = GetComponent<Animation>();
    // With automatic play off, the animation starts through this component, in step with
    // _playState.
    if (Animation* animation = _animation.get()) animation->playAutomatically = false;
}

bool AnimationControllerSynchronizer::isPlaying() const {
    const Animation* animation = _animation.get();
    return animation && animation->isPlaying();
}

void AnimationControllerSynchronizer::Play() {
    if (Animation* animation = _animation.get(); animation && !animation->isPlaying()) animation->Play();
    // Recorded even when there is no animation or it already plays, because OnEnable goes by this
    // flag.
    _playState = true;
}

// Leaves _playState alone, so that OnEnable can share it with Stop. Rewind and Sample must come
// before Stop: they put the object in its first-frame pose while the animation is still playing.
void AnimationControllerSynchronizer::StopAtStart() {
    Animation* animation = _animation.get();
    if (!animation || !animation->isPlaying()) return;
    animation->Rewind();
    animation->Sample();
    animation->Stop();
}

void AnimationControllerSynchronizer::Stop() {
    StopAtStart();
    _playState = false;
}

void AnimationControllerSynchronizer::OnEnable() {
    // Deactivation can halt the animation without touching _playState, so a wanted animation is
    // started again here and an unwanted one is put back on its first frame.
    if (_playState && !isPlaying()) {
        if (Animation* animation = _animation.get()) animation->Play();
    } else if (!_playState) {
        StopAtStart();
    }
}

SceneObject* UIComponent::GetChild(const std::string& name) const {
    const auto found = objectCache.find(name);
    if (found == objectCache.end()) throw Error("key not found: no child named \"{}\" is cached", name);
    return found->second.get();
}

// The own-object flag lets the walk go below this object even if its own name starts with "s_".
void UIComponent::OnCreate() { Visit(*object(), true); }

void UIComponent::Visit(SceneObject& visited, bool isOwn) {
    const std::string& named = visited.name();
    const bool marked = named.starts_with("m_") || named.starts_with("s_");
    if (marked) {
        // The walk goes depth first and the first object with a name keeps it; later ones are only
        // logged.
        if (objectCache.contains(named))
            Console::LogError(fmt::format("界面【{}】元素【{}】命名重复", name(), named));
        else
            objectCache.emplace(named, &visited);
    }
    // The "s_" object itself is cached by now, but its subtree is left out. Under "s_List", an
    // "m_Icon" is neither cached nor counted as a duplicate, so it may share its name with one
    // outside.
    if (named.starts_with("s_") && !isOwn) return;
    Transform& at = visited.transform();
    for (std::size_t i = 0; i < at.childCount(); ++i) Visit(*at.GetChild(i).object(), false);
}

}  // namespace UI::Imitated
