#pragma once

#include <string>

namespace GameFrameWork {

/// Turns a logical-order text into what a left-to-right renderer shows as right-to-left text: Arabic letters take
/// their joined presentation forms (lam and alef become one ligature, diacritic marks are dropped, digits stay
/// Western), and the text is put in visual order.
///
/// The ordering is deliberately simpler than a standard bidirectional pass, so that placeholders and the codes around
/// them come through as the conversion expects. The whole text is read as one right-to-left paragraph:
/// - runs that keep their order start and end with a left-to-right letter or a digit and take the blanks and
///   punctuation between such characters ("Hello world", "12:30"), plus number terminators touching them
///   ("#C001", "50%");
/// - everything else is reversed character by character: Arabic and Hebrew letters, blanks and punctuation next to
///   them, line breaks (so a break never sits inside a kept run), ideographs and the conversion's placeholders
///   (`Placeholders`). A blank on one side of a reversed placeholder therefore ends up on its other side.
/// Brackets are not mirrored here; the conversion's tokens do that.
class ArabicShaper {
public:
    /// Units that stand for placeholders: those from `first` to `inlineEnd` are ordered like punctuation (kept
    /// inside a run of letters or digits around them), those from `inlineEnd` to `end` are reversed like ideographs.
    struct Placeholders {
        char16_t first = 0, inlineEnd = 0, end = 0;
    };

    /// Shapes and orders `text` in place. Throws an `Engine::Error` when the shaping library refuses the text.
    static void ShapeForDisplay(std::u16string& text, const Placeholders& placeholders);
    static void ShapeForDisplay(std::u16string& text);
};

}  // namespace GameFrameWork
