#pragma once

#include "engine/gpu/gl_object.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Gpu {

struct PixelRect;

/// Eight-bit RGBA pixels, bottom row first, as GL reads them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width × height × 4 bytes.

    /// The pixel at column x, row y (0 = bottom). Throws outside the image.
    std::array<uint8_t, 4> Pixel(int x, int y) const;

    /// Writes a PNG (top row first, as image files go). Throws when the file cannot be written.
    void WritePng(const std::string& path) const;

    /// Reads a rectangle of a framebuffer's colour attachment; `floating` for a half-float one, clamped to 0..1.
    static Image Read(GLuint framebuffer, const PixelRect& rect, bool floating = false);
};

}  // namespace Engine::Gpu
