#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Text made ready for renderers that lay glyphs out left to right, such as `TextMesh`: Arabic letters take their
/// joined presentation forms, and each line is put in visual order (right-to-left runs reversed, mirrored
/// brackets swapped). Text without right-to-left characters comes back unchanged.
class DisplayText {
public:
    /// `logical` is UTF-8 in reading order. Throws an `Error` for text that is not UTF-8.
    static std::string Shape(std::string_view logical);
};

}  // namespace Engine
