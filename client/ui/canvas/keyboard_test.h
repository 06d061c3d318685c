#pragma once

#include <cstdint>
#include <vector>

#include "engine/device/java_bridge.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

class WidgetAnchor;
class WidgetInput;

/// Raises the UI above the soft keyboard while one of its text inputs has focus. Every tenth frame it measures how
/// far the keyboard reaches over the focused input's label and either hands that height to the script function
/// (`SetLuaF`, called as (height, anchor)) or moves the anchor on its own object up by it. A drop of at most 50
/// pixels keeps the last height, so the UI does not bob while the keyboard's suggestions bar comes and goes.
class KeyboardTest final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<KeyboardTest>& type);

    using HeightFunction = Engine::Delegate<void(float, WidgetAnchor*)>;

    std::vector<Engine::Handle<WidgetInput>> list;  ///< The inputs watched, found at start.
    Engine::Handle<WidgetAnchor> anchor;
    Engine::Handle<WidgetAnchor> inputAnchor;   ///< Kept for the scripts; unused.
    float height = 0, num = 0, lastHeight = 0;  ///< Screen pixels.
    std::int32_t textHeight = 0;
    bool CalTextHeight = true;  ///< Counts the device's text bar above the keyboard in.
    Engine::Handle<Engine::SceneObject> targetObject;

    void SetLuaF(HeightFunction function) { _luaF = std::move(function); }
    /// Screen pixels of the keyboard, read from the device view's visible frame.
    std::int32_t AndroidGetKeyboardHeight();
    static std::int32_t IOSGetKeyboardHeight() { return 0; }

    /// Runs one measurement now, as the tenth frame does.
    void Measure();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    HeightFunction _luaF;
    Engine::Vector3 _oriV3;  ///< Screen point of the label's bottom left corner when the focus was first seen.
    bool _isNew = false;
    std::int64_t _frames = 0;
    Engine::Ref<Engine::JavaObject> _view, _rect;
};
