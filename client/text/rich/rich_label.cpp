/*
 * Lays out a text with colour, link, emoji and line break tags and shows it on pooled label and
 * sprite objects. SetText hands the text to FortMatText, which takes a finished line table from
 * the manager's cache or builds one: GetPartVOList cuts the text into parts, DoBrHandler splits
 * those at breaks, and CalStrLen fills the rows. Place then turns the table into pieces on screen.
 * `row` and `tempLen` carry the position from one part to the next, so parts must be measured in
 * order. Width, font and sizes are read during SetText and have to be set before it.
 */
#include "client/text/rich/rich_label.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <nlohmann/json.hpp>

#include "client/core/log/log_manager.h"
#include "client/text/rich/rich_label_manager.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/text16.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

using Part = Engine::Ref<Engine::Object>;

std::u16string U16(std::string_view text) { return Engine::Text16::ToUtf16(text); }
std::string U8(std::u16string_view text) { return Engine::Text16::ToUtf8(text); }

// Idle pieces above these counts are also deactivated.
constexpr std::size_t activeIdleLabels = 6, activeIdleIcons = 4;

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }
// A lone surrogate half counts as one character, so the loops that step by this always move on.
std::size_t UnitsAt(std::u16string_view text, std::size_t at) {
    return at + 1 < text.size() && IsHigh(text[at]) && IsLow(text[at + 1]) ? 2 : 1;
}

// Reversed by characters, so surrogate pairs stay whole.
std::u16string Reversed(std::u16string_view text) {
    std::u16string out(text.size(), u'\0');
    // Filled from the back: of "a", "b" and a surrogate pair, "a" goes to index 3, "b" to 2 and
    // the pair to 0 and 1.
    std::size_t write = text.size();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = UnitsAt(text, at);
        write -= n;
        std::copy_n(text.data() + at, n, out.data() + write);
        at += n;
    }
    return out;
}

void RemoveAll(std::u16string& text, std::u16string_view what) {
    // An empty search text is found everywhere and erases nothing, so the loop would never end.
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

bool IsArabic(std::u16string_view text) {
    // One character of the basic Arabic block is enough. Presentation forms lie outside it, so a
    // text already converted to them is laid out from left to right.
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x0600 && c <= 0x06FF; });
}

// Scripts written with spaces between words wrap after a blank; Chinese, Japanese and Thai wrap anywhere.
bool WrapsAtBlanks(std::u16string_view run) {
    // The run must not be empty. A Chinese character at any place in it lets it break anywhere;
    // otherwise the first unit decides. Surrogates are above 0x3000, so a run that starts with a
    // pair wraps anywhere too.
    const char16_t first = run.front();
    if (first >= 0x3000 || (first >= 0x0DFA && first <= 0x0E7F)) return false;
    return std::none_of(run.begin(), run.end(), [](char16_t c) { return c >= 0x4E00 && c <= 0x9FBB; });
}

// Copies the whole part, so colour, link id and source stay with it, then replaces content and
// line mark. T must be the part's real type, as the cast is not checked.
template <class T>
Engine::Ref<T> Copy(const Engine::Object& of, std::u16string_view content, bool newLine) {
    auto made = Engine::MakeRef<T>(static_cast<const T&>(of));
    made->content = U8(content);
    made->isNewLine = newLine;
    return made;
}

// What is not a link is cast unchecked, so a third kind of part would need a branch both here and
// in StartsLine.
std::string ContentOf(const Engine::Object& part) {
    if (auto* link = dynamic_cast<const RichLinkTextVO*>(&part)) return link->content;
    return static_cast<const RichColorTextVO&>(part).content;
}
bool StartsLine(const Engine::Object& part) {
    if (auto* link = dynamic_cast<const RichLinkTextVO*>(&part)) return link->isNewLine;
    return static_cast<const RichColorTextVO&>(part).isNewLine;
}

}  // namespace

// ---- Pieces.

