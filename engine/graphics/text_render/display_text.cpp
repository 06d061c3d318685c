/*
 * Prepares text for drawing from left to right by passing it through ICU. `DisplayText::Shape`
 * converts UTF-8 to UTF-16, shapes and reorders each line by itself, joins the lines with their
 * line feeds again and converts the result back. Every ICU step reports through a status that
 * `Check` turns into an `Error`.
 */
#include "engine/graphics/text_render/display_text.h"

#include <unicode/ubidi.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <memory>

#include "engine/base/error.h"

namespace Engine {

namespace {

// Warnings pass, such as the one for output without a terminating zero, which the exactly sized
// buffers here bring about.
void Check(UErrorCode status, std::string_view step) {
    if (U_FAILURE(status)) throw Error("cannot shape text for display: {}: {}", step, u_errorName(status));
}

std::u16string ToUtf16(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // Without a buffer ICU only counts the units needed and reports an overflow. That is expected,
    // and has to be cleared because ICU calls do nothing when the status already holds a failure.
    u_strFromUTF8(nullptr, 0, &length, text.data(), int32_t(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) status = U_ZERO_ERROR;
    Check(status, "reading UTF-8");
    std::u16string wide(size_t(length), u'\0');
    u_strFromUTF8(wide.data(), length, nullptr, text.data(), int32_t(text.size()), &status);
    Check(status, "reading UTF-8");
    return wide;
}

std::string ToUtf8(std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, text.data(), int32_t(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) status = U_ZERO_ERROR;
    Check(status, "writing UTF-8");
    std::string narrow(size_t(length), '\0');
    u_strToUTF8(narrow.data(), length, nullptr, text.data(), int32_t(text.size()), &status);
    Check(status, "writing UTF-8");
    return narrow;
}

/// One line (no line breaks) shaped and reordered.
std::u16string ShapeLine(std::u16string_view line) {
    if (line.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    // Presentation forms never take more units than the letters they replace.
    std::u16string shaped(line.size(), u'\0');
    // Joining comes before reordering, since a letter's form depends on its neighbours in reading
    // order.
    const int32_t shapedLength = u_shapeArabic(line.data(), int32_t(line.size()), shaped.data(), int32_t(shaped.size()),
                                               U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL, &status);
    Check(status, "joining letters");
    shaped.resize(size_t(shapedLength));

    std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
    // The line's first strongly directional character sets its base direction; with none it runs
    // left to right.
    ubidi_setPara(bidi.get(), shaped.data(), int32_t(shaped.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    Check(status, "finding directions");
    std::u16string visual(shaped.size() * 2 + 1, u'\0');
    const int32_t visualLength = ubidi_writeReordered(bidi.get(), visual.data(), int32_t(visual.size()),
                                                      UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
    Check(status, "reordering");
    visual.resize(size_t(visualLength));
    return visual;
}

}  // namespace

std::string DisplayText::Shape(std::string_view logical) {
    const std::u16string text = ToUtf16(logical);
    std::u16string out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(u'\n', start);
        // The last piece runs to the end of the text. "a\n" gives "a" and an empty line, so the
        // final break is kept.
        out += ShapeLine(std::u16string_view(text).substr(start, end == std::u16string::npos ? end : end - start));
        if (end == std::u16string::npos) break;
        out += u'\n';
        start = end + 1;
    }
    return ToUtf8(out);
}

}  // namespace Engine
