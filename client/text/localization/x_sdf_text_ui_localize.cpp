#include "client/text/localization/x_sdf_text_ui_localize.h"

#include "engine/graphics/sdf_text.h"

namespace GameFrameWork {

Engine::SdfSceneText* XSdfTextUILocalize::text() const {
    return object() ? GetComponent<Engine::SdfSceneText>() : nullptr;
}

void XSdfTextUILocalize::SetValue(const std::string& value) {
    if (value.empty()) return;
    if (Engine::SdfSceneText* target = text()) target->SetText(value);
}

void XSdfTextUILocalize::ShowText(const std::string& value) {
    if (Engine::SdfSceneText* target = text()) target->SetText(value);
}

}  // namespace GameFrameWork