WidgetBoxCollider* LabelObject::GetBoxCollider() {
    // Tries the remembered collider, then one already on the object, and adds one only if both are
    // missing. It is enabled each time because HideBoxCollider switches it off when the piece goes
    // back to the pool. A piece whose object is gone gives null.
    WidgetBoxCollider* box = _boxCollider.get();
    if (!box && sceneObject.get()) {
        box = sceneObject->GetComponent<WidgetBoxCollider>();
        if (!box) box = sceneObject->AddComponent<WidgetBoxCollider>();
        _boxCollider = box;
    }
    if (box) box->SetEnabled(true);
    return box;
}

void LabelObject::HideBoxCollider() {
    if (WidgetBoxCollider* box = _boxCollider.get()) box->SetEnabled(false);
}

void LabelObject::RealSetActive(bool active) {
    if (Engine::SceneObject* object = sceneObject.get()) object->SetActive(active);
}

WidgetBoxCollider* SpriteObject::GetBoxCollider() {
    WidgetBoxCollider* box = _boxCollider.get();
    if (!box && sceneObject.get()) {
        box = sceneObject->AddComponent<WidgetBoxCollider>();
        _boxCollider = box;
    }
    return box;
}

void SpriteObject::RealSetActive(bool active) {
    if (Engine::SceneObject* object = sceneObject.get()) object->SetActive(active);
}

// ---- The label.

void RichLabel::OnCreate() {
    WidgetElement::OnCreate();
    // A width of zero or less would put nearly every character on a line of its own.
    if (curWidth <= 0) curWidth = 100;
    // Where the object stands is the text's top left: the pivot changes without moving the transform.
    _pivot = WidgetPivot::TopLeft;
    MarkAsChanged();
}

void RichLabel::OnDestroy() {
    WidgetElement::OnDestroy();
    // The info may hold a script value; it is let go here even if something still refers to the
    // destroyed label.
    _addInfo = Engine::Value();
}

void RichLabel::SetText(const std::optional<std::string>& value, const Engine::Value& addInfo) {
    std::string text;
    if (!value)
        Engine::Console::LogWarning("RichLabel.SetText(string value) value 不能为null 引发异常");
    else
        text = U8(U16(*value));  // Broken UTF-8 reads as U+FFFD.
    // The info is stored before the layout because Place reads it for link clicks and run texts. A
    // null text goes on as an empty one, which takes the old pieces off the screen.
    _text = text;
    _addInfo = addInfo;
    // The layout gets an empty info, as its result goes into the cache under a key that does not
    // contain the info.
    FortMatText(text, Engine::Value());
}

RichLineVO& RichLabel::Line(std::int32_t number) {
    // Rows are made on first use and held by the table, so the reference is good as long as the
    // table keeps the line.
    const Engine::Value key(number);
    Engine::Value line;
    if (!lineMap->TryGetValue(key, line) || !line.AsObject()) {
        line = Engine::Value(Engine::MakeRef<RichLineVO>());
        lineMap->Set(key, line);
    }
    return static_cast<RichLineVO&>(*line.AsObject());
}

void RichLabel::FortMatText(const std::string& value, const Engine::Value& info) {
    RichLabelManager& manager = RichLabelManager::instance();
    tempLen = row = _lastLineWidth = 0;
    const std::u16string text16 = U16(value);
    // Judged on the text as given, before TransString has changed it.
    isArab = !text16.empty() && IsArabic(text16);
    _rtl = WidgetLabel::IsTrans && isArab;
    // Equal texts share a layout only when they also print alike.
    const std::string key =
        fmt::format("{}_{}_{}_{}_{}_{}", value, curWidth, uiFont ? uiFont->name() : "",
                    uiFont ? static_cast<const void*>(uiFont.get()) : nullptr, fontSize, _rtl ? "rtl" : "ltr");
    if (Engine::Ref<Engine::Hashtable> cached = manager.GetFromCache(key)) {
        lineMap = cached;
    } else {
        std::u16string text =
            U16(RichLabelManager::FormatWidgetCode(U8(RichLabelManager::sharpReg.Replace(text16, u"#"))));
        // A new table rather than an emptied one, because the old one may be in the cache for the
        // previous text.
        lineMap = Engine::MakeRef<Engine::Hashtable>();
        // Done before the cutting, so tags in what TransString gives back are parsed like the
        // others.
        text = U16(manager.TransString(U8(text), info));
        const std::vector<Part> parts = DoBrHandler(GetPartVOList(text));
        for (const Part& part : parts) {
            // An empty part can start a line as well: "ab[#BR]cd" arrives as "ab", an empty
            // starting part and "cd", which gives row 0 with "ab" and row 1 with "cd".
            if (StartsLine(*part)) ++row, tempLen = 0;
            CalStrLen(U16(ContentOf(*part)), part);
        }
        // Stored only when complete, so an exception on the way leaves no half-built table in the
        // cache.
        manager.AddToCache(key, lineMap);
    }
    // A hash table promises no order, so the row numbers are sorted before the lines are placed
    // from top to bottom.
    std::vector<std::int32_t> rows;
    for (std::int32_t i = 0; i < lineMap->Count(); ++i) rows.push_back(lineMap->EntryAt(i).first.AsInt32());
    std::sort(rows.begin(), rows.end());
    Place(rows);
}

