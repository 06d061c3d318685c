/*
 * Shows the text of a module and key on the widget of the same object and refreshes it when the
 * language changes. `OnStart` and `OnEnable` lead to `OnLocalize`, which first sets the plain text
 * through `SetValue` and then lays either the fixed `_replaceString` or the remembered parameters
 * over it. `_parmStack` keeps those parameters between localizations, so a language switch fills
 * them into the new text. Derived components redirect the output by overriding `SetValue`,
 * `HasTextTarget` and `ShowText`.
 */
#include "client/text/localization/x_ui_localize.h"

#include "client/text/localization/x_localization_manager.h"
#include "client/text/rtl/string_util.h"
#include "client/ui/toolkit/widget_button.h"
#include "client/ui/toolkit/widget_input.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/base/console.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {
namespace {

std::string LastPart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `from` must not be empty, or the search would match forever; the patterns passed here are the
// "{i}" entries of `replaceList`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Whether the text holds Arabic presentation forms (U+FB50 to U+FDFF, U+FE70 to U+FEFF): it is converted already.
bool HasPresentationForms(std::string_view text) {
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        // In UTF-8 the range U+F000 to U+FFFF starts with the byte 0xEF and takes three bytes, so
        // other bytes can be skipped. EF AD 90, for example, decodes to 0xF000 + 0xB40 + 0x10 =
        // U+FB50, the first form that counts.
        if (static_cast<unsigned char>(text[at]) != 0xEF) continue;
        const char32_t code =
            (char32_t(text[at] & 0x0F) << 12) | (char32_t(text[at + 1] & 0x3F) << 6) | char32_t(text[at + 2] & 0x3F);
        if ((code >= 0xFB50 && code <= 0xFDFF) || (code >= 0xFE70 && code <= 0xFEFF)) return true;
    }
    return false;
}

// The form in which a label prints `text` so that it reads right.
std::string ForLabel(const std::string& text) {
    // Text that already has presentation forms must not go through the conversion a second time.
    if (!WidgetLabel::IsTrans || !StringUtil::IsArabStr(text) || HasPresentationForms(text)) return text;
    try {
        return StringUtil::TransArabStr(text);
    } catch (const std::exception& error) {
        Engine::Console::LogError(std::string("XUILocalize: the text stays unconverted: ") + error.what());
        return text;
    }
}

}  // namespace

WidgetLabel* XUILocalize::label() const { return _label.get(); }

std::string XUILocalize::ModuleName() const { return LastPart(fileName); }

void XUILocalize::OnCreate() {
    if (!fileName.empty()) {
        fileName = LastPart(fileName);
        Engine::Ref<XLocalization> table = XLocalizationManager::instance().GetModuleLocal(fileName);
        // This early lookup also loads the module's table, before the first localization needs it.
        if (!key.empty()) _tmpValue = table->Get(key).value_or("");
    }
    // Stays null on an object without a label, such as a sprite; the base `HasTextTarget` is then
    // false and the replace methods show nothing.
    _label = GetComponent<WidgetLabel>();
}

void XUILocalize::OnStart() {
    mStarted = true;
    // Recorded even when the start does not localize, so that a later enable reacts to a language
    // change and not to the first difference from an unset name.
    languageName = XLocalizationManager::GetCurrentLg();
    if (LocalizesAtStart()) OnLocalize();
}

bool XUILocalize::HasTextTarget() const { return _label.get() != nullptr; }

void XUILocalize::ShowText(const std::string& text) {
    if (WidgetLabel* target = _label.get()) target->SetText(ForLabel(text));
}

void XUILocalize::OnEnable() {
    // Catches up on a switch that happened while the component was disabled. Before the start it
    // does nothing, since `OnStart` takes care of the first text.
    if (mStarted && languageName != XLocalizationManager::GetCurrentLg()) OnLocalize();
}

