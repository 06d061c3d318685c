/*
 * Reads framebuffer pixels into byte images, looks up single pixels and writes PNG files. `Read`
 * goes through the state cache and leaves the framebuffer it read from bound.
 */
#include "engine/gpu/image.h"

#include "engine/base/error.h"
#include "engine/gpu/context.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace Engine::Gpu {

std::array<uint8_t, 4> Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw Error("pixel ({}, {}) is outside the {}x{} image", x, y, width, height);
    // In a 4x4 image, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    size_t at = (size_t(y) * width + x) * 4;
    // The size fields and the pixel bytes are public and can disagree, so the bytes are checked
    // separately.
    if (at + 4 > rgba.size()) throw Error("the {}x{} image has only {} bytes of pixels", width, height, rgba.size());
    const uint8_t* p = &rgba[at];
    return {p[0], p[1], p[2], p[3]};
}

void Image::WritePng(const std::string& path) const {
    if (width <= 0 || height <= 0) throw Error("cannot write an empty image to {}", path);
    if (rgba.size() != size_t(width) * height * 4)
        throw Error("a {}x{} image with {} bytes of pixels cannot be written to {}", width, height, rgba.size(), path);
    // Start at the top row and step downwards.
    const uint8_t* top = rgba.data() + size_t(height - 1) * width * 4;
    // The negative stride walks the rows backwards: a 4x4 image starts at byte 48, then goes to
    // 32, 16 and 0.
    if (!stbi_write_png(path.c_str(), width, height, 4, top, -width * 4))
        throw Error("could not write the image {}", path);
}

Image Image::Read(GLuint framebuffer, const PixelRect& rect, bool floating) {
    if (rect.width < 0 || rect.height < 0) throw Error("reading a {}x{} rectangle", rect.width, rect.height);
    StateCache& state = Context::Require().state();
    state.BindFramebuffer(framebuffer);
    Image image{rect.width, rect.height, std::vector<uint8_t>(size_t(rect.width) * rect.height * 4)};
    if (image.rgba.empty()) return image;
    if (!floating) {
        glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        return image;
    }
    // GL ES reads floating-point colour as `GL_FLOAT`, so it is converted here: 0.5 becomes 127.5
    // and rounds to 128, and 1.7 is clamped to 255.
    std::vector<float> floats(image.rgba.size());
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_FLOAT, floats.data());
    std::transform(floats.begin(), floats.end(), image.rgba.begin(),
                   [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); });
    return image;
}

}  // namespace Engine::Gpu
