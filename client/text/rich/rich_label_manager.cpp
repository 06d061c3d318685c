/*
 * Does the text work behind rich labels: matching markup tags, measuring text, rewriting or
 * stripping tags, and routing link clicks to script handlers. Where patterns are matched, UTF-8
 * text is turned into UTF-16 first, so that match offsets index the string directly, and back
 * afterwards. Width measuring reuses one shared label that is set up again on each call. The
 * singleton keeps link handlers, substitution functions and a layout cache, beside a static cache
 * of stripped texts. Substitutions whose script function has died are dropped before new ones are
 * registered or a text is translated.
 */
#include "client/text/rich/rich_label_manager.h"

#include <unicode/regex.h>

#include <cmath>

#include <fmt/format.h>

#include "client/core/log/log_manager.h"
#include "client/lua/host/game_global_data.h"
#include "client/lua/host/lua_manager.h"
#include "client/ui/controls/extend_label.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_text.h"
#include "client/ui/windows/layer_manager.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/text16.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_reference.h"
#include "engine/text/text_layout.h"

namespace GameFrameWork {

// Defined here so that ICU types stay within this source file; the pattern class holds it only
// through a pointer.
struct RichPattern::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

// Compiles once, with no flags, so matching is case-sensitive. A malformed pattern throws, hence a
// constructed object always has a usable pattern.
RichPattern::RichPattern(std::string_view pattern) : _text(pattern), _compiled(std::make_unique<Compiled>()) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    _compiled->pattern.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(_text), 0, where, status));
    if (U_FAILURE(status)) throw Engine::Error("rich-text pattern {}: {}", _text, u_errorName(status));
}

// Must stay in this file, after `Compiled`: the owning pointer can only delete a complete type.
RichPattern::~RichPattern() = default;

// Finds the first match at or after `from`. Offsets in `match`, groups included, count UTF-16
// units from the start of `text`, not from `from`. On false, `match` must not be read.
bool RichPattern::Find(std::u16string_view text, Match& match, std::size_t from) const {
    // `Replace` steps one past the end after an empty match there; this test is what ends its
    // loop.
    if (from > text.size()) return false;
    UErrorCode status = U_ZERO_ERROR;
    // Aliases the caller's characters without copying, and the matcher in turn refers to `input`,
    // so both must outlive the matcher.
    const icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
    std::unique_ptr<icu::RegexMatcher> matcher(_compiled->pattern->matcher(input, status));
    // Chat is other players' input: a line built to make the link pattern backtrack for ever reads as no match.
    if (U_SUCCESS(status)) matcher->setTimeLimit(matchTimeLimit, status);
    // A time-out arrives as a failed status, so the status is tested again after the search.
    if (U_FAILURE(status) || !matcher->find(static_cast<int64_t>(from), status) || U_FAILURE(status)) return false;
    match.start = static_cast<std::size_t>(matcher->start(status));
    match.end = static_cast<std::size_t>(matcher->end(status));
    match.groups.clear();
    for (int32_t g = 1; g <= matcher->groupCount(); ++g) {
        const int32_t s = matcher->start(g, status), e = matcher->end(g, status);
        // A group that took no part in the match has start and end -1 and is stored as (0, 0), so
        // group numbers keep their places: group 1 is at index 0.
        match.groups.emplace_back(s < 0 ? 0 : std::size_t(s), e < 0 ? 0 : std::size_t(e));
    }
    return U_SUCCESS(status);
}

