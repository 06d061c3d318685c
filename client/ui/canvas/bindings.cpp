/*
 * Describes a set of canvas UI types to the engine's reflection layer so that scripts can reach
 * them by name. Each Reflect function fills a TypeBuilder with a base type, fields, properties and
 * methods, and RegisterCanvasUiTypes at the end adds the types to a Registry under dotted names.
 * Most entries bind a C++ member directly. Small adapters are used where a script argument must be
 * checked first, where one handler serves several events, or where a container is turned into a
 * plain list. The name strings are the script-facing contract and are independent of the C++
 * identifiers beside them.
 */
#include "client/ui/canvas/button_ex.h"
#include "client/ui/canvas/canvas_ui_types.h"
#include "client/ui/canvas/drag_drop_lua_call_item.h"
#include "client/ui/canvas/imitated_controllers.h"
#include "client/ui/canvas/keyboard_test.h"
#include "client/ui/canvas/point_event_triggers.h"
#include "client/ui/canvas/roller.h"
#include "client/ui/canvas/ui_helper.h"
#include "client/ui/canvas/ui_joystick.h"
#include "client/ui/toolkit/widget_anchor.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_tweener.h"
#include "engine/base/error.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using namespace Engine;

namespace {

// Turns the pointer a script passes into the reference the ButtonEx handlers take. The result
// refers to the caller's object and no copy is made, so a handler's changes to the event data are
// seen by the caller.
PointerEventData& Data(PointerEventData* data) {
    // The check has to come before the dereference below, since forming a reference from a null
    // pointer is undefined behaviour. Null becomes an Error, and the handler that asked for the
    // data is not entered.
    if (!data) throw Error("event data is none");
    return *data;
}

// Gives one event kind its own function, with the kind fixed at compile time. Handle needs the
// kind as an argument but the script-side methods do not carry it, so each instantiation supplies
// it. For example, HandleAs<EventTriggerType::Drag> called with data runs
// self.Handle(EventTriggerType::Drag, data).
template <EventTriggerType kind>
void HandleAs(UIPointEventTrigger& self, BaseEventData* data) {
    // The pointer is forwarded as it came, null included; unlike Data, this path makes no check of
    // its own.
    self.Handle(kind, data);
}

}  // namespace

// The four pointer methods go through lambdas because the C++ handlers take a reference while
// scripts pass a pointer. Data(data) is evaluated before the handler runs, so a null event throws
// and leaves the button's state untouched. The names differ by a prefix: the script's
// OnPointerDown runs PointerDown, while the field onPointerDown is a separate member that differs
// only in its first letter.
void ButtonEx::Reflect(TypeBuilder<ButtonEx>& type) {
    using B = ButtonEx;
    type.Base<Button>()
        .Field("onLongPress", &B::onLongPress)
        .Field("onShortPress", &B::onShortPress)
        .Field("onDoubleClick", &B::onDoubleClick)
        .Field("onPointerUp", &B::onPointerUp)
        .Field("onPointerDown", &B::onPointerDown)
        .Field("onDoubleClickCalls", &B::onDoubleClickCalls)
        .Field("my_longPressTime", &B::my_longPressTime)
        .Field("my_shortPressTime", &B::my_shortPressTime)
        .Field("my_shortPressPos", &B::my_shortPressPos)
        .Private("m_doubleClickTime", &B::m_doubleClickTime)
        .Method("OnPointerDown", [](B& self, PointerEventData* data) { self.PointerDown(Data(data)); })
        .Method("OnPointerUp", [](B& self, PointerEventData* data) { self.PointerUp(Data(data)); })
        .Method("OnPointerExit", [](B& self, PointerEventData* data) { self.PointerExit(Data(data)); })
        .Method("OnPointerClick", [](B& self, PointerEventData* data) { self.PointerClick(Data(data)); });
}

