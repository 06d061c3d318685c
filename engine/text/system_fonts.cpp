/*
 * Looks up installed font files by family and style and loads them. A lookup asks fontconfig
 * first, accepts its answer only when family, weight and slant agree with the request, and
 * otherwise tries a short table of fixed paths. A missing face travels as an empty FontFile from
 * Find, becomes an Error in Load, and is skipped by LoadDefault for the styled faces alone.
 */
#include "engine/text/system_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/error.h"

namespace Engine {
namespace {

constexpr std::string_view defaultFamily = "DejaVu Sans";
constexpr std::string_view chineseFamily = "WenQuanYi Micro Hei";

// Where Debian puts the two families the engine relies on, for machines whose fontconfig does not know them.
struct KnownFile {
    std::string_view family;
    FontStyle style;
    std::string_view path;
};
// The Chinese family has a Normal entry only, so its bold or italic comes back empty unless
// fontconfig knows such a face.
constexpr std::array knownFiles{
    KnownFile{defaultFamily, FontStyle::Normal, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    KnownFile{defaultFamily, FontStyle::Bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    KnownFile{defaultFamily, FontStyle::Italic, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf"},
    KnownFile{defaultFamily, FontStyle::BoldAndItalic, "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"},
    KnownFile{chineseFamily, FontStyle::Normal, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
};

// Names of different length never match, so "DejaVu" does not stand for "DejaVu Sans".
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// The machine's font configuration, read once and freed at exit.
FcConfig* Configuration() {
    // The static is initialised once: when the load fails, null stays here and later calls do not
    // try again.
    static std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    return config.get();
}

// Fontconfig always answers with some font; only a face of the family asked counts.
FontFile AskFontconfig(std::string_view family, FontStyle style) {
    // One lock covers the first load and the queries, since they all share the same configuration.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    FcConfig* config = Configuration();
    if (!config) return {};
    // A string_view need not end in a zero byte, and fontconfig reads a C string.
    std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, IsBold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, IsItalic(style) ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to be applied to the pattern before FcFontMatch, which expects a
    // completed one.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    FontFile path;
    if (match) {
        FcChar8* found = nullptr;
        FcChar8* file = nullptr;
        int weight = 0, slant = 0;
        // Demibold and heavier count as bold, so a medium face passes as regular; italic and
        // oblique both count as italic. A match that lacks either value is rejected.
        bool styleMatches = FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                            FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch &&
                            (weight >= FC_WEIGHT_DEMIBOLD) == IsBold(style) &&
                            (slant != FC_SLANT_ROMAN) == IsItalic(style);
        if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
            SameName(reinterpret_cast<const char*>(found), family) && styleMatches &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // The string belongs to the match, so it is copied into the path before the match is
            // destroyed.
            path.path = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &path.face) != FcResultMatch) path.face = 0;
        }
        FcPatternDestroy(match);
    }
    return path;
}

}  // namespace

FontFile SystemFonts::Find(std::string_view family, FontStyle style) {
    if (FontFile file = AskFontconfig(family, style); !file.empty()) return file;
    for (const KnownFile& known : knownFiles) {
        // With an error code, exists reports a failed check as false instead of throwing.
        std::error_code error;
        if (SameName(known.family, family) && known.style == style && std::filesystem::exists(known.path, error))
            return {std::filesystem::path(known.path), 0};
    }
    return {};
}

Ref<Font> SystemFonts::Load(std::string_view family, FontStyle style) {
    FontFile file = Find(family, style);
    if (file.empty()) throw Error("no font of the family \"{}\" is installed", family);
    return Font::Load(file.path, file.face);
}

Ref<Font> SystemFonts::LoadDefault() {
    Ref<Font> font = Load(defaultFamily);
    // A style without its own face is left unset, whereas a missing normal face or Chinese
    // fallback makes Load throw.
    for (FontStyle style : {FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic}) {
        if (FontFile file = Find(defaultFamily, style); !file.empty())
            font->SetStyleFace(style, Font::Load(file.path, file.face));
    }
    font->AddFallback(Load(chineseFamily));
    return font;
}

}  // namespace Engine