std::vector<Part> RichLabel::GetPartVOList(const std::u16string& text) const {
    // Colour runs: the text before a colour tag, then from the tag to the next end (or to the end of the text).
    std::vector<std::u16string> runs;
    // Each turn takes one coloured run off the front: "a", tag, "b", end, "c" gives "a", the tag
    // with "b", and "c". The end tag is dropped, while the colour tag stays in its run for the
    // loop below.
    std::u16string_view rest = text;
    while (!rest.empty()) {
        RichPattern::Match m;
        if (RichLabelManager::colorReg.Find(rest, m)) {
            if (m.start > 0) runs.emplace_back(rest.substr(0, m.start));
            rest = rest.substr(m.start);
        }
        if (RichLabelManager::colorEndReg.Find(rest, m)) {
            runs.emplace_back(rest.substr(0, m.start));
            rest = rest.substr(m.end);
        } else {
            runs.emplace_back(rest);
            rest = {};
        }
    }
    // Pieces are placed from left to right, so the run that is read last has to come first.
    if (_rtl && runs.size() > 1) std::reverse(runs.begin(), runs.end());

    std::vector<Part> parts;
    for (std::u16string& run : runs) {
        std::u16string color;
        RichPattern::Match m;
        if (RichLabelManager::colorReg.Find(run, m)) {
            color = run.substr(m.start, m.end - m.start);
            // Removed before the link search, so the positions found there fit the run as it now
            // stands.
            RemoveAll(run, color);
        }
        // This can make an empty part, for instance before a link at the very start of a run;
        // DoBrHandler drops those.
        auto plain = [&](std::u16string_view content) {
            auto part = Engine::MakeRef<RichColorTextVO>();
            part->content = U8(content);
            part->color = U8(color);
            parts.push_back(part);
        };
        if (!RichLabelManager::linkReg.Find(run, m)) {
            plain(run);
            continue;
        }
        // One link per run: what follows its first end is plain text again.
        plain(std::u16string_view(run).substr(0, m.start));
        auto link = Engine::MakeRef<RichLinkTextVO>();
        // Group 0 is the link id and group 1 the text to show; the whole match is kept as the
        // source.
        link->source = U8(std::u16string_view(run).substr(m.start, m.end - m.start));
        link->linkId = U8(std::u16string_view(run).substr(m.groups[0].first, m.groups[0].second - m.groups[0].first));
        link->content = U8(std::u16string_view(run).substr(m.groups[1].first, m.groups[1].second - m.groups[1].first));
        link->color = U8(color);
        parts.push_back(link);
        // The 7 below is the length of "[#LEND]"; a link that closes the run adds no further part.
        const std::size_t end = run.find(u"[#LEND]", m.start);
        if (end != std::u16string::npos && end + 7 < run.size()) plain(std::u16string_view(run).substr(end + 7));
    }
    return parts;
}