// All the On... methods are instantiations of HandleAs, so they meet in the single function Handle
// and differ only in the event kind. A new event needs a matching enum value here, and a field if
// scripts are to attach to it. Watch the spelling of the pair for selection updates: the field is
// onUpdateSelect, but the method is OnUpdateSelected.
void UIPointEventTrigger::Reflect(TypeBuilder<UIPointEventTrigger>& type) {
    using T = UIPointEventTrigger;
    type.Base<EventTrigger>()
        .Static("Add", &T::Add)
        .Field("isBlockEvent", &T::isBlockEvent)
        .Field("isBuildIcon", &T::isBuildIcon)
        .Field("onPointerClick", &T::onPointerClick)
        .Field("onPointerUp", &T::onPointerUp)
        .Field("onPointerDown", &T::onPointerDown)
        .Field("onPointerEnter", &T::onPointerEnter)
        .Field("onPointerExit", &T::onPointerExit)
        .Field("onSelect", &T::onSelect)
        .Field("onUpdateSelect", &T::onUpdateSelect)
        .Field("onBeginDrag", &T::onBeginDrag)
        .Field("onDrag", &T::onDrag)
        .Field("onEndDrag", &T::onEndDrag)
        .Field("clickInvertal", &T::clickInvertal)
        .Field("clickTime", &T::clickTime)
        .Method("AddPointerClickEvent", &T::AddPointerClickEvent)
        .Method("RemovePointerClickEvent", &T::RemovePointerClickEvent)
        .Method("OnPointerUp", &HandleAs<EventTriggerType::PointerUp>)
        .Method("OnPointerDown", &HandleAs<EventTriggerType::PointerDown>)
        .Method("OnPointerEnter", &HandleAs<EventTriggerType::PointerEnter>)
        .Method("OnPointerExit", &HandleAs<EventTriggerType::PointerExit>)
        .Method("OnSelect", &HandleAs<EventTriggerType::Select>)
        .Method("OnUpdateSelected", &HandleAs<EventTriggerType::UpdateSelected>)
        .Method("OnBeginDrag", &HandleAs<EventTriggerType::BeginDrag>)
        .Method("OnDrag", &HandleAs<EventTriggerType::Drag>)
        .Method("OnEndDrag", &HandleAs<EventTriggerType::EndDrag>);
}

// Shares the EventTrigger base with UIPointEventTrigger but not its members: the fields here are
// onClick and onDown, not onPointerClick and onPointerDown. Get is static, so scripts call it on
// the type, without an instance.
void UEventTriggerListener::Reflect(TypeBuilder<UEventTriggerListener>& type) {
    using L = UEventTriggerListener;
    type.Base<EventTrigger>()
        .Field("onClick", &L::onClick)
        .Field("onDown", &L::onDown)
        .Field("onEnter", &L::onEnter)
        .Field("onExit", &L::onExit)
        .Field("onUp", &L::onUp)
        .Field("onSelect", &L::onSelect)
        .Field("onUpdateSelect", &L::onUpdateSelect)
        .Static("Get", &L::Get);
}

// The two keyboard height calls are reached differently: the Android one needs an instance, the
// IOS one is called on the type. CalTextHeight is bound as a field despite its verb-like name, so
// looking it up yields the member's value.
void KeyboardTest::Reflect(TypeBuilder<KeyboardTest>& type) {
    using K = KeyboardTest;
    type.Base<Behaviour>()
        .Method("SetLuaF", &K::SetLuaF)
        .Method("AndroidGetKeyboardHeight", &K::AndroidGetKeyboardHeight)
        .Static("IOSGetKeyboardHeight", &K::IOSGetKeyboardHeight)
        .Field("anchor", &K::anchor)
        .Field("inputAnchor", &K::inputAnchor)
        .Field("CalTextHeight", &K::CalTextHeight)
        .Field("targetObject", &K::targetObject);
}

