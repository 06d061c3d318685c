/*
 * Describes the canvas classes and enums to the engine's reflection, so that they can be reached
 * by name. Each Reflect fills the builder it is given with a base, fields, properties and methods,
 * and holds no state of its own. RegisterCanvasTypes then gives the enums and classes their Engine
 * names. Where one value is bound twice, the Private entry points straight at the underscored
 * member, while the Property entry goes through the getter and setter. The strings are separate
 * from the C++ identifiers, so renaming a member does not rename what is looked up.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/event_trigger.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"

namespace Engine {

// The five stored values appear as members and again as properties with setters. offsetMin and
// offsetMax have setters but no member bound beside them, and rect has a getter alone, so it
// cannot be assigned through its property.
void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Base<Component>()
        .Private("_anchorMin", &RectTransform::_anchorMin)
        .Private("_anchorMax", &RectTransform::_anchorMax)
        .Private("_anchoredPosition", &RectTransform::_anchoredPosition)
        .Private("_sizeDelta", &RectTransform::_sizeDelta)
        .Private("_pivot", &RectTransform::_pivot)
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
        .Property("rect", &RectTransform::rect)
        .Method("ScreenPointToLocal", &RectTransform::ScreenPointToLocal)
        .Method("ContainsScreenPoint", &RectTransform::ContainsScreenPoint)
        .Method("GetWorldCorners", [](const RectTransform& self) {
            // The C++ method returns a fixed array of four. It is copied into a vector for the
            // binding, so callers get a list with four elements in the same corner order.
            const std::array<Vector3, 4> corners = self.GetWorldCorners();
            return std::vector<Vector3>(corners.begin(), corners.end());
        });
}

// These are plain fields, so a write runs no code. It shows when the canvas is next sorted, placed
// or drawn: a new sortingOrder is read by allCanvases, a new scaleFactor by PlaceRoot, which takes
// zero or a negative factor as 1.
void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Base<Behaviour>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleFactor", &Canvas::scaleFactor);
}

// Plain fields are enough here because CanvasGroup::Of reads them afresh on each call and keeps no
// cached result that a write would have to refresh.
void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    type.Base<Behaviour>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// The material setter is wrapped in a lambda that takes a raw Material pointer and hands it to
// SetMaterial. rectTransform has no member behind it: RectOf looks it up on each read, and there
// is no setter.
void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Base<Behaviour>()
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Private("_material", &Graphic::_material)
        .Property("material", &Graphic::material, [](Graphic& self, Material* material) { self.SetMaterial(material); })
        .Property("rectTransform", [](const Graphic& self) { return RectOf(self); });
}

// sprite, alphaTexture and fillAmount are assigned through setters, whereas type and fillMethod
// are written in place. A write to _fillAmount skips SetFillAmount, so use the property where the
// setter's work matters.
void Image::Reflect(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Private("_sprite", &Image::_sprite)
        .Private("_alphaTexture", &Image::_alphaTexture)
        .Private("_fillAmount", &Image::_fillAmount)
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("alphaTexture", &Image::alphaTexture, &Image::SetAlphaTexture)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

// Both preferred sizes are computed on demand, one axis each. Reading width and then height calls
// preferredSize twice. Neither can be assigned.
void Text::Reflect(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Property("preferredWidth", [](const Text& self) { return self.preferredSize().x; })
        .Property("preferredHeight", [](const Text& self) { return self.preferredSize().y; });
}

// No Base is declared, unlike the event data types below. isValid is bound with a getter and no
// setter, so it cannot be assigned; the other entries can be written one by one.
void RaycastResult::Reflect(TypeBuilder<RaycastResult>& type) {
    type.Field("gameObject", &RaycastResult::gameObject)
        .Field("screenPosition", &RaycastResult::screenPosition)
        .Field("worldPosition", &RaycastResult::worldPosition)
        .Field("sortingOrder", &RaycastResult::sortingOrder)
        .Field("depth", &RaycastResult::depth)
        .Property("isValid", &RaycastResult::isValid);
}

// used can be written directly as well as through Use, while selectedObject has no setter here.
void BaseEventData::Reflect(TypeBuilder<BaseEventData>& type) {
    type.Base<Object>()
        .Field("used", &BaseEventData::used)
        .Method("Use", &BaseEventData::Use)
        .Property("selectedObject", &BaseEventData::selectedObject);
}

// Lists just what a pointer event adds. used, Use and selectedObject come through the
// BaseEventData base and must not be repeated here. The entries are plain fields, so writing one,
// say eligibleForClick, adjusts none of the others.
void PointerEventData::Reflect(TypeBuilder<PointerEventData>& type) {
    type.Base<BaseEventData>()
        .Field("pointerId", &PointerEventData::pointerId)
        .Field("position", &PointerEventData::position)
        .Field("delta", &PointerEventData::delta)
        .Field("pressPosition", &PointerEventData::pressPosition)
        .Field("clickTime", &PointerEventData::clickTime)
        .Field("clickCount", &PointerEventData::clickCount)
        .Field("dragging", &PointerEventData::dragging)
        .Field("eligibleForClick", &PointerEventData::eligibleForClick)
        .Field("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast)
        .Field("pointerPressRaycast", &PointerEventData::pointerPressRaycast)
        .Field("pointerEnter", &PointerEventData::pointerEnter)
        .Field("pointerPress", &PointerEventData::pointerPress)
        .Field("pointerDrag", &PointerEventData::pointerDrag);
}

// Adds no members, but EventTrigger and Selectable name this type as their base, so it has to be
// described for their chain to Behaviour to be complete.
void UIBehaviour::Reflect(TypeBuilder<UIBehaviour>& type) { type.Base<Behaviour>(); }

// Declares a constructor without arguments, so an instance can be made through reflection and then
// filled in field by field. There is no Base: this is not described as an Object.
void PersistentCall::Reflect(TypeBuilder<PersistentCall>& type) {
    type.Constructor<>().Field("target", &PersistentCall::target).Field("method", &PersistentCall::method);
}

// Derives from Object directly, so an entry is not a component, and it too is made without
// arguments. calls and callback are separate fields of the same entry, both belonging to its one
// eventID.
void EventTriggerEntry::Reflect(TypeBuilder<EventTriggerEntry>& type) {
    type.Base<Object>()
        .Constructor<>()
        .Field("eventID", &EventTriggerEntry::eventID)
        .Field("calls", &EventTriggerEntry::calls)
        .Field("callback", &EventTriggerEntry::callback);
}

// triggers exposes the list itself, so entries can be changed without going through AddListener.
void EventTrigger::Reflect(TypeBuilder<EventTrigger>& type) {
    type.Base<UIBehaviour>()
        .Field("triggers", &EventTrigger::triggers)
        .Method("AddListener", &EventTrigger::AddListener);
}

// Everything here is static, so no instance is needed and no Base is given. The bound name
// currentSelectedGameObject differs from the C++ pair currentSelected and SetSelected.
// Defaults(-1) fills in the argument of IsPointerOverGameObject when the caller leaves it out, so
// a call with no argument equals one with -1.
void EventSystem::Reflect(TypeBuilder<EventSystem>& type) {
    type.StaticProperty("currentSelectedGameObject", &EventSystem::currentSelected, &EventSystem::SetSelected)
        .Static("IsPointerOverGameObject", &EventSystem::IsPointerOverGameObject, Defaults(-1))
        .Static("RaycastAll", &EventSystem::RaycastAll)
        .StaticField("enabled", &EventSystem::enabled);
}

// interactable and IsInteractable are bound to two different C++ functions and are not aliases.
// The first can be assigned, through SetInteractable; the second can just be called. Do not fold
// them into one entry.
void Selectable::Reflect(TypeBuilder<Selectable>& type) {
    type.Base<UIBehaviour>()
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Private("_interactable", &Selectable::_interactable)
        .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Method("IsInteractable", &Selectable::IsInteractable);
}

// onClick and onClickCalls are two separate fields, like callback and calls of EventTriggerEntry.
// Setting one leaves the other as it was.
void Button::Reflect(TypeBuilder<Button>& type) {
    type.Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Field("onClickCalls", &Button::onClickCalls)
        .Method("Press", &Button::Press);
}

// Assign isOn to go through SetIsOn. A write to _isOn changes the stored flag alone and runs none
// of the setter's code.
void Toggle::Reflect(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Private("_isOn", &Toggle::_isOn)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn);
}

// value and normalizedValue each have their own setter, but _value is the one stored number bound
// here. minValue, maxValue and wholeNumbers are plain fields, so changing a limit does not by
// itself touch _value.
void Slider::Reflect(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("vertical", &Slider::vertical)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Private("_value", &Slider::_value)
        .Property("value", &Slider::value, &Slider::SetValue)
        .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue);
}

// isFocused has no setter; through these bindings focus is changed by calling ActivateInputField
// or DeactivateInputField. text is assigned through SetText, while _text reaches the stored string
// directly.
void InputField::Reflect(TypeBuilder<InputField>& type) {
    type.Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Private("_text", &InputField::_text)
        .Property("text", &InputField::text, &InputField::SetText)
        .Property("isFocused", &InputField::isFocused)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

// Enums are registered first, then the classes. A class whose base is also in this list comes
// after that base: Graphic before Image and Text, UIBehaviour before Selectable, Selectable before
// Button. Keep that order when adding a type.
void RegisterCanvasTypes(Registry& registry) {
    registry.Enum<RenderMode>("Engine.RenderMode")
        .Item("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Item("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Item("WorldSpace", RenderMode::WorldSpace);
    // An enum nested in a class carries the class in its name, with a dot where C++ has two
    // colons.
    registry.Enum<Image::Type>("Engine.Image.Type")
        .Item("Simple", Image::Type::Simple)
        .Item("Filled", Image::Type::Filled);
    registry.Enum<Image::FillMethod>("Engine.Image.FillMethod")
        .Item("Horizontal", Image::FillMethod::Horizontal)
        .Item("Vertical", Image::FillMethod::Vertical);
    // The item strings are what a lookup by name sees. A new enumerator needs its own Item line
    // here, since nothing derives the list from the C++ enum.
    EnumBuilder<EventTriggerType> events = registry.Enum<EventTriggerType>("Engine.EventTriggerType");
    events.Item("PointerEnter", EventTriggerType::PointerEnter)
        .Item("PointerExit", EventTriggerType::PointerExit)
        .Item("PointerDown", EventTriggerType::PointerDown)
        .Item("PointerUp", EventTriggerType::PointerUp)
        .Item("PointerClick", EventTriggerType::PointerClick)
        .Item("Drag", EventTriggerType::Drag)
        .Item("Drop", EventTriggerType::Drop)
        .Item("Scroll", EventTriggerType::Scroll)
        .Item("UpdateSelected", EventTriggerType::UpdateSelected)
        .Item("Select", EventTriggerType::Select)
        .Item("Deselect", EventTriggerType::Deselect)
        .Item("Move", EventTriggerType::Move)
        .Item("InitializePotentialDrag", EventTriggerType::InitializePotentialDrag)
        .Item("BeginDrag", EventTriggerType::BeginDrag)
        .Item("EndDrag", EventTriggerType::EndDrag)
        .Item("Submit", EventTriggerType::Submit)
        .Item("Cancel", EventTriggerType::Cancel);
    // Writing a Reflect is not enough to make a class known, because it just fills the builder
    // passed to it. Each class described above therefore has its Add line here, and a new one
    // needs both.
    registry.Add<RectTransform>("Engine.RectTransform");
    registry.Add<Canvas>("Engine.Canvas");
    registry.Add<CanvasGroup>("Engine.CanvasGroup");
    registry.Add<Graphic>("Engine.Graphic");
    registry.Add<Image>("Engine.Image");
    registry.Add<Text>("Engine.Text");
    registry.Add<RaycastResult>("Engine.RaycastResult");
    registry.Add<BaseEventData>("Engine.BaseEventData");
    registry.Add<PointerEventData>("Engine.PointerEventData");
    registry.Add<UIBehaviour>("Engine.UIBehaviour");
    registry.Add<PersistentCall>("Engine.PersistentCall");
    registry.Add<EventTriggerEntry>("Engine.EventTriggerEntry");
    registry.Add<EventTrigger>("Engine.EventTrigger");
    registry.Add<EventSystem>("Engine.EventSystem");
    registry.Add<Selectable>("Engine.Selectable");
    registry.Add<Button>("Engine.Button");
    registry.Add<Toggle>("Engine.Toggle");
    registry.Add<Slider>("Engine.Slider");
    registry.Add<InputField>("Engine.InputField");
}

}  // namespace Engine