std::vector<Part> RichLabel::DoBrHandler(const std::vector<Part>& parts) const {
    std::vector<Part> out;
    for (const Part& part : parts) {
        auto emit = [&](std::u16string_view content, bool newLine) {
            if (dynamic_cast<const RichLinkTextVO*>(part.get()))
                out.push_back(Copy<RichLinkTextVO>(*part, content, newLine));
            else
                out.push_back(Copy<RichColorTextVO>(*part, content, newLine));
        };
        std::u16string content = U16(ContentOf(*part));
        std::u16string_view rest = content;
        for (;;) {
            // The earliest break of either kind.
            const std::size_t tag = rest.find(u"[#BR]"), newline = rest.find(u'\n');
            // `npos` is the largest value, so the smaller of the two is the nearer break even when
            // one kind is missing.
            const std::size_t cut = std::min(tag, newline);
            if (cut == std::u16string_view::npos) break;
            if (cut == 0) {
                // A break at the front, 5 units for the tag or 1 for the newline, becomes an empty
                // part that starts a line. A break further in first gives the text before it and
                // comes here on the next turn. Two newlines between "a" and "b" make two empty
                // parts, so one line stays blank.
                rest.remove_prefix(cut == tag ? 5 : 1);
                emit({}, true);
            } else {
                emit(rest.substr(0, cut), false);
                rest.remove_prefix(cut);
            }
        }
        if (!rest.empty()) emit(rest, false);
    }
    return out;
}