// Member names must be matched with their exact case: OnJoystickMoved starts with a capital, while
// onJoystickRelease and onJoystickPress do not. isDragging is registered as a property with a
// single accessor and no setter, unlike the tunable fields above it.
void UIJoystick::Reflect(TypeBuilder<UIJoystick>& type) {
    using J = UIJoystick;
    type.Base<Behaviour>()
        .Field("background", &J::background)
        .Field("handle", &J::handle)
        .Field("radius", &J::radius)
        .Field("deadZone", &J::deadZone)
        .Field("autoHide", &J::autoHide)
        .Field("moveSensitivity", &J::moveSensitivity)
        .Field("OnJoystickMoved", &J::OnJoystickMoved)
        .Field("onJoystickRelease", &J::onJoystickRelease)
        .Field("onJoystickPress", &J::onJoystickPress)
        .Property("isDragging", &J::isDragging);
}

namespace Roller {

// The event methods carry an On prefix for scripts that the C++ functions lack, so OnDrag runs
// Drag, whereas OnDragAction is a field. Field binds the enable member itself, so access through
// it does not run SetEnable; code added to SetEnable takes effect only for callers of that method.
void DragHandler::Reflect(TypeBuilder<DragHandler>& type) {
    using D = DragHandler;
    type.Base<UIBehaviour>()
        .Field("enable", &D::enable)
        .Field("dragFollow", &D::dragFollow)
        .Field("worldOffset", &D::worldOffset)
        .Field("layer", &D::layer)
        .Field("dragging", &D::dragging)
        .Field("OnScreenDragRate", &D::OnScreenDragRate)
        .Field("OnBeginDragAction", &D::OnBeginDragAction)
        .Field("OnDragAction", &D::OnDragAction)
        .Field("OnEndDragAction", &D::OnEndDragAction)
        .Field("OnClick", &D::OnClick)
        .Method("SetEnable", &D::SetEnable)
        .Method("RegisterToUI", &D::RegisterToUI)
        .Method("OnBeginDrag", &D::BeginDrag)
        .Method("OnDrag", &D::Drag)
        .Method("OnEndDrag", &D::EndDrag)
        .Method("OnPointerClick", &D::PointerClick);
}

// SetFollow is offered next to the plain fields target, offset and isUI. Scripts can therefore
// touch those members without passing through SetFollow, and logic placed there cannot count on
// seeing every change.
void Follower::Reflect(TypeBuilder<Follower>& type) {
    using F = Follower;
    type.Base<Behaviour>()
        .Field("target", &F::target)
        .Field("offset", &F::offset)
        .Field("isUI", &F::isUI)
        .Method("SetFollow", &F::SetFollow);
}

}  // namespace Roller

namespace Script::Game::Utils {

// Everything here is static and neither a base nor a constructor is registered, so scripts use the
// type as a named group of functions. GrayMat and GrayMatETC1 are static properties, read like
// values instead of being called.
void UIHelper::Reflect(TypeBuilder<UIHelper>& type) {
    type.Static("SetImageSprite", &UIHelper::SetImageSprite)
        .Static("SetGraphicSize", &UIHelper::SetGraphicSize)
        .Static("GetGraphicSize", &UIHelper::GetGraphicSize)
        .Static("SetAnchoredPosition", &UIHelper::SetAnchoredPosition)
        .StaticProperty("GrayMat", &UIHelper::GrayMat)
        .StaticProperty("GrayMatETC1", &UIHelper::GrayMatETC1)
        .Static("SetGraphicGray", &UIHelper::SetGraphicGray)
        .Static("Clear", &UIHelper::Clear);
}

}  // namespace Script::Game::Utils

namespace Script::Game::Camera {

// Adds only data to what Behaviour offers: scripts can reach the canvas and the tag, but no method
// of this type is exposed to them.
void SetCanvasCam::Reflect(TypeBuilder<SetCanvasCam>& type) {
    type.Base<Behaviour>().Field("canvas", &SetCanvasCam::canvas).Field("targetTag", &SetCanvasCam::targetTag);
}

}  // namespace Script::Game::Camera

