#pragma once

#include "client/text/localization/x_ui_localize.h"

namespace Engine {
class SdfSceneText;
}

namespace GameFrameWork {

/// The localizing component of distance-field text: as `XUILocalize`, showing its texts on the `SdfSceneText` of
/// its object (or on the input field above that uses it), and localizing at start only when `isStartOnLocalize` is set
/// (else the template's text stays until it is told to localize).
class XSdfTextUILocalize final : public XUILocalize {
public:
    static void Reflect(Engine::TypeBuilder<XSdfTextUILocalize>& type);

    bool isStartOnLocalize = true;

    void SetValue(const std::string& text) override;
    Engine::SdfSceneText* text() const;

protected:
    bool HasTextTarget() const override { return text() != nullptr; }
    void ShowText(const std::string& text) override;
    bool LocalizesAtStart() const override { return isStartOnLocalize; }
};

}  // namespace GameFrameWork