void RichLabel::CalStrLen(const std::u16string& source, const Part& part) {
    RichLabelManager& manager = RichLabelManager::instance();
    // Right to left, `str` is the part as printed from the left, while `source` stays as written.
    // Both have the same length, which the mirrored positions below depend on.
    const std::u16string str = _rtl ? Reversed(source) : source;
    const RichPattern& emojiPattern = _rtl ? RichLabelManager::arabEmojReg : RichLabelManager::emojReg;

    struct Emoji {
        std::size_t start, end;
        Engine::Ref<RichEDataVO> data;
    };
    std::vector<Emoji> emoji;
    RichPattern::Match m;
    // Tags past `maxEmojiPerPart` are not collected and stay in the run as text.
    for (std::size_t from = 0; emoji.size() < std::size_t(maxEmojiPerPart) && emojiPattern.Find(str, m, from);
         from = m.end) {
        std::u16string tag = str.substr(m.start, m.end - m.start);
        std::u16string digits;
        for (char16_t c : tag)
            if (c >= u'0' && c <= u'9') digits += c;
        // Tag and digits were read backwards from the reversed text: "21" becomes "12" again
        // before `Init` gets it.
        if (_rtl) tag = Reversed(tag), digits = Reversed(digits);
        auto data = Engine::MakeRef<RichEDataVO>();
        data->index = std::int32_t(m.start);
        data->name = U8(tag);
        data->Init(U8(digits));
        emoji.push_back({m.start, m.end, data});
    }

    // Asking for the row creates it, so an empty part still leaves its line in the table and shows
    // as a blank line.
    Engine::Ref<RichLineVO> line(&Line(row));
    // True when emoji cover the part without a gap: the first at 0, the last up to the end, each
    // beginning where the one before it ends. They then count with their natural size, unless
    // `iconHeight` sets one.
    bool allEmoji = !emoji.empty() && emoji.front().start == 0 && emoji.back().end == str.size();
    for (std::size_t i = 1; allEmoji && i < emoji.size(); ++i) allEmoji = emoji[i].start == emoji[i - 1].end;
    const std::int32_t emojiWidth = iconHeight > 0 ? iconHeight
                                    : allEmoji     ? RichEDataVO::naturalSize
                                                   : fontSize + FIX_EMOJI_OFFSET_H;
    // `tempLen` is left to the caller because it differs: zero before text, the emoji's width when
    // an emoji wraps.
    auto closeLine = [&] {
        ++row;
        line = Engine::Ref<RichLineVO>(&Line(row));
    };

    // Widths come from the character positions of the whole part where that is exact, else from the measuring
    // label, run by run.
    const std::vector<float> positions = manager.CharacterPositions(source, fontSize, uiFont.get(), fontStyle);
    auto shown = [&](std::size_t from, std::size_t to) {
        const std::u16string_view piece = std::u16string_view(str).substr(from, to - from);
        return _rtl ? Reversed(piece) : std::u16string(piece);
    };
    // With `trailing`, the run's trailing blanks count too: what follows on the same line starts after them.
    auto measure = [&](std::size_t from, std::size_t to, bool trailing = false) -> std::int32_t {
        // There is one position per unit and one for the end; any other count means that no exact
        // positions exist. In a right-to-left part of 10 units, the printed run from 2 to 5 lies
        // at 5 to 8 as written.
        if (positions.size() == str.size() + 1) {
            // Right to left, the run's characters sit at the mirrored place of the part as written.
            std::size_t begin = _rtl ? str.size() - to : from, end = _rtl ? str.size() - from : to;
            // A printed line does not count its trailing blanks.
            while (!trailing && end > begin && u_isUWhiteSpace(UChar32(source[end - 1]))) --end;
            return RichLabelManager::RunWidth(positions[begin], positions[end]);
        }
        return manager.GetTextWidth(U8(shown(from, to)), fontSize, uiFont.get(), fontStyle);
    };

    // The text run being built for the line. Its width is not yet in `tempLen`, so the emoji
    // branch has to add the two.
    Engine::Ref<RichStringVO> pending;
    auto addPending = [&] {
        if (!pending) return;
        // `endIndex` is where the last character begins; its full length is added so that a
        // surrogate pair is not cut.
        const std::size_t start = std::size_t(pending->startIndex), end = std::size_t(pending->endIndex);
        pending->str = U8(shown(start, end + UnitsAt(str, end)));
        line->list->Add(Engine::Value(pending));
    };
    // `a` is where the current run starts, `n` the character being tried. Each turn takes one
    // emoji, adds one character, or closes the line and tries again.
    std::size_t a = 0, nextEmoji = 0;
    for (std::size_t n = 0; n < str.size();) {
        if (nextEmoji < emoji.size() && emoji[nextEmoji].start == n) {
            RichEDataVO& data = *emoji[nextEmoji].data;
            // With `curWidth` 100 and an emoji 24 wide, a run of 70 from the line's start puts the
            // emoji at 70 and `tempLen` at 94. After a run of 80 it would end at 104, so it opens
            // the next line at 0.
            const std::int32_t pendingWidth = pending ? pending->width : 0;
            addPending();
            // An emoji wider than the whole line stays on the line it finds empty.
            if (tempLen + pendingWidth + emojiWidth > curWidth && (tempLen + pendingWidth > 0)) {
                closeLine();
                data.startX = 0;
                tempLen = emojiWidth;
            } else {
                data.startX = tempLen + pendingWidth;
                tempLen += pendingWidth + emojiWidth;
            }
            line->list->Add(Engine::Value(emoji[nextEmoji].data));
            pending = nullptr;
            n = a = emoji[nextEmoji].end;
            ++nextEmoji;
            continue;
        }
        const std::size_t units = UnitsAt(str, n);
        // The whole run up to this character is measured, not added up, so the width kept is the
        // one it prints with. With exact positions a trailing blank adds nothing and cannot push
        // the run over the edge. An empty line takes the character in any case, or the loop would
        // close lines for ever.
        const std::int32_t width = measure(a, n + units);
        // A character wider than the whole line is placed on the line it finds empty.
        if (tempLen + width > curWidth && !(tempLen == 0 && !pending)) {
            const std::u16string_view run = std::u16string_view(str).substr(a, n + units - a);
            const std::size_t blank = run.find_last_of(u' ');
            if (WrapsAtBlanks(run) && blank == std::u16string_view::npos && a == 0 && tempLen > 0) {
                // The part's first word does not fit after what the line holds: it goes whole to the next line
                // rather than in two halves.
                pending = nullptr;
                // Going back to 0 repeats nothing: while `a` is 0, no text of this part is stored
                // and no emoji passed, so `nextEmoji` is 0 too. With `tempLen` at 0 this branch
                // cannot be taken again for the part's first word.
                tempLen = 0;
                closeLine();
                n = 0;
                continue;
            }
            if (WrapsAtBlanks(run) && blank != std::u16string_view::npos) {
                // The line ends with its last blank: when "hello big world" overflows at the "r",
                // the run ends at index 9 and the next begins at 10, so "wo" is measured again.
                // Without a pending run the blank itself did not fit, and it is dropped.
                if (pending) {
                    pending->width = measure(a, a + blank + 1);
                    pending->endIndex = std::int32_t(a + blank);
                }
                n = a = a + blank + 1;
            } else {
                a = n;  // Character n starts the next run.
            }
            addPending();
            pending = nullptr;
            tempLen = 0;
            closeLine();
            continue;
        }
        // Made only once a character is sure to go on this line, so no empty run is stored.
        // `otherInfo` keeps the part, by which Place tells a link from plain text.
        if (!pending) {
            pending = Engine::MakeRef<RichStringVO>();
            pending->startIndex = std::int32_t(a);
            pending->otherInfo = Engine::Value(part);
            pending->startX = tempLen;
            pending->height = fontSize;
        }
        pending->endIndex = std::int32_t(n);
        pending->width = width;
        n += units;
    }
    addPending();
    // The next part continues behind this width on the same row. After a closing emoji there is no
    // pending run and `tempLen` is already right.
    if (pending) tempLen += measure(std::size_t(pending->startIndex), str.size(), true);
}