namespace {

std::u16string U16(std::string_view text) { return Engine::Text16::ToUtf16(text); }
std::string U8(std::u16string_view text) { return Engine::Text16::ToUtf8(text); }

void ReplaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    // An empty `what` is found at every position, so without this test the loop would not end.
    if (what.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

// Copies the text between matches and puts `with`, taken literally, in place of each match. With
// `sharpReg` and "#", "a ＃ b" becomes "a#b".
std::u16string RichPattern::Replace(std::u16string_view text, std::u16string_view with) const {
    const RichPattern& pattern = *this;
    std::u16string out;
    RichPattern::Match m;
    std::size_t from = 0;
    while (pattern.Find(text, m, from)) {
        out.append(text.substr(from, m.start - from)).append(with);
        // An empty match would be found again at the same place for ever, so the search moves on
        // one unit, and the next line copies the unit skipped.
        from = m.end > m.start ? m.end : m.end + 1;
        if (m.end == m.start && m.start < text.size()) out += text[m.start];
    }
    if (from < text.size()) out.append(text.substr(from));
    return out;
}

namespace {

constexpr std::string_view widgetCodes =
    R"(\[c\]|\[b\]|\[i\]|\[u\]|\[s\]|\[sup\]|\[sub\]|\[url=.+?\]|\[-\]|\[/c\]|\[/b\]|\[/i\]|\[/u\]|\[/s\]|\[/sup\]|)"
    R"(\[/sub\]|\[/u\]|\[/url\]|\[([0-9]|[A-F]|[a-f]){6}\])";

}  // namespace

// The patterns are allocated and never freed, so they remain usable while other static objects are
// destroyed at exit. They are compiled during static initialisation, so static initialisers in
// other source files can't rely on them.
const RichPattern& RichLabelManager::colorReg = *new RichPattern(R"(\[#C[0-9]{1,3}\])");
const RichPattern& RichLabelManager::colorEndReg = *new RichPattern(R"(\[#CEND\])");
// Group 1 keeps the closing parenthesis: "[#LINK(a)]x[#LEND]" gives "a)" and "x". Both groups are
// greedy, so over a line with two links a single match runs from the first opening tag to the last
// end tag.
const RichPattern& RichLabelManager::linkReg = *new RichPattern(R"(\[#LINK\((.+\))\](.*)\[#LEND\])");
const RichPattern& RichLabelManager::linkStarReg = *new RichPattern(R"(\[#LINK\])");
const RichPattern& RichLabelManager::linkEndReg = *new RichPattern(R"(\[#LEND\])");
const RichPattern& RichLabelManager::emojReg = *new RichPattern(R"(\<sprite=\s{0,2}[0-9]+\s{0,2}\>)");
// Matches digits between outward-facing brackets, such as "]12#[".
const RichPattern& RichLabelManager::arabEmojReg = *new RichPattern(R"(\]\s{0,2}[0-9]+\s{0,2}#\[)");
const RichPattern& RichLabelManager::brReg = *new RichPattern(R"(\[#BR\])");
const RichPattern& RichLabelManager::nReg = *new RichPattern(R"(\n)");
const RichPattern& RichLabelManager::sharpReg = *new RichPattern("\\s*＃\\s*");
const RichPattern& RichLabelManager::widgetCodeReg = *new RichPattern(widgetCodes);

std::unordered_map<std::string, std::string> RichLabelManager::_cacheFormat;

RichLabelManager& RichLabelManager::instance() {
    static const Engine::Ref<RichLabelManager> manager = Engine::MakeRef<RichLabelManager>();
    return *manager;
}

// Returns the one shared label, set up for this font, size and style. The next call changes it
// again, so callers must read their result before anything else measures. The label is rebuilt
// when its object is gone or has lost the component.
WidgetLabel* RichLabelManager::MeasuringLabel(Engine::Font* font, std::int32_t fontSize, std::int32_t fontStyle) {
    Engine::SceneObject* object = labelObj.get();
    WidgetLabel* label = object ? object->GetComponent<WidgetLabel>() : nullptr;
    if (!label) {
        if (object) Engine::SceneObject::DestroyImmediate(object);
        Engine::Ref<Engine::SceneObject> made = Engine::SceneObject::Create("RichLabelManager-GetTextWidth");
        Engine::SceneObject* parent = nullptr;
        // The pool layer is used once the UI exists; before that the root is looked up by name.
        // With neither, the label stays without a parent.
        if (LayerManager::instance().UI.get())
            parent = LayerManager::instance().LAYER_POOL.get();
        else
            parent = Engine::SceneObject::Find("UI Root");
        if (parent) made->transform().SetParent(&parent->transform(), false);
        if (parent) made->SetLayer(parent->layer());
        label = made->AddComponent<WidgetLabel>();
        // The label must size itself to its text, because `GetTextWidth` reads the widget's width
        // as the width of the text.
        label->SetOverflowMethod(WidgetLabel::Overflow::ResizeFreely);
        made->transform().SetLocalScale({1, 1, 1});
        made->transform().SetLocalPosition({5000, 5000, 0});
        labelObj = made.get();
    }
    if (font) label->SetTrueTypeFont(font);
    label->SetFontSize(fontSize);
    // Set on every call: a width asked in another style must not be measured in the first one.
    label->SetFontStyle(static_cast<Engine::FontStyle>(fontStyle));
    return label;
}

std::int32_t RichLabelManager::GetTextWidth(std::string_view value, std::int32_t fontSize, Engine::Font* uiFont,
                                            std::int32_t fontStyle) {
    WidgetLabel* label = MeasuringLabel(uiFont, fontSize, fontStyle);
    // Passing through UTF-16 turns broken sequences into U+FFFD.
    label->SetText(U8(U16(value)));
    return label->width();
}

// Gives positions for a whole text at once, so that `RunWidth` can take the width of a run from
// two of them instead of measuring each run with the label.
std::vector<float> RichLabelManager::CharacterPositions(std::u16string_view text, std::int32_t fontSize,
                                                        Engine::Font* uiFont, std::int32_t fontStyle) {
    // A bracket may open a formatting code, so such text gets an empty result and the caller has
    // to measure it another way.
    if (text.find(u'[') != std::u16string_view::npos) return {};
    WidgetLabel* label = MeasuringLabel(uiFont, fontSize, fontStyle);
    Engine::Font* font = label->trueTypeFont() ? label->trueTypeFont() : &WidgetText::defaultFont();
    const Engine::TextLayout layout(Engine::Ref<Engine::GlyphAtlas>(&WidgetText::atlas()),
                                    Engine::Ref<Engine::Font>(font), fontSize,
                                    static_cast<Engine::FontStyle>(fontStyle));
    return layout.CharacterPositions(U8(text));
}

// From 10.25 to 32.5 the difference is 22.25, which gives 23 unless the smallest widget size is
// larger.
std::int32_t RichLabelManager::RunWidth(float from, float to) {
    // As a label that sizes itself to its text: whole pixels, and never below a widget's smallest size.
    return std::max(WidgetElement::minSize, int(std::ceil(to - from)));
}

// Text and width together form the key, since wrapping depends on both: "hi" at 100 is stored
// under "hi_100".
void RichLabelManager::AddStringToCache(std::string_view text, const Engine::Ref<Engine::Hashtable>& map,
                                        std::int32_t textWidth) {
    AddToCache(fmt::format("{}_{}", text, textWidth), map);
}

Engine::Ref<Engine::Hashtable> RichLabelManager::GetStringMapFromCache(std::string_view text,
                                                                       std::int32_t textWidth) const {
    return GetFromCache(fmt::format("{}_{}", text, textWidth));
}

void RichLabelManager::AddToCache(std::string key, const Engine::Ref<Engine::Hashtable>& map) {
    // The size is tested before inserting, so the cache may reach `cacheBound` + 1 entries. After
    // that nothing is stored, not even a new value for a known key, until `ClearAllCache` runs.
    if (_cacheValueMap.size() <= std::size_t(cacheBound)) _cacheValueMap[std::move(key)] = map;
}

Engine::Ref<Engine::Hashtable> RichLabelManager::GetFromCache(const std::string& key) const {
    auto found = _cacheValueMap.find(key);
    return found == _cacheValueMap.end() ? nullptr : found->second;
}

// Substitutions that are native or still alive survive this; only dead script ones go. Link
// handlers are all dropped and must be registered again.
void RichLabelManager::ClearAll() {
    _linkMap.clear();
    ClearAllCache();
    ForgetDeadSubstitutions();
}

void RichLabelManager::ClearAllCache() {
    _cacheValueMap.clear();
    _cacheFormat.clear();
}

// The first live handler for a key wins and later ones are ignored without notice. A null or dead
// one is replaced.
void RichLabelManager::RegisterLinkKeyHandler(const std::string& key,
                                              const Engine::Ref<Engine::ScriptReference>& luaFun) {
    auto found = _linkMap.find(key);
    if (found != _linkMap.end() && found->second && found->second->alive()) return;
    _linkMap[key] = luaFun;
}

// A click on a key without a handler does nothing. The handler receives key, data, clicked object
// and extra information, in that order.
void RichLabelManager::SendLinkKeyHandler(const std::string& key, const std::string& dataObj,
                                          Engine::SceneObject* labelObj, const Engine::Value& addInfo) {
    auto found = _linkMap.find(key);
    if (found == _linkMap.end() || !found->second) return;
    Engine::Ref<Engine::ScriptReference> handler = found->second;  // The handler may clear the map.
    const Engine::Value args[] = {Engine::Value(key), Engine::Value(dataObj), Engine::Value(labelObj), addInfo};
    handler->Call(args);
}

void RichLabelManager::ForgetDeadSubstitutions() {
    // Keys are gathered first and erased afterwards, so the map isn't changed while it is being
    // walked.
    std::vector<std::string> dead;
    for (const auto& [key, func] : _valuesMap)
        if (func.script() && !func.script()->alive()) dead.push_back(key);
    for (const std::string& key : dead) _valuesMap.Erase(key);
}

// Drops script functions whether alive or not; native ones, which have no script, stay.
void RichLabelManager::ForgetScriptSubstitutions() {
    std::vector<std::string> scripts;
    for (const auto& [key, func] : _valuesMap)
        if (func.script()) scripts.push_back(key);
    for (const std::string& key : scripts) _valuesMap.Erase(key);
}

void RichLabelManager::RegisterTransKeyValues(const std::string& key, TransFunction func) {
    // Clearing dead entries first lets a reloaded script register its keys again; otherwise they
    // would count as duplicates.
    ForgetDeadSubstitutions();
    if (_valuesMap.contains(key)) {
        LogManager::instance().LogNormal(Engine::Value("RichLabelManager,添加聊天替换语法关键词重复了"));
        return;
    }
    _valuesMap.Set(key, std::move(func));
}

// Runs each key over the result of the keys before it, so text produced by one function can still
// be expanded by a later key, but not by an earlier one.
std::string RichLabelManager::TransString(std::string value, const Engine::Value& info) {
    ForgetDeadSubstitutions();
    // A function may register keys while it runs: walk a snapshot.
    std::vector<std::pair<std::string, TransFunction>> entries(_valuesMap.begin(), _valuesMap.end());
    for (const auto& [key, func] : entries) {
        if (key.empty()) continue;
        // A round calls the function once and replaces every occurrence with that result. Another
        // round is needed only when the result contains the key itself; the bound stops a function
        // that keeps returning its own key, which then remains in the text.
        for (int i = 0; i < substitutionBound; ++i) {
            if (value.find(key) == std::string::npos) break;
            const std::string with = func ? func(key, info) : std::string("undefind");
            ReplaceAll(value, key, with);
        }
    }
    return value;
}

// Turns a tag such as "[#C12]" into "#C12", looks that up in the script's colour data and returns
// the colour without '#'. No query table, no result, or a missing or empty colour gives "FFFFFF";
// a result that is not a table throws.
std::string RichLabelManager::GetColorById(std::string_view id) const {
    std::string tag(id);
    std::erase(tag, '[');
    std::erase(tag, ']');
    std::string color = "#FFFFFF";
    if (LuaManager::TableRef query = LuaManager::CreatLuaTable()) {
        query->Set(Engine::Value("colorType"), Engine::Value(tag));
        const Engine::Value args[] = {Engine::Value("ChatColor"), Engine::Value(query)};
        const Engine::Value result =
            GameGlobalData::instance().callLuaFun("BaseDataManager", "getSingleBaseDataByAttr", args);
        if (result.kind() == Engine::ValueKind::LuaTable) {
            const Engine::Value member = result.Script().Get(Engine::Value("color"));
            if (!member.IsNone()) {
                std::string text = LogManager::TextOf(member);
                if (!text.empty()) color = std::move(text);
            }
        } else if (!result.IsNone()) {
            throw Engine::Error("the colour data of {} is not a table", tag);
        }
    }
    std::erase(color, '#');
    return color;
}

// Gives six upper-case hex digits and leaves alpha out. A channel of 0.5 is 127.5, which rounds to
// 128 and gives "80"; 1.2 is 306, clamped to "FF".
std::string RichLabelManager::ColorToColorString(const Engine::Color& color) {
    auto channel = [](float c) {
        const long v = std::lrint(double(c) * 255.0);  // Half to even under the default rounding mode.
        return int(std::clamp<long>(v, 0, 255));
    };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

// Rewrites the label's own text into widget codes. With a black base colour and a table colour of
// "#FF0000", "[#C1]hi[#CEND]" becomes "[000000][FF0000]hi[-][-]". The result is wrapped in the
// base colour each time, so a second call adds another pair.
void RichLabelManager::ForMatColor(Engine::SceneObject* labelObject) const {
    if (!labelObject) return;
    WidgetLabel* label = labelObject->GetComponent<WidgetLabel>();
    if (!label) return;
    // The base colour belongs to the label's extension; a bare label has none and is left as it is.
    const ExtendLabel* extend = labelObject->GetComponent<ExtendLabel>();
    if (!extend) return;
    const Engine::Color defaultColor = extend->defaultColor();
    std::u16string text = U16(label->text());
    RichPattern::Match m;
    std::size_t from = 0;
    while (colorReg.Find(text, m, from)) {
        const std::u16string tag = text.substr(m.start, m.end - m.start);
        const std::u16string with = u"[" + U16(GetColorById(U8(tag))) + u"]";
        // Replaces all copies of the tag at once, so each distinct colour is looked up a single
        // time.
        ReplaceAll(text, tag, with);
        from = m.start + with.size();
    }
    ReplaceAll(text, u"[#CEND]", u"[-]");
    ReplaceAll(text, u"[#BR]", u"\n");
    label->SetText("[" + ColorToColorString(defaultColor) + "]" + U8(text) + "[-]");
}

// Strips widget codes and keeps the text between them: "[b]hi[/b]" becomes "hi".
std::string RichLabelManager::FormatWidgetCode(std::string_view value) {
    std::u16string text = U16(value);
    RichPattern::Match m;
    std::size_t from = 0;
    while (widgetCodeReg.Find(text, m, from)) {
        const std::u16string code = text.substr(m.start, m.end - m.start);
        ReplaceAll(text, code, u"");
        from = m.start;  // What follows moved up to where the code was.
    }
    return U8(text);
}

// Strips colour tags and remembers the result under the original text. "[＃C12]red[#CEND]" first
// becomes "[#C12]red[#CEND]", then "red[#CEND]", then "red".
std::string RichLabelManager::FormatColorCode(const std::string& oriValue) {
    if (auto found = _cacheFormat.find(oriValue); found != _cacheFormat.end()) return found->second;
    // Must come before the stripping, since the colour patterns know only the plain '#'. It also
    // removes white space around a full-width sign anywhere in the text.
    std::u16string text = sharpReg.Replace(U16(oriValue), u"#");
    for (const RichPattern* pattern : {&colorReg, &colorEndReg}) {
        RichPattern::Match m;
        std::size_t from = 0;
        // Each step removes all copies of one tag, so the bound limits distinct tags per pattern,
        // not occurrences. Tags beyond it stay in the text.
        for (int i = 0; i < colorStripBound && pattern->Find(text, m, from); ++i) {
            ReplaceAll(text, text.substr(m.start, m.end - m.start), u"");
            from = m.start;
        }
    }
    std::string result = U8(text);
    _cacheFormat.emplace(oriValue, result);
    return result;
}

}  // namespace GameFrameWork
