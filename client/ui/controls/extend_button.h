#pragma once

#include <string>
#include <utility>
#include <vector>

#include "client/text/sdf/sdf_text_material.h"
#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/math/color.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

class WidgetSprite;

namespace GameFrameWork {

class SdfTextDynamicMaterialCreater;

/// The empty base of the client's extended controls, so that scripts can look for any of them.
class BaseUI : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<BaseUI>& type);
};

/// Enables and greys a toolkit button: a disabled button takes no click (its hit box goes off), its standard skin
/// turns to the grey style and its other sprites get the grey tint, which the widget shaders draw as grey (the
/// level in red, green and blue 0). Every press and release is also reported on one process-wide hook.
class ExtendButton : public BaseUI, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<ExtendButton>& type);

    enum class GrayLv : std::int32_t { Level0, Level1, Level2, Level3 };
    enum class BtnStyle : std::int32_t { Yellow = 1, Blue, Green, Purple, Red, Grey };
    /// The standard skins: a name containing one of these, ending in the style's digit.
    static constexpr const char* smallSkin = "btn_anniuxiao";
    static constexpr const char* bigSkin = "btn_anniuda";
    static constexpr Engine::Color greyOutline{77 / 255.0f, 77 / 255.0f, 77 / 255.0f, 1};

    using PressEvent = Engine::Delegate<void(Engine::SceneObject*, bool, const std::string&)>;
    /// (object, pressed, `publicEventType`) for every press and release of every button; cleared by a soft restart.
    static inline PressEvent onPublicPressEvent;

    bool syncToColliderEnable = true;
    bool isEnablePublicEvent = true;
    std::string publicEventType;
    GrayLv grayLv = GrayLv::Level0;
    bool isGrayChangeBtnSkin = true;

    void SetButtonEnable(bool enable);
    /// The button's own sprite only.
    void SetColor(const Engine::Color& color);
    bool buttonEnabled() const { return _curEnable; }

    void OnPress(bool pressed) override;

protected:
    void OnCreate() override;

private:
    void Initialise();
    /// Greys the outlines of the distance-field texts below the button, or gives them back their saved styles.
    void GreyTexts(bool enable);

    bool _initialised = false;  // Once: a button without a sprite must not set itself up on every call.
    Engine::Handle<WidgetSprite> _mySprite;
    bool _isBaseBtn = false;
    BtnStyle _srcBtnStyle = BtnStyle::Yellow;
    std::string _srcBtnName;
    bool _curEnable = true;
    // The text styles from before the first greying, one per distance-field text; kept once saved.
    std::vector<std::pair<Engine::Handle<SdfTextDynamicMaterialCreater>, SdfTextMaterialKey>> _originalMaterialKeys;
};

}  // namespace GameFrameWork