void RichLabel::Place(const std::vector<std::int32_t>& rows) {
    // All pieces go back before any is taken, so the new text can use those of the last one.
    for (Engine::Ref<SpriteObject>& piece : _useIconList) ReturnSprite(std::move(piece));
    _useIconList.clear();
    for (Engine::Ref<LabelObject>& piece : _useLabelList) ReturnLabel(std::move(piece));
    _useLabelList.clear();

    std::size_t shown = rows.size();
    // -1 means no limit; 0 and the other negative numbers show no line at all.
    if (maxLine != -1 && std::size_t(std::max(maxLine, 0)) < shown) shown = std::size_t(std::max(maxLine, 0));
    std::vector<Engine::Ref<RichLineVO>> lines;
    for (std::size_t i = 0; i < shown; ++i)
        lines.emplace_back(static_cast<RichLineVO*>(lineMap->Get(Engine::Value(rows[i])).AsObject()));

    // One text run in the shown lines is enough to make all their emoji squares that follow the
    // font size; without text, emoji keep the size of their resource.
    fixEmoj = false;
    for (const auto& line : lines)
        for (std::int32_t i = 0; i < line->list->Count() && !fixEmoj; ++i)
            fixEmoj = dynamic_cast<RichStringVO*>(line->list->Get(i).AsObject()) != nullptr;

    std::int32_t y = 0, layoutWidth = 0, height = 0;
    // Without an info value no link gets a collider, so none can be clicked.
    const bool clickable = !_addInfo.IsNone();
    for (std::size_t l = 0; l < lines.size(); ++l) {
        RichLineVO& line = *lines[l];
        std::int32_t lineHeight = fontSize;
        if (fixEmoj) {
            lineHeight = fontSize + FIX_EMOJI_OFFSET_H;
        } else {
            for (std::int32_t i = 0; i < line.list->Count(); ++i)
                if (auto* data = dynamic_cast<RichEDataVO*>(line.list->Get(i).AsObject()))
                    lineHeight = std::max(lineHeight, data->height);
        }
        for (std::int32_t i = 0; i < line.list->Count(); ++i) {
            Engine::Object* item = line.list->Get(i).AsObject();
            std::int32_t right = 0;
            if (auto* data = dynamic_cast<RichEDataVO*>(item)) {
                Engine::Ref<SpriteObject> piece = TakeSprite();
                WidgetSprite* sprite = piece->widgetSprite.get();
                sprite->SetAtlas(uiAtlas.get());
                sprite->SetSpriteName(data->spriteName);
                data->width = data->height = fixEmoj ? fontSize + FIX_EMOJI_OFFSET_H : data->resWidth;
                if (!fixEmoj) data->height = data->resHeight;
                // From 1 upward `iconHeight` replaces both width and height, so such icons are
                // square.
                const std::int32_t w = iconHeight < 1 ? data->width : iconHeight;
                const std::int32_t h = iconHeight < 1 ? data->height : iconHeight;
                sprite->SetDimensions(w, h);
                piece->sceneObject->transform().SetLocalPosition({float(data->startX), float(y + h - lineHeight), 0});
                right = data->startX + w;
                _useIconList.push_back(std::move(piece));
            } else if (auto* str = dynamic_cast<RichStringVO*>(item)) {
                Engine::Ref<LabelObject> piece = TakeLabel();
                WidgetLabel* label = piece->widgetLabel.get();
                label->SetFontSize(fontSize);
                label->SetFontStyle(static_cast<Engine::FontStyle>(fontStyle));
                label->SetDimensions(str->width, str->height);
                label->SetDepth(labelWidget);
                label->SetText(str->GetStringInfo(textColor, _addInfo));
                // Text rests on the line's bottom; under square icons it keeps the same place.
                piece->sceneObject->transform().SetLocalPosition(
                    {float(str->startX), float(y - lineHeight + fontSize), 0});
                if (clickable && dynamic_cast<RichLinkTextVO*>(str->otherInfo.AsObject())) {
                    WidgetBoxCollider* box = piece->GetBoxCollider();
                    // The pivot is the top left corner, so the middle lies to the right and below:
                    // a label of 50 by 20 gets its centre at (25, -10).
                    const int w = label->width(), h = label->height();
                    box->size = {float(w), float(h), 1};
                    box->center = {float(w / 2), float(-(h / 2)), 0};
                    // A piece later used for plain text keeps this handler, but its collider is
                    // off by then.
                    WidgetEventListener::Get(piece->sceneObject.get())->onClick =
                        WidgetEventListener::Handler<>(this, &RichLabel::LabelClickHandler);
                }
                if (WidgetLabel::IsTrans) label->ReChangeTransData();
                right = str->startX + str->width;
                _useLabelList.push_back(std::move(piece));
            } else {
                continue;
            }
            layoutWidth = std::max(layoutWidth, right);
            // The last item wins, which leaves the right edge of the last shown line; if that line
            // is empty, the 0 set by FortMatText stays.
            if (l + 1 == lines.size()) _lastLineWidth = right;
        }
        // The gap counts only between lines: three lines of 20 with a gap of 5 are 70 high and
        // start at 0, -25 and -50.
        height += lineHeight + (l > 0 ? gap : 0);
        y -= lineHeight + gap;
    }
    // Without lines the height is minus the gap, which is what n lines with n - 1 gaps come to for
    // n = 0. The clamp keeps the negation in range when `gap` is the smallest integer.
    _curHeight = lines.empty() ? -std::max(gap, -INT32_MAX) : height;
    _curWidth = layoutWidth;
}

