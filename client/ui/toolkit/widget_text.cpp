/*
 * Turns label text with inline bracket codes into wrapped strings, measured sizes and glyph quads.
 * Parsing comes first: it separates the visible bytes from the codes and keeps a style and a
 * source offset for each of them. Wrapping uses the offsets to put line breaks into the source
 * with its codes intact, while printing uses the styles. Printing breaks only at newlines, so text
 * that must fit a width has to be wrapped beforehand. Layout and printing share one glyph atlas
 * and fall back to one default font.
 */
#include "client/ui/toolkit/widget_text.h"

#include "client/text/rtl/string_util.h"
#include "engine/base/text16.h"
#include "engine/text/decoded_text.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cctype>

using namespace Engine;

namespace {

/// Each glyph page is this many pixels square.
constexpr int pageSize = 2048;
/// A solid block whose middle texel draws underlines and strike-throughs.
constexpr char32_t solidBlock = U'\u2588';

// The colour counts only while colored is set; otherwise Print uses the tint. The url is an index
// into Parsed::urls, or -1 outside a link.
struct Style {
    Color color;
    bool colored = false;
    bool bold = false, italic = false, underline = false, strike = false;
    int url = -1;
};

// For "[b]Hi[/b]" the plain text is "Hi" and origin is 3, 4, 9. The extra last entry makes a
// lookup at plain.size() valid, which Wrap relies on when it cuts at the very end.
struct Parsed {
    std::string plain;
    std::vector<std::size_t> origin;  // Source byte of each plain byte, plus the source's end.
    std::vector<Style> styles;        // Per plain byte.
    std::vector<std::string> urls;
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six digits leave alpha at 1 and eight set it too: "FF8000" gives 1, about 0.502 and 0. On
// failure the output stays untouched, and Parse then treats the code as ordinary text.
bool ParseColor(std::string_view code, Color& color) {
    if (code.size() != 6 && code.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < code.size(); i += 2) {
        const int high = Hex(code[i]), low = Hex(code[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = float(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Parsed Parse(std::string_view text, bool encoding) {
    Parsed out;
    out.plain.reserve(text.size());
    // Colours nest, so closing one returns to the colour around it. The other styles are plain
    // flags: a single "[/b]" ends bold however many times it was opened.
    std::vector<Color> colors;
    Style style;
    std::size_t at = 0;
    while (at < text.size()) {
        if (encoding && text[at] == '[') {
            const std::size_t close = text.find(']', at + 1);
            if (close != std::string_view::npos) {
                const std::string_view code = text.substr(at + 1, close - at - 1);
                bool taken = true;
                Color color;
                if (code == "-") {
                    // A closing code with no open colour is still swallowed and changes nothing.
                    if (!colors.empty()) colors.pop_back();
                    style.colored = !colors.empty();
                    if (style.colored) style.color = colors.back();
                } else if (code == "b" || code == "/b") {
                    style.bold = code == "b";
                } else if (code == "i" || code == "/i") {
                    style.italic = code == "i";
                } else if (code == "u" || code == "/u") {
                    style.underline = code == "u";
                } else if (code == "s" || code == "/s") {
                    style.strike = code == "s";
                } else if (code.starts_with("url=")) {
                    // Links do not nest: a second opening code replaces the current link, and
                    // "[/url]" ends linking altogether.
                    out.urls.emplace_back(code.substr(4));
                    style.url = int(out.urls.size()) - 1;
                } else if (code == "/url") {
                    style.url = -1;
                } else if (ParseColor(code, color)) {
                    colors.push_back(color);
                    style.colored = true;
                    style.color = color;
                } else {
                    // Only the bracket itself is then copied as text and the scan goes on right
                    // behind it, so in "[x[b]" the inner "[b]" still takes effect.
                    taken = false;
                }
                if (taken) {
                    at = close + 1;
                    continue;
                }
            }
        }
        out.plain.push_back(text[at]);
        out.origin.push_back(at);
        out.styles.push_back(style);
        ++at;
    }
    out.origin.push_back(text.size());
    return out;
}

// Codes only add to the base style; "[/b]" cannot take bold away from settings that already have
// it.
FontStyle StyleOf(FontStyle base, const Style& style) {
    int bits = int(base);
    if (style.bold) bits |= int(FontStyle::Bold);
    if (style.italic) bits |= int(FontStyle::Italic);
    return FontStyle(bits);
}

TextLayout LayoutFor(const WidgetText::Settings& settings) {
    Font* font = const_cast<Font*>(settings.font ? settings.font : &WidgetText::defaultFont());
    return TextLayout(Ref<GlyphAtlas>(&WidgetText::atlas()), Ref<Font>(font), settings.fontSize, settings.style);
}

const Font& FontOf(const WidgetText::Settings& settings) {
    return settings.font ? *settings.font : WidgetText::defaultFont();
}

}  // namespace

GlyphAtlas& WidgetText::atlas() {
    static Ref<GlyphAtlas> shared = [] {
        AtlasSettings settings;
        settings.pageWidth = settings.pageHeight = pageSize;
        // Print draws only glyphs of page 0, so glyphs on a further page would take up space
        // without being visible.
        settings.maxPages = 1;
        return MakeRef<GlyphAtlas>(settings);
    }();
    return *shared;
}

Font& WidgetText::defaultFont() {
    static Ref<Font> font = SystemFonts::LoadDefault();
    return *font;
}

std::string WidgetText::StripSymbols(std::string_view text) { return Parse(text, true).plain; }

bool WidgetText::HasArabic(std::string_view text) {
    if (GameFrameWork::StringUtil::IsArabStr(text)) return true;
    // Converted text holds the joined presentation forms instead.
    std::size_t at = 0;
    char32_t value = 0;
    while (NextCharacter(text, at, value))
        if ((value >= 0xFB50 && value <= 0xFDFF) || (value >= 0xFE70 && value <= 0xFEFF)) return true;
    return false;
}

// Turns "a\nb\nc" into "c\nb\na". An empty last piece counts as a line, so the number of newlines
// is kept and a trailing one moves to the front.
std::string WidgetText::ReverseLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = lines.size(); i-- > 0;) {
        out += lines[i];
        if (i > 0) out += '\n';
    }
    return out;
}

float WidgetText::LineHeight(const Settings& settings) {
    return FontOf(settings).Metrics(settings.fontSize).lineHeight;
}

// Returns whether the whole text fits; if not, wrapped holds only the lines that do. Lines are
// measured on the plain text, but the source is what gets copied, so the result can be parsed
// again by Print.
bool WidgetText::Wrap(const Settings& settings, std::string_view text, std::string& wrapped, bool IsNeedArabTrans) {
    const Parsed parsed = Parse(text, settings.encoding);
    const TextLayout layout = LayoutFor(settings);
    std::vector<TextLine> lines = layout.BreakLines(parsed.plain, std::max(settings.regionWidth, 1.0f));
    const float lineHeight = LineHeight(settings) + settings.spacingY;
    int fitting = int(lines.size());
    if (settings.maxLines > 0) fitting = std::min(fitting, settings.maxLines);
    // The last line needs no spacing below it, so one spacing is added to the region first: height
    // 50, spacing 2 and a step of 26 give 52 / 26, two lines. The small addition keeps rounding
    // from losing an exact fit, and one line is kept however low the region is.
    const int byHeight = std::max(1, int((settings.regionHeight + settings.spacingY) / lineHeight + 0.001f));
    fitting = std::min(fitting, byHeight);
    const bool fits = fitting == int(lines.size());
    wrapped.clear();
    std::size_t copied = 0;
    // With no lines at all, fitting is 0 and fits is true, so the index fitting - 1 is used only
    // when there is a line.
    const std::size_t endByte =
        fits ? text.size() : parsed.origin[std::min(lines[std::size_t(fitting) - 1].byteEnd, parsed.plain.size())];
    for (int index = 1; index < fitting; ++index) {
        const std::size_t begin = lines[std::size_t(index)].byteBegin;
        // A line that follows a newline of the text already has its break in the source; adding
        // another would leave an empty line.
        if (begin == 0 || parsed.plain[begin - 1] == '\n') continue;
        // The break lands behind any codes in front of the line's first character: in "aa [b]bb",
        // a line starting at plain byte 3 maps to source byte 6.
        const std::size_t source = parsed.origin[begin];
        wrapped.append(text.substr(copied, source - copied));
        wrapped.push_back('\n');
        copied = source;
    }
    wrapped.append(text.substr(copied, endByte - copied));
    // A cut can end on a newline, which Print would count as one more, empty line.
    if (!fits && !wrapped.empty() && wrapped.back() == '\n') wrapped.pop_back();
    // Reversal comes after the cut, so the lines dropped for lack of room are the last ones in
    // source order, not in reversed order.
    if (IsTrans && !IsNeedArabTrans && !wrapped.empty() && HasArabic(wrapped)) wrapped = ReverseLines(wrapped);
    return fits;
}

Vector2 WidgetText::CalculatePrintedSize(const Settings& settings, std::string_view text) {
    const Parsed parsed = Parse(text, settings.encoding);
    const TextLayout layout = LayoutFor(settings);
    // The huge width leaves only the text's own newlines as breaks.
    const std::vector<TextLine> lines = layout.BreakLines(parsed.plain, 1e9f);
    float widest = 0;
    for (const TextLine& line : lines) {
        int count = 0;
        std::size_t at = line.byteBegin;
        char32_t value;
        while (at < line.byteEnd && NextCharacter(parsed.plain, at, value)) ++count;
        // Spacing applies between characters only: three characters 30 wide with spacing 2 measure
        // 34. The height below treats lines the same way.
        widest = std::max(widest, line.width + settings.spacingX * float(std::max(0, count - 1)));
    }
    const float lineHeight = LineHeight(settings);
    const float height =
        lines.empty() ? 0 : lineHeight * float(lines.size()) + settings.spacingY * float(lines.size() - 1);
    return {std::ceil(widest), std::ceil(height)};
}

// Appends to the geometry and to both lists without clearing them; either list may be null.
void WidgetText::Print(const Settings& settings, std::string_view text, WidgetGeometry& geometry,
                       std::vector<UrlArea>* urls, std::vector<CharacterBox>* boxes) {
    const Parsed parsed = Parse(text, settings.encoding);
    const Font& font = FontOf(settings);
    const TextLayout layout = LayoutFor(settings);
    GlyphAtlas& glyphs = atlas();
    const FontMetrics metrics = font.Metrics(settings.fontSize);
    const float lineStep = metrics.lineHeight + settings.spacingY;
    const Glyph block = glyphs.GetGlyph(font, solidBlock, settings.fontSize);
    // All four corners of an underline or strike quad use this single point, so its coverage is
    // even along the whole line.
    const Vector2 solid{(block.uv.u0 + block.uv.u1) * 0.5f, (block.uv.v0 + block.uv.v1) * 0.5f};
    // Units of the printed text before each plain byte's line, for the caret boxes.
    int unitBase = 0;
    std::size_t lineStart = 0;
    int lineIndex = 0;
    // Corners run bottom left, top left, top right, bottom right, with y0 as the lower edge.
    // Vertices, UVs and colours must grow together, four for each quad.
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c) {
        geometry.verts.push_back({x0, y0, 0}), geometry.verts.push_back({x0, y1, 0});
        geometry.verts.push_back({x1, y1, 0}), geometry.verts.push_back({x1, y0, 0});
        geometry.uvs.push_back({u0, v0}), geometry.uvs.push_back({u0, v1});
        geometry.uvs.push_back({u1, v1}), geometry.uvs.push_back({u1, v0});
        for (int i = 0; i < 4; ++i) geometry.cols.push_back(c);
    };
    // The comparison includes the end, so an empty text or a trailing newline still gets a pass
    // for its empty line.
    while (lineStart <= parsed.plain.size()) {
        std::size_t lineEnd = parsed.plain.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = parsed.plain.size();
        const std::string_view line = std::string_view(parsed.plain).substr(lineStart, lineEnd - lineStart);
        const std::vector<float> positions = layout.CharacterPositions(line);
        const std::vector<DecodedCharacter> characters = DecodeUtf8(line);
        // The decoded list ends with one extra entry for the end position. It makes penAt(i + 1)
        // valid for the last character and supplies the line's unit count below.
        const int visible = int(characters.size()) - 1;
        // Width without trailing blanks.
        int last = visible;
        while (last > 0 &&
               (characters[std::size_t(last) - 1].value == ' ' || characters[std::size_t(last) - 1].value == '\t'))
            --last;
        // Positions are indexed by unit but spacing by character, so a character that takes two
        // units still gets one spacing.
        const auto penAt = [&](int index) {
            return positions[std::size_t(characters[std::size_t(index)].unit)] + settings.spacingX * float(index);
        };
        // The pen behind the last character already includes its spacing, which is not part of the
        // visible width.
        const float width = last > 0 ? penAt(last) - settings.spacingX : 0;
        float offset = 0, gap = 0;
        switch (settings.alignment) {
            case Alignment::Right:
                offset = settings.regionWidth - width;
                break;
            case Alignment::Center:
                offset = std::floor((settings.regionWidth - width) * 0.5f);
                break;
            case Alignment::Justified: {
                const bool lastLine = lineEnd >= parsed.plain.size();
                int spaces = 0;
                for (int i = 0; i < last; ++i) spaces += characters[std::size_t(i)].value == ' ';
                // The text's last line and lines up to 65% of the region keep their natural
                // spaces. With region 200, width 170 and 5 spaces, each space grows by 6.
                if (!lastLine && spaces > 0 && width > settings.regionWidth * 0.65f)
                    gap = (settings.regionWidth - width) / float(spaces);
                break;
            }
            default:
                break;
        }
        // The top of the first line is y = 0 and text runs downwards into negative y: ascender 20
        // and step 26 put the second baseline at -46.
        const float baseline = -metrics.ascender - lineStep * float(lineIndex);
        float extra = 0;
        for (int i = 0; i < visible; ++i) {
            const DecodedCharacter& character = characters[std::size_t(i)];
            const std::size_t plainByte = lineStart + character.byte;
            const Style& style = parsed.styles[plainByte];
            Color color = style.colored ? style.color : settings.tint;
            // A colour code replaces the tint's colour but not its alpha, so fading the label
            // fades coloured parts too.
            if (style.colored) color.a *= settings.tint.a;
            const float pen = offset + penAt(i) + extra;
            const float next = offset + penAt(i + 1) + extra - settings.spacingX;
            // Added after pen and next are taken, so the gap shifts the characters that follow and
            // leaves the space's own box unchanged.
            if (character.value == ' ') extra += gap;
            if (boxes)
                boxes->push_back(
                    {unitBase + character.unit, pen, baseline + metrics.descender, next, baseline + metrics.ascender});
            if (urls && style.url >= 0) {
                UrlArea area{parsed.urls[std::size_t(style.url)], pen, baseline + metrics.descender, next,
                             baseline + metrics.ascender};
                // Neighbouring characters of one link on one line grow a single area. A distance
                // of 1 or more, from spacing or a justified space, starts a new one.
                if (!urls->empty() && urls->back().url == area.url && urls->back().y0 == area.y0 &&
                    std::abs(urls->back().x1 - area.x0) < 1.0f)
                    urls->back().x1 = area.x1;
                else
                    urls->push_back(area);
            }
            const Glyph glyph =
                glyphs.GetGlyph(font, character.value, settings.fontSize, StyleOf(settings.style, style));
            if (glyph.page == 0) {
                const float x0 = pen + glyph.bearingX, y1 = baseline + glyph.bearingY;
                quad(x0, y1 - float(glyph.height), x0 + float(glyph.width), y1, glyph.uv.u0, glyph.uv.v0, glyph.uv.u1,
                     glyph.uv.v1, color);
            }
            if ((style.underline || style.strike) && block.page == 0) {
                const float thickness = std::max(1.0f, float(settings.fontSize) / 14.0f);
                // At font size 28 the thickness is 2, and an underline spans from 3 to 1 below the
                // baseline. Strike decides the height when both are set.
                const float y = style.strike ? baseline + metrics.ascender * 0.3f : baseline - thickness * 1.5f;
                // Reaches across the spacing so that the pieces of neighbouring characters join
                // into one line.
                quad(pen, y, next + settings.spacingX, y + thickness, solid.x, solid.y, solid.x, solid.y, color);
            }
        }
        unitBase += characters.back().unit + 1;  // The line break takes one unit.
        ++lineIndex;
        if (lineEnd >= parsed.plain.size()) break;
        lineStart = lineEnd + 1;
    }
}
