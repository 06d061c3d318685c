/*
 * Describes the input API to the reflection registry under string names: RegisterInputTypes adds
 * the enums and the two types, and each Reflect lists the members its type exposes. The strings
 * are the names given to the registry, separate from the C++ identifiers, so renaming a C++ member
 * does not change them.
 */
#include "engine/input/input.h"
#include "engine/input/input_types.h"
#include "engine/reflect/registry.h"

namespace Engine {

void Touch::Reflect(TypeBuilder<Touch>& type) {
    type.Field("fingerId", &Touch::fingerId)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("deltaTime", &Touch::deltaTime)
        .Field("tapCount", &Touch::tapCount)
        .Field("phase", &Touch::phase);
}

void Input::Reflect(TypeBuilder<Input>& type) {
    using ByCode = bool (*)(KeyCode);
    using ByName = bool (*)(std::string_view);
    // GetKey, GetKeyDown and GetKeyUp are overloaded, so their bare addresses would be ambiguous;
    // the ByCode and ByName conversions select one overload each, and both are registered under
    // the same name. A property given a second function, such as multiTouchEnabled, also gets a
    // setter. The lambda for inputString has a deduced return type, so it hands back a value even
    // if the function returns a reference.
    type.StaticProperty("touchCount", &Input::touchCount)
        .Static("GetTouch", &Input::GetTouch)
        .StaticProperty("touchSupported", &Input::touchSupported)
        .StaticProperty("multiTouchEnabled", &Input::multiTouchEnabled, &Input::SetMultiTouchEnabled)
        .StaticProperty("mousePosition", &Input::mousePosition)
        .Static("GetMouseButton", &Input::GetMouseButton)
        .Static("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .Static("GetMouseButtonUp", &Input::GetMouseButtonUp)
        .StaticProperty("mouseScrollDelta", &Input::mouseScrollDelta)
        .StaticProperty("simulateMouseWithTouches", &Input::simulateMouseWithTouches,
                        &Input::SetSimulateMouseWithTouches)
        .Static("GetKey", ByCode(&Input::GetKey))
        .Static("GetKey", ByName(&Input::GetKey))
        .Static("GetKeyDown", ByCode(&Input::GetKeyDown))
        .Static("GetKeyDown", ByName(&Input::GetKeyDown))
        .Static("GetKeyUp", ByCode(&Input::GetKeyUp))
        .Static("GetKeyUp", ByName(&Input::GetKeyUp))
        .StaticProperty("anyKey", &Input::anyKey)
        .StaticProperty("anyKeyDown", &Input::anyKeyDown)
        .StaticProperty("inputString", [] { return Input::inputString(); });
}

void RegisterInputTypes(Registry& registry) {
    registry.Enum<TouchPhase>("Engine.TouchPhase")
        .Item("Began", TouchPhase::Began)
        .Item("Moved", TouchPhase::Moved)
        .Item("Stationary", TouchPhase::Stationary)
        .Item("Ended", TouchPhase::Ended)
        .Item("Canceled", TouchPhase::Canceled);
    EnumBuilder<KeyCode> keys = registry.Enum<KeyCode>("Engine.KeyCode");
    // Key names come from the KeyNames table instead of a list here, so an entry added to that
    // table is registered without touching this function.
    for (const KeyName& key : KeyNames()) keys.Item(key.member, key.code);
    registry.Add<Touch>("Engine.Touch");
    registry.Add<Input>("Engine.Input");
}

}  // namespace Engine