Engine::Ref<LabelObject> RichLabel::TakeLabel() {
    Engine::Ref<LabelObject> piece;
    // Takes the oldest idle piece, throwing away those whose widget is gone, until one is usable
    // or the pool is empty.
    while (!_labelList.empty() && !piece) {
        piece = _labelList.front();
        _labelList.erase(_labelList.begin());
        if (!piece->widgetLabel.get()) piece = nullptr;  // Destroyed from outside.
    }
    if (piece) {
        piece->HideBoxCollider();
        // ReturnLabel hid the piece with a zero scale and may have switched it off as well; both
        // are undone here.
        piece->sceneObject->transform().SetLocalScale({1, 1, 1});
        if (!piece->sceneObject->activeSelf()) piece->RealSetActive(true);
        return piece;
    }
    piece = Engine::MakeRef<LabelObject>();
    Engine::Ref<Engine::SceneObject> made = Engine::SceneObject::Create("richalbel-label");
    made->transform().SetParent(&object()->transform(), false);
    made->transform().SetLocalScale({1, 1, 1});
    made->SetLayer(object()->layer());  // The layer its widgets are drawn and touched on.
    WidgetLabel* label = made->AddComponent<WidgetLabel>();
    // Effect, font and pivot are set once, when the piece is made, and a reused label keeps them.
    // A style other than 0, 1 or 2 leaves the effect as the new widget has it.
    if (mEffectStyle == 1 || mEffectStyle == 2) {
        label->SetEffectStyle(mEffectStyle == 1 ? WidgetLabel::Effect::Outline8 : WidgetLabel::Effect::Shadow);
        label->SetEffectColor(mEffectColor);
        label->SetEffectDistance({mFloatSpacingX, mFloatSpacingY});
    } else if (mEffectStyle == 0) {
        label->SetEffectStyle(WidgetLabel::Effect::None);
    }
    label->SetOverflowMethod(WidgetLabel::Overflow::ResizeFreely);
    if (uiFont) label->SetTrueTypeFont(uiFont.get());
    label->SetPivot(WidgetPivot::TopLeft);
    if (WidgetLabel::IsTrans) label->ReChangeTransData();
    piece->sceneObject = made.get();
    piece->widgetLabel = label;
    return piece;
}

