#include "client/text/localization/x_sdf_text_ui_localize.h"

#include "client/text/sdf/sdf_input_field.h"
#include "engine/graphics/sdf_text.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

Engine::SdfSceneText* XSdfTextUILocalize::text() const {
    return object() ? GetComponent<Engine::SdfSceneText>() : nullptr;
}

void XSdfTextUILocalize::SetValue(const std::string& value) {
    if (value.empty()) return;
    Engine::SdfSceneText* target = text();
    if (!target) return;
    // The text of an input field shows the field's value, so the field takes it.
    auto* field = object()->GetComponentInParent<SdfInputField>();
    if (field && field->textComponent.get() == target)
        field->SetText(value);
    else
        target->SetText(value);
}

void XSdfTextUILocalize::ShowText(const std::string& value) {
    if (Engine::SdfSceneText* target = text()) target->SetText(value);
}

}  // namespace GameFrameWork