void SpriteRendererFilled::Reflect(TypeBuilder<SpriteRendererFilled>& type) {
    type.Base<Behaviour>().Method("SetFill", &SpriteRendererFilled::SetFill);
}

// The tweeners property is computed by a lambda instead of binding the member, because the member
// holds Handle objects and scripts are given plain widget pointers.
void AutoUITweenPlayer::Reflect(TypeBuilder<AutoUITweenPlayer>& type) {
    using A = AutoUITweenPlayer;
    type.Base<Behaviour>()
        .Field("playOnEnable", &A::playOnEnable)
        .Field("isForward", &A::isForward)
        .Property("tweeners",
                  [](const A& self) {
                      // A new list is built on each read, so changing the returned list does not
                      // alter self.tweeners. Code that reads the property repeatedly in a loop
                      // repeats this walk each time.
                      std::vector<WidgetTweener*> live;
                      // Handles whose get() gives null are left out, so positions may not match
                      // the member's. With three handles of which the second is null, the result
                      // has two entries, and index 1 is the third tweener. No handles, or only
                      // null ones, give an empty list.
                      for (const Handle<WidgetTweener>& tweener : self.tweeners)
                          if (WidgetTweener* found = tweener.get()) live.push_back(found);
                      return live;
                  })
        .Method("PlayForward", &A::PlayForward)
        .Method("PlayReverse", &A::PlayReverse)
        .Method("ResetToBeginning", &A::ResetToBeginning);
}

namespace TempCode4UIConvert {
// This type and the two after it expose nothing beyond their Behaviour base. They are still
// described so that each can be registered and referred to by its own name.
void CanvasInputRef::Reflect(TypeBuilder<CanvasInputRef>& type) { type.Base<Behaviour>(); }
void CanvasSliderRef::Reflect(TypeBuilder<CanvasSliderRef>& type) { type.Base<Behaviour>(); }
void CanvasToggleRef::Reflect(TypeBuilder<CanvasToggleRef>& type) { type.Base<Behaviour>(); }
}  // namespace TempCode4UIConvert

