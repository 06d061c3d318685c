/*
 * Sends each text change of a label to the `XUILocalize` on its own object, looked up anew on
 * every call, so the component may be added or removed between calls.
 */
#include "client/ui/controls/extend_label.h"

#include "client/core/log/log_manager.h"
#include "client/text/localization/x_ui_localize.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

namespace {

XUILocalize* Localize(ExtendLabel& label) {
    auto* localize = label.object()->GetComponent<XUILocalize>();
    if (!localize) LogManager::instance().LogError(Engine::Value(std::string(ExtendLabel::noLocalize)));
    return localize;
}

}  // namespace

void ExtendLabel::SetText(const std::string& text) {
    if (XUILocalize* localize = Localize(*this)) localize->ReplaceTextString(text);
}

// The lookup is made only for its error log when the component is missing; the values are dropped.
void ExtendLabel::SetTextByParms(const std::vector<std::string>&) { Localize(*this); }

void ExtendLabel::ChangeFileAndKey(const std::string& file, const std::string& key) {
    if (XUILocalize* localize = Localize(*this)) localize->Text(file, key);
}

void ExtendLabel::ChangeKey(const std::string& key) {
    if (XUILocalize* localize = Localize(*this)) localize->Text(key);
}

}  // namespace GameFrameWork
