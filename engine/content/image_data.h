#pragma once

#include <array>
#include <cstdint>

#include "engine/base/bytes.h"

namespace Engine {

/// Decoded pixels as the graphics layer uploads them: RGBA, 8 bits a channel, rows from the bottom up, so that row
/// 0 is the image's bottom row (v = 0).
struct ImageData {
    int width = 0;
    int height = 0;
    Bytes pixels;  ///< width * height * 4 bytes.

    /// Decodes a PNG or JPEG file; greyscale and RGB gain full alpha. Safe on any thread. Throws an `Error` for
    /// data it cannot decode.
    static ImageData Decode(ByteView encoded);

    /// The pixel at column `x` and row `y`, counting rows from the bottom.
    std::array<std::uint8_t, 4> Pixel(int x, int y) const;
};

}  // namespace Engine
