#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

class WidgetLabel;

namespace GameFrameWork {

/// Fills the widget on its object with the text of `key` in the module `fileName`, in the current language, with
/// any parameters put in again: when it starts, on every "OnLocalize" broadcast while active, and when enabled
/// after the language changed meanwhile. On a label it sets the text (the placeholder of a text input that uses the
/// label); on a sprite the text is a sprite name. Main thread only.
///
/// While the labels are right-to-left (`WidgetLabel::IsTrans`), a text with Arabic letters in reading order goes to
/// the label converted (`StringUtil::TransArabStr`, after the parameters are in): the toolkit prints texts from left
/// to right as they stand, so unconverted Arabic would show its letters unjoined and backwards. A text that already
/// holds presentation forms, as the scripts' converted texts do, goes as it is.
class XUILocalize : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<XUILocalize>& type);

    std::string fileName;  ///< The module; only its last path part counts.
    std::string DEBUGSHOWPATH;
    std::string languageName;  ///< The language code of the last localization.
    std::string key;

    /// Shows a text on the widget; an empty text is ignored.
    virtual void SetValue(const std::string& text);
    /// Sets module and key, clears the parameters and localizes.
    void Text(const std::string& file, const std::string& changeKey);
    void Text(const std::string& changeKey);
    /// Sets the key, clears the parameters, localizes, then applies `replaceStack` when given.
    void ChangeKeyAndReplace(const std::string& changeKey, const std::optional<std::vector<std::string>>& replaceStack);
    /// A fixed text shown in place of the key's until parameters are applied; without a label it is only stored.
    void ReplaceTextString(const std::string& str);
    /// Stores and applies parameters ("{0}" ... "{10}"); an empty list applies the stored ones again.
    void ReplaceTextLabel(const std::vector<std::string>& replaceStack);
    /// The handler of the "OnLocalize" broadcast.
    void OnLocalize();

    WidgetLabel* label() const;
    const std::string& tmpValue() const { return _tmpValue; }
    bool started() const { return mStarted; }

protected:
    /// Whether there is a text to show fixed texts and parameters on, and showing one there.
    virtual bool HasTextTarget() const;
    virtual void ShowText(const std::string& text);
    /// Whether the first localization runs when the component starts.
    virtual bool LocalizesAtStart() const { return true; }

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    std::string ModuleName() const;

    Engine::Handle<WidgetLabel> _label;
    std::string _tmpValue;
    std::string _replaceString;
    std::vector<std::string> _textStack;
    std::optional<std::vector<std::string>> _parmStack;
    bool mStarted = false;
};

}  // namespace GameFrameWork
