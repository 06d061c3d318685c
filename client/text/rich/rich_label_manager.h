#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/ordered_map.h"
#include "engine/base/value.h"
#include "engine/math/color.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/text/font_style.h"

class WidgetLabel;

namespace GameFrameWork {

/// A compiled pattern of the rich-text markup, matched on 16-bit text.
class RichPattern {
public:
    struct Match {
        std::size_t start = 0, end = 0;                           ///< Units; `end` is one past the match.
        std::vector<std::pair<std::size_t, std::size_t>> groups;  ///< Start and end of each group.
    };
    explicit RichPattern(std::string_view pattern);
    ~RichPattern();
    RichPattern(const RichPattern&) = delete;
    RichPattern& operator=(const RichPattern&) = delete;

    const std::string& text() const { return _text; }
    /// Steps of the matcher's own clock (about a millisecond each) a search may take before it gives up.
    static constexpr int matchTimeLimit = 20;

    /// The first match at or after `from`; false without one, or when the search takes too long.
    bool Find(std::u16string_view text, Match& match, std::size_t from = 0) const;
    /// Every match replaced by `with`.
    std::u16string Replace(std::u16string_view text, std::u16string_view with) const;
    bool Contains(std::u16string_view text) const {
        Match m;
        return Find(text, m);
    }

private:
    std::string _text;
    struct Compiled;
    std::unique_ptr<Compiled> _compiled;
};

/// The markup of chat lines and notices, and the one service around it: colour ids resolved through the scripts'
/// data, widths measured with a hidden label, finished layouts cached by text and width, and the link handlers and key
/// substitutions that scripts register. Scripts reach the one instance as `RichLabelManager.intance`. Main thread.
///
/// Markup: "[#C12]" ... "[#CEND]" a colour run (to the end of the text when unclosed); "[#LINK({json})]" text
/// "[#LEND]" a link; "<sprite=N>" (right to left: "[#N]") an emoji; "[#BR]" or a newline a line break; "＃" reads as
/// "#".
class RichLabelManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<RichLabelManager>& type);
    static RichLabelManager& instance();

    using TransFunction = Engine::Delegate<std::string(std::string, Engine::Value)>;

    static const RichPattern &colorReg, &colorEndReg, &linkReg, &linkStarReg, &linkEndReg, &emojReg, &arabEmojReg,
        &brReg, &nReg, &sharpReg, &widgetCodeReg;

    /// Entries the layout cache takes before it refuses more (it holds one more than this).
    static constexpr int cacheBound = 200;
    /// Times one substitution key is replaced before it is left; ends keys whose text holds the key again.
    static constexpr int substitutionBound = 31;
    /// Colour tags (and ends) visited when colour markup is removed.
    static constexpr int colorStripBound = 21;

    /// The printed width in pixels of one piece of text, in the given font (none keeps the last), size and style.
    std::int32_t GetTextWidth(std::string_view value, std::int32_t fontSize, Engine::Font* uiFont,
                              std::int32_t fontStyle);

    /// Where each 16-bit unit of `text` starts when printed as one line in the font `GetTextWidth` would use, with
    /// one more entry for the end; pixels. Empty when the text may hold the toolkit's codes, which only a label
    /// reads right.
    std::vector<float> CharacterPositions(std::u16string_view text, std::int32_t fontSize, Engine::Font* uiFont,
                                          std::int32_t fontStyle);
    /// The width `GetTextWidth` gives a run that spans `from` to `to` of such positions.
    static std::int32_t RunWidth(float from, float to);

    /// The layout cache by text and width. A map stored is shared, not copied.
    void AddStringToCache(std::string_view text, const Engine::Ref<Engine::Hashtable>& map, std::int32_t textWidth);
    Engine::Ref<Engine::Hashtable> GetStringMapFromCache(std::string_view text, std::int32_t textWidth) const;
    /// The same with a key the caller composed (the rich label adds its font, size and direction).
    void AddToCache(std::string key, const Engine::Ref<Engine::Hashtable>& map);
    Engine::Ref<Engine::Hashtable> GetFromCache(const std::string& key) const;

    /// Forgets the link handlers and clears both caches (the soft restart calls it).
    void ClearAll();
    /// Removes the substitution keys whose functions are the scripts'; those of C++ stay.
    void ForgetScriptSubstitutions();
    void ClearAllCache();

    /// A key already registered is ignored.
    void RegisterLinkKeyHandler(const std::string& key, const Engine::Ref<Engine::ScriptReference>& luaFun);
    /// Calls the key's handler with (key, dataObj, labelObj, addInfo); an unknown key does nothing.
    void SendLinkKeyHandler(const std::string& key, const std::string& dataObj, Engine::SceneObject* labelObj,
                            const Engine::Value& addInfo);

    /// A key already registered is refused with a log line and keeps its first function. Keys whose Lua function's
    /// VM has closed are forgotten first.
    void RegisterTransKeyValues(const std::string& key, TransFunction func);
    /// Replaces every registered key in `value` by what its function returns for (key, info).
    std::string TransString(std::string value, const Engine::Value& info);

    /// The colour of a tag such as "[#C12]", from the scripts' "ChatColor" data: six hex digits, FFFFFF when unknown.
    std::string GetColorById(std::string_view id) const;
    /// Red, green and blue as six upper-case hex digits.
    static std::string ColorToColorString(const Engine::Color& color);
    /// Turns the colour and break markup of a plain label's text into the toolkit's codes.
    void ForMatColor(Engine::SceneObject* labelObject) const;
    /// Removes the toolkit's own style, colour and url codes.
    static std::string FormatWidgetCode(std::string_view value);
    /// Removes the colour markup; remembered per text until a clear.
    static std::string FormatColorCode(const std::string& oriValue);

    std::size_t cacheCount() const { return _cacheValueMap.size(); }
    std::size_t substitutionCount() const { return _valuesMap.size(); }

    Engine::Handle<Engine::SceneObject> labelObj;  ///< The hidden measuring label, made on first use.

private:
    void ForgetDeadSubstitutions();
    WidgetLabel* MeasuringLabel(Engine::Font* font, std::int32_t fontSize, std::int32_t fontStyle);

    Engine::OrderedMap<std::string, TransFunction> _valuesMap;
    std::unordered_map<std::string, Engine::Ref<Engine::ScriptReference>> _linkMap;
    std::unordered_map<std::string, Engine::Ref<Engine::Hashtable>> _cacheValueMap;
    static std::unordered_map<std::string, std::string> _cacheFormat;
};

}  // namespace GameFrameWork