namespace UI::Imitated {

// Constructor<>() registers construction without arguments, so scripts can create one and then
// fill in its fields. SelectedIndex and Tags are bound as separate fields, and nothing in this
// binding keeps the index within the list.
void TagController::Reflect(TypeBuilder<TagController>& type) {
    type.Base<Object>()
        .Constructor<>()
        .Field("Name", &TagController::Name)
        .Field("SelectedIndex", &TagController::SelectedIndex)
        .Field("Tags", &TagController::Tags);
}

// Holds what the controllers below have in common; they name it as their base instead of repeating
// relatedController and Valid. No constructor is registered for it, in contrast to those derived
// types.
void ControlBase::Reflect(TypeBuilder<ControlBase>& type) {
    type.Base<Object>()
        .Field("relatedController", &ControlBase::relatedController)
        .Method("Valid", &ControlBase::Valid);
}

void DisplayController::Reflect(TypeBuilder<DisplayController>& type) {
    type.Base<ControlBase>().Constructor<>().Field("DisplayTags", &DisplayController::DisplayTags);
}

// A plain record with no reflected base. The unqualified SpriteRecord in the parameter list
// compiles because names after the ImageController::SpriteRecord:: qualifier are looked up in the
// class's scope.
void ImageController::SpriteRecord::Reflect(TypeBuilder<SpriteRecord>& type) {
    type.Constructor<>().Field("SpriteName", &SpriteRecord::SpriteName).Field("AtlasPath", &SpriteRecord::AtlasPath);
}

void ImageController::Reflect(TypeBuilder<ImageController>& type) {
    type.Base<ControlBase>().Constructor<>().Field("tagRecords", &ImageController::tagRecords);
}

void PositionController::Reflect(TypeBuilder<PositionController>& type) {
    type.Base<ControlBase>().Constructor<>().Field("posRecords", &PositionController::posRecords);
}

// Sizes and scales are two separate fields, so code that adds or removes a record in one does not
// affect the other through this binding.
void SizeController::Reflect(TypeBuilder<SizeController>& type) {
    type.Base<ControlBase>()
        .Constructor<>()
        .Field("sizeRecords", &SizeController::sizeRecords)
        .Field("scaleRecords", &SizeController::scaleRecords);
}

// InitAnimationState needs a wrapper because the C++ method takes the target by reference while
// scripts pass a pointer that may be null.
void AnimController::Reflect(TypeBuilder<AnimController>& type) {
    type.Base<ControlBase>()
        .Constructor<>()
        .Field("PlayTags", &AnimController::PlayTags)
        .Method("InitAnimationState", [](AnimController& self, SceneObject* target, int selectedIndex) {
            // Stops before the dereference on the next line, so a missing target reaches the
            // script as an Error. Only the target is checked; selectedIndex goes on as given.
            if (!target) throw Error("the target object is none");
            self.InitAnimationState(*target, selectedIndex);
        });
}

void AnchorPresetController::Reflect(TypeBuilder<AnchorPresetController>& type) {
    type.Base<ControlBase>()
        .Constructor<>()
        .Field("offsetMin", &AnchorPresetController::offsetMin)
        .Field("offsetMax", &AnchorPresetController::offsetMax);
}

// Bundles one target object with one controller of each kind. Its base is Object, not ControlBase,
// so relatedController and Valid belong to the controllers it holds and are not members of this
// type.
void ObjectController::Reflect(TypeBuilder<ObjectController>& type) {
    using O = ObjectController;
    type.Base<Object>()
        .Constructor<>()
        .Field("targetObject", &O::targetObject)
        .Field("displayController", &O::displayController)
        .Field("imageController", &O::imageController)
        .Field("positionController", &O::positionController)
        .Field("sizeController", &O::sizeController)
        .Field("animController", &O::animController)
        .Field("anchorPresetController", &O::anchorPresetController);
}

// Trigger is the one method here that does work. The four authoring methods are empty lambdas with
// unnamed parameters: they keep the names callable with the expected arguments, but a call such as
// CreateTagController("a") returns nothing and leaves Controllers unchanged.
void UIController::Reflect(TypeBuilder<UIController>& type) {
    type.Base<Behaviour>()
        .Field("Controllers", &UIController::Controllers)
        .Field("TargetObjects", &UIController::TargetObjects)
        .Method("Trigger", &UIController::Trigger)
        // Authoring operations: nothing to do in the client.
        .Method("CreateTagController", [](UIController&, const std::string&) {})
        .Method("DeleteController", [](UIController&, int) {})
        .Method("Sync", [](UIController&) {})
        .Method("Save", [](UIController&) {});
}

// The _playState member is registered through Private, apart from the public way in: Play, Stop
// and the isPlaying property, which has no setter here.
void AnimationControllerSynchronizer::Reflect(TypeBuilder<AnimationControllerSynchronizer>& type) {
    using A = AnimationControllerSynchronizer;
    type.Base<Behaviour>()
        .Private("_playState", &A::_playState)
        .Method("Play", &A::Play)
        .Method("Stop", &A::Stop)
        .Property("isPlaying", &A::isPlaying);
}

// The objectCache property shows scripts only the keys of the C++ container of the same name. To
// get from a name to an object they use GetChild.
void UIComponent::Reflect(TypeBuilder<UIComponent>& type) {
    type.Base<Behaviour>()
        .Method("GetChild", &UIComponent::GetChild)
        .Property("objectCache", [](const UIComponent& self) {
            // The names are copied into a fresh list, so the list stays valid and unchanged if the
            // cache is modified later, and editing it does not touch the cache.
            std::vector<std::string> names;
            // The mapped value is ignored, so a listed name shows that the key exists and says
            // nothing about the state of its object. The order is the container's own iteration
            // order, and an empty cache gives an empty list.
            for (const auto& [name, _] : self.objectCache) names.push_back(name);
            return names;
        });
}

}  // namespace UI::Imitated

