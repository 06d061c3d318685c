#pragma once

#include <string>
#include <vector>

#include "client/ui/controls/extend_button.h"
#include "engine/math/color.h"

namespace GameFrameWork {

/// A label whose text goes through the localizing component on its object; without one every call logs an error
/// and changes nothing. `defaultColor` is the base colour of its rich text.
class ExtendLabel : public BaseUI {
public:
    static void Reflect(Engine::TypeBuilder<ExtendLabel>& type);

    static constexpr const char* noLocalize = "没有加入本地化语言组件（XUILocalize）";

    Engine::Color defaultColor() const { return _defaultColor; }
    void SetDefaultColor(const Engine::Color& value) { _defaultColor = value; }

    /// Shows a fixed string.
    void SetText(const std::string& text);
    /// Takes no part in the text; kept for the scripts that call it.
    void SetTextByParms(const std::vector<std::string>& parms);
    void ChangeFileAndKey(const std::string& file, const std::string& key);
    void ChangeKey(const std::string& key);

private:
    Engine::Color _defaultColor{0, 0, 1, 1};
};

}  // namespace GameFrameWork
