/*
 * Switches a button between its enabled and disabled looks. Initialise reads the sprite's skin
 * name once, and SetButtonEnable then either swaps the skin's style digit and greys the texts, or
 * tints the sprite. Child sprites are tinted in both cases. The text materials in use before
 * greying are remembered so that enabling can restore them.
 */
#include "client/ui/controls/extend_button.h"

#include <algorithm>

#include "client/text/sdf/sdf_text_dynamic_material_creater.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_button.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

using namespace Engine;

void ExtendButton::OnCreate() { Initialise(); }

// Also called by the public setters, which may run before OnCreate. It has to read the skin before
// the first swap, since the grey name would otherwise be taken as the source.
void ExtendButton::Initialise() {
    if (_initialised) return;
    _initialised = true;
    _mySprite = object()->GetComponent<WidgetSprite>();
    if (!_mySprite) return;
    const std::string& skin = _mySprite->spriteName();
    if (skin.find(smallSkin) == std::string::npos && skin.find(bigSkin) == std::string::npos) return;
    // A standard skin whose name does not end in a style digit is kept as it is: greying tints it instead.
    const char last = skin.back();
    if (last < '1' || last > '6') return;
    _isBaseBtn = true;
    _srcBtnName = skin.substr(0, skin.size() - 1);
    // A name ending in "3" is split into the part before the digit and style 3; SetButtonEnable
    // joins them again.
    _srcBtnStyle = BtnStyle(last - '0');
}

void ExtendButton::OnPress(bool pressed) {
    if (isEnablePublicEvent && onPublicPressEvent) onPublicPressEvent(object(), pressed, publicEventType);
}

void ExtendButton::SetButtonEnable(bool enable) {
    Initialise();
    // An unchanged state returns at once, so a new `grayLv` shows only at the next real switch to
    // disabled.
    if (enable == _curEnable) return;
    _curEnable = enable;
    const Color tint = enable ? Color{1, 1, 1, 1} : Color{float(grayLv) / 255.0f, 0, 0, 1};
    std::vector<WidgetSprite*> sprites = object()->GetComponentsInChildren<WidgetSprite>(true);
    if (auto* button = object()->GetComponent<WidgetButton>()) {
        button->defaultColor = button->disabledColor = tint;
        button->SetIsEnabled(enable);
    }
    if (_mySprite) {
        if (isGrayChangeBtnSkin && _isBaseBtn) {
            const int style = enable ? int(_srcBtnStyle) : int(BtnStyle::Grey);
            _mySprite->SetSpriteName(_srcBtnName + std::to_string(style));
            GreyTexts(enable);
        } else {
            _mySprite->SetColor(tint);
        }
    }
    for (WidgetSprite* sprite : sprites)
        if (sprite != _mySprite.get()) sprite->SetColor(tint);
    // Without a hit box there is nothing to switch; the look has changed all the same.
    if (syncToColliderEnable)
        if (auto* box = object()->GetComponent<WidgetBoxCollider>()) box->SetEnabled(enable);
}

void ExtendButton::GreyTexts(bool enable) {
    // Drops entries whose text no longer exists, so the list does not grow with dead handles.
    std::erase_if(_originalMaterialKeys, [](const auto& saved) { return !saved.first; });
    auto saved = [this](const SdfTextDynamicMaterialCreater* text) {
        return std::find_if(_originalMaterialKeys.begin(), _originalMaterialKeys.end(),
                            [text](const auto& entry) { return entry.first.get() == text; });
    };
    for (SdfTextDynamicMaterialCreater* text : object()->GetComponentsInChildren<SdfTextDynamicMaterialCreater>(true)) {
        auto it = saved(text);
        if (enable) {
            // A text that was never greyed has no saved key and is left alone.
            if (it != _originalMaterialKeys.end()) text->ChangeMaterialPropertiesByMaterialKey(it->second);
            continue;
        }
        // Saved before the outline changes and only once per text, so a later greying cannot
        // overwrite the original key with a grey one.
        if (it == _originalMaterialKeys.end()) _originalMaterialKeys.emplace_back(text, text->GetMaterialKeyByProp());
        text->ChangeMaterialProperties(std::nullopt, std::nullopt, greyOutline, std::nullopt, std::nullopt,
                                       std::nullopt, std::nullopt, std::nullopt);
    }
}

// The colour is not remembered: where the button greys by tint, the next change of state replaces
// it.
void ExtendButton::SetColor(const Color& color) {
    Initialise();
    if (_mySprite) _mySprite->SetColor(color);
}

}  // namespace GameFrameWork