// No members for scripts: the release function is set from C++.
void UIDragDropLuaCallItem::Reflect(TypeBuilder<UIDragDropLuaCallItem>& type) { type.Base<WidgetDragDropItem>(); }

// Pairs each type with its script-facing name: the prefix Client, then the C++ qualified name with
// dots for the double colons. A nested class follows the same pattern, so
// ImageController::SpriteRecord in UI::Imitated becomes
// Client.UI.Imitated.ImageController.SpriteRecord. The strings are written by hand, so moving or
// renaming a class does not update them. A type added to these bindings needs both a Reflect
// function and a line here. Engine bases such as Behaviour and EventTrigger are not added by this
// function.
void RegisterCanvasUiTypes(Registry& registry) {
    registry.Add<UIDragDropLuaCallItem>("Client.UIDragDropLuaCallItem");
    registry.Add<UI::Imitated::TagController>("Client.UI.Imitated.TagController");
    registry.Add<UI::Imitated::ControlBase>("Client.UI.Imitated.ControlBase");
    registry.Add<UI::Imitated::DisplayController>("Client.UI.Imitated.DisplayController");
    registry.Add<UI::Imitated::ImageController::SpriteRecord>("Client.UI.Imitated.ImageController.SpriteRecord");
    registry.Add<UI::Imitated::ImageController>("Client.UI.Imitated.ImageController");
    registry.Add<UI::Imitated::PositionController>("Client.UI.Imitated.PositionController");
    registry.Add<UI::Imitated::SizeController>("Client.UI.Imitated.SizeController");
    registry.Add<UI::Imitated::AnimController>("Client.UI.Imitated.AnimController");
    registry.Add<UI::Imitated::AnchorPresetController>("Client.UI.Imitated.AnchorPresetController");
    registry.Add<UI::Imitated::ObjectController>("Client.UI.Imitated.ObjectController");
    registry.Add<UI::Imitated::UIController>("Client.UI.Imitated.UIController");
    registry.Add<UI::Imitated::AnimationControllerSynchronizer>("Client.UI.Imitated.AnimationControllerSynchronizer");
    registry.Add<UI::Imitated::UIComponent>("Client.UI.Imitated.UIComponent");
    registry.Add<Script::Game::Utils::UIHelper>("Client.Script.Game.Utils.UIHelper");
    registry.Add<Script::Game::Camera::SetCanvasCam>("Client.Script.Game.Camera.SetCanvasCam");
    registry.Add<SpriteRendererFilled>("Client.SpriteRendererFilled");
    registry.Add<AutoUITweenPlayer>("Client.AutoUITweenPlayer");
    registry.Add<TempCode4UIConvert::CanvasInputRef>("Client.TempCode4UIConvert.CanvasInputRef");
    registry.Add<TempCode4UIConvert::CanvasSliderRef>("Client.TempCode4UIConvert.CanvasSliderRef");
    registry.Add<TempCode4UIConvert::CanvasToggleRef>("Client.TempCode4UIConvert.CanvasToggleRef");
    registry.Add<ButtonEx>("Client.ButtonEx");
    registry.Add<UIPointEventTrigger>("Client.UIPointEventTrigger");
    registry.Add<UEventTriggerListener>("Client.UEventTriggerListener");
    registry.Add<UIJoystick>("Client.UIJoystick");
    registry.Add<KeyboardTest>("Client.KeyboardTest");
    registry.Add<Roller::DragHandler>("Client.Roller.DragHandler");
    registry.Add<Roller::Follower>("Client.Roller.Follower");
}
