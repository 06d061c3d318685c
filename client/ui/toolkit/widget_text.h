#pragma once

#include "client/ui/toolkit/widget_geometry.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

/// The toolkit's text printer: reads colour and style codes, wraps, and prints glyph quads.
///
/// Codes, when encoding is on: `[rrggbb]` and `[rrggbbaa]` push a colour and `[-]` pops it; `[b]`, `[i]`, `[u]`,
/// `[s]` and their closing forms switch bold, italic, underline and strike-through; `[url=target]` ... `[/url]`
/// marks a link. Anything else in brackets is text.
class WidgetText {
public:
    static void Reflect(Engine::TypeBuilder<WidgetText>& type);

    enum class Alignment : std::int32_t { Automatic, Left, Center, Right, Justified };

    /// Right-to-left mode: wrapped Arabic text is printed with its lines in reverse order.
    static inline bool IsTrans = false;

    /// What a print uses; the label fills it before each call.
    struct Settings {
        const Engine::Font* font = nullptr;
        int fontSize = 16;
        Engine::FontStyle style = Engine::FontStyle::Normal;
        float regionWidth = 1e6f;  ///< Wrap width in units; lines are not broken beyond it when wrapping is off.
        float regionHeight = 1e6f;
        int maxLines = 0;  ///< 0 for no limit.
        float spacingX = 0, spacingY = 0;
        Alignment alignment = Alignment::Left;
        bool encoding = true;
        Engine::Color tint{1, 1, 1, 1};
    };

    /// A link's area after printing, in local units.
    struct UrlArea {
        std::string url;
        float x0, y0, x1, y1;
    };
    /// A printed character's box and where its 16-bit units start in the printed text.
    struct CharacterBox {
        int unit;
        float x0, y0, x1, y1;
    };

    /// The atlas every label draws from: one page, cleared when full (labels then rebuild).
    static Engine::GlyphAtlas& atlas();
    /// The font labels use when they name none.
    static Engine::Font& defaultFont();

    /// The text without its codes.
    static std::string StripSymbols(std::string_view text);
    /// Whether the text holds an Arabic letter.
    static bool HasArabic(std::string_view text);
    /// The text's lines in reverse order.
    static std::string ReverseLines(std::string_view text);

    /// Breaks `text` into lines that fit the region, inserting line breaks (codes are kept). False when it did not
    /// all fit in the height or the line limit; `wrapped` then holds what fits. Under right-to-left, unless
    /// `IsNeedArabTrans`, wrapped Arabic text comes out with its lines reversed.
    static bool Wrap(const Settings& settings, std::string_view text, std::string& wrapped, bool IsNeedArabTrans);
    static bool Wrap(const Settings& settings, std::string_view text, std::string& wrapped) {
        return Wrap(settings, text, wrapped, false);
    }
    /// The size of the printed text in units: widest line, and all lines.
    static Engine::Vector2 CalculatePrintedSize(const Settings& settings, std::string_view text);

    /// Prints lines (already wrapped) into `geometry` with the top left of the text at (0, 0) and y down as negative;
    /// links and character boxes go to the optional lists.
    static void Print(const Settings& settings, std::string_view text, WidgetGeometry& geometry,
                      std::vector<UrlArea>* urls = nullptr, std::vector<CharacterBox>* boxes = nullptr);
    /// Line height in units.
    static float LineHeight(const Settings& settings);
};