Engine::Ref<SpriteObject> RichLabel::TakeSprite() {
    // The pool works as in TakeLabel. Depth is set once for a new sprite, while Place gives it
    // atlas, sprite name and size on each use.
    Engine::Ref<SpriteObject> piece;
    while (!_iconList.empty() && !piece) {
        piece = _iconList.front();
        _iconList.erase(_iconList.begin());
        if (!piece->widgetSprite.get()) piece = nullptr;
    }
    if (piece) {
        piece->sceneObject->transform().SetLocalScale({1, 1, 1});
        if (!piece->sceneObject->activeSelf()) piece->RealSetActive(true);
        return piece;
    }
    piece = Engine::MakeRef<SpriteObject>();
    Engine::Ref<Engine::SceneObject> made = Engine::SceneObject::Create("richalbel-icon");
    made->transform().SetParent(&object()->transform(), false);
    made->transform().SetLocalScale({1, 1, 1});
    made->SetLayer(object()->layer());  // The layer its widgets are drawn and touched on.
    WidgetSprite* sprite = made->AddComponent<WidgetSprite>();
    sprite->SetPivot(WidgetPivot::TopLeft);
    sprite->SetDepth(iconWidget);
    piece->sceneObject = made.get();
    piece->widgetSprite = sprite;
    return piece;
}

void RichLabel::ReturnLabel(Engine::Ref<LabelObject> piece) {
    // A piece whose object was destroyed is dropped instead of going back to the pool.
    if (!piece || !piece->sceneObject.get()) return;
    piece->HideBoxCollider();
    piece->sceneObject->transform().SetLocalScale({0, 0, 0});
    // The count is read before this piece joins, so seven idle labels stay active at zero scale
    // and the eighth is switched off.
    if (_labelList.size() > activeIdleLabels) piece->RealSetActive(false);
    _labelList.push_back(std::move(piece));
}

void RichLabel::ReturnSprite(Engine::Ref<SpriteObject> piece) {
    if (!piece || !piece->sceneObject.get()) return;
    piece->sceneObject->transform().SetLocalScale({0, 0, 0});
    if (_iconList.size() > activeIdleIcons) piece->RealSetActive(false);
    _iconList.push_back(std::move(piece));
}

void RichLabel::LabelClickHandler(Engine::SceneObject* clicked) {
    WidgetLabel* label = clicked ? clicked->GetComponent<WidgetLabel>() : nullptr;
    if (!label) return;
    // The collider covers the whole label, so a click can land where no link text is; the url is
    // then empty and the click is ignored.
    const std::string url = label->GetUrlAtPosition(WidgetCamera::lastWorldPosition);
    if (url.empty()) return;
    try {
        LogManager::instance().LogNormal(Engine::Value(url));
        // Cut back to the last "}": {"key":"a"}) becomes {"key":"a"}. A url without a brace ends
        // up empty, and the exception of the JSON parser is logged below.
        std::string_view payload = url;
        // The link's payload is stored with the ")" that closed it.
        while (!payload.empty() && payload.back() != '}') payload.remove_suffix(1);
        const nlohmann::json json = nlohmann::json::parse(payload);
        auto text = [&](const char* member) -> std::string {
            // A missing member gives an empty text; a value that is not a string goes on as its
            // JSON text, so the number 5 becomes "5".
            if (!json.is_object() || !json.contains(member)) return {};
            const nlohmann::json& value = json[member];
            return value.is_string() ? value.get<std::string>() : value.dump();
        };
        Engine::Ref<RichLabel> self(this);  // The handler may destroy the label.
        RichLabelManager::instance().SendLinkKeyHandler(text("key"), text("params"), clicked, _addInfo);
    } catch (const std::exception& error) {
        // Bad JSON and standard exceptions thrown by the link's handler both end here as a warning
        // with the url, so they do not reach the code that sent the click.
        LogManager::instance().LogWarning(Engine::Value("Richlabel.LabelClickHandler:" + std::string(error.what()) +
                                                        "," + Engine::TraceOf(error) + ",string:" + url));
    }
}

}  // namespace GameFrameWork
