#pragma once

#include <filesystem>
#include <string_view>

#include "engine/base/object.h"
#include "engine/text/font.h"

namespace Engine {

/// A face in a font file: collections hold several.
struct FontFile {
    std::filesystem::path path;
    int face = 0;
    bool empty() const { return path.empty(); }
};

/// The fonts installed on the machine.
class SystemFonts {
public:
    /// The installed face of `family` in `style`, found through fontconfig and else in the known Debian folders;
    /// empty when the machine has no such face.
    static FontFile Find(std::string_view family, FontStyle style = FontStyle::Normal);

    /// Loads the installed face of `family`. A missing family is an `Error`.
    static Ref<Font> Load(std::string_view family, FontStyle style = FontStyle::Normal);

    /// The text font of the engine: DejaVu Sans (Latin, Greek, Cyrillic, Arabic presentation forms) with its real
    /// bold and oblique faces where installed, falling back to WenQuanYi Micro Hei for Chinese. Each call loads anew.
    static Ref<Font> LoadDefault();
};

}  // namespace Engine
