/*
 * Turns an encoded image into bottom-up RGBA rows and reads single pixels back. `Decode` has
 * stb_image expand the file to four channels and copies the rows in reverse order. `Pixel` indexes
 * that same layout, so both must agree on it.
 */
#include "engine/content/image_data.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/base/error.h"

namespace Engine {

ImageData ImageData::Decode(ByteView encoded) {
    // stb_image takes the length as an int, so longer input is refused before the cast below.
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(INT_MAX)) {
        throw Error("cannot decode an image of {} bytes", encoded.size());
    }
    constexpr int channels = 4;
    int width = 0;
    int height = 0;
    int stored = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &stored, channels),
        stbi_image_free);
    if (!decoded) throw Error("cannot decode the image: {}", stbi_failure_reason());

    ImageData image;
    image.width = width;
    image.height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(height));
    // The file stores its top row first.
    for (int row = 0; row < height; ++row) {
        // With a height of 3, row 0 takes stored row 2 and row 2 takes stored row 0.
        std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(row),
                    decoded.get() + rowBytes * static_cast<std::size_t>(height - 1 - row), rowBytes);
    }
    return image;
}

std::array<std::uint8_t, 4> ImageData::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw Error("pixel ({}, {}) lies outside an image of {}x{}", x, y, width, height);
    }
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

}  // namespace Engine