void XUILocalize::OnLocalize() {
    if (key.empty()) return;
    // Recorded at every localization, so that enabling compares with what the widget really shows.
    languageName = XLocalizationManager::GetCurrentLg();
    fileName = ModuleName();
    Engine::Ref<XLocalization> table = XLocalizationManager::instance().GetModuleLocal(fileName);
    // A failure here is logged with the object's name, and the steps below still run.
    try {
        SetValue(table->Get(key).value_or(""));
    } catch (const std::exception& error) {
        Engine::Console::LogError("标签内容加载报错，标签名字为：" + (object() ? object()->name() : std::string()) +
                                  "\n" + error.what());
    }
    _tmpValue = table->Get(key).value_or("");
    // Reached when the file gave nothing or the key's text is empty; an absent key shows itself
    // instead. Module "shop" with key "title" gives "missing!_shop_title".
    if (_tmpValue.empty()) {
        _tmpValue = "missing!_" + fileName + "_" + key;
        SetValue(_tmpValue);
    }
    // A fixed string goes before parameters and outlasts language switches until
    // `ReplaceTextLabel` clears it.
    if (!_replaceString.empty()) {
        ReplaceTextString(_replaceString);
        return;
    }
    _textStack.clear();
    // The empty list asks for the parameters remembered in `_parmStack`, if there are any.
    ReplaceTextLabel({});
}

void XUILocalize::SetValue(const std::string& text) {
    if (text.empty() || !object()) return;
    if (auto* labelWidget = GetComponent<WidgetLabel>()) {
        auto* input = object()->GetComponentInParent<WidgetInput>();
        // When the label belongs to an input field, the text becomes the field's default text, and
        // what the label shows is left to the field.
        if (input && input->label.get() == labelWidget)
            input->defaultText = ForLabel(text);
        else
            labelWidget->SetText(ForLabel(text));
    } else if (auto* sprite = GetComponent<WidgetSprite>()) {
        // For a sprite the localized text is a sprite name. A button that acts on this object
        // takes it as its normal sprite too, so both agree on the picture.
        auto* button = object()->GetComponentInParent<WidgetButton>();
        if (button && button->tweenTarget.get() == object()) button->normalSprite = text;
        sprite->SetSpriteName(text);
        sprite->MakePixelPerfect();
    }
}

void XUILocalize::Text(const std::string& file, const std::string& changeKey) {
    // Folders in `file` are cut by `OnLocalize`, provided the key is not empty.
    fileName = file;
    Text(changeKey);
}

void XUILocalize::Text(const std::string& changeKey) {
    _textStack.clear();
    // Parameters belong to the old key; if kept, `OnLocalize` would fill them into the new key's
    // text.
    _parmStack.reset();
    key = changeKey;
    OnLocalize();
}

void XUILocalize::ChangeKeyAndReplace(const std::string& changeKey,
                                      const std::optional<std::vector<std::string>>& replaceStack) {
    _textStack.clear();
    _parmStack.reset();
    key = changeKey;
    OnLocalize();
    // Comes after `OnLocalize`, which shows the new key's plain text; that text stays when no
    // parameters are given.
    if (replaceStack) ReplaceTextLabel(*replaceStack);
}

void XUILocalize::ReplaceTextString(const std::string& str) {
    // Kept even without a text target, and used again at each localization.
    _replaceString = str;
    if (HasTextTarget()) ShowText(str);
}

void XUILocalize::ReplaceTextLabel(const std::vector<std::string>& replaceStack) {
    _replaceString.clear();
    _textStack.clear();
    // A list with entries replaces the remembered one; an empty list leaves it in force.
    if (!replaceStack.empty()) _parmStack = replaceStack;
    if (_parmStack) _textStack = *_parmStack;
    if (_textStack.empty() || !HasTextTarget()) return;
    XLocalizationManager& manager = XLocalizationManager::instance();
    // Starts from the table's text, not the shown one, whose placeholders may be filled already.
    // That way "{0}/{1}" can show "3/10" now and "4/10" at the next call.
    std::optional<std::string> text = manager.GetValue(fileName, key);
    if (!text) return;
    // Parameters past the last placeholder have nowhere to go.
    for (std::size_t i = 0; i < _textStack.size() && i < manager.replaceList.size(); ++i)
        *text = ReplaceAll(std::move(*text), manager.replaceList[i], _textStack[i]);
    ShowText(*text);
}

}  // namespace GameFrameWork
