/*
 * Keeps texture pixels on the CPU in their format's byte layout and copies them to the GPU when
 * they are needed there. Pixel writes raise `_dirty` and sampler setters raise `_samplingChanged`;
 * `gpu()` acts on both before it hands out the GPU texture. Render textures have no CPU copy, and
 * temporary ones are lent from a list on the device that `EndFrame` thins out. GPU objects
 * remember the serial of the context they were made in and are made again when it differs.
 */
#include "engine/graphics/texture.h"

#include "engine/base/error.h"
#include "engine/graphics/device.h"

#include <stb_image.h>
#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

constexpr int maxTextureSize = 8192;

// Clamps, then rounds to the nearest step: 0.5 becomes 127.5 and is stored as 128, which reads
// back as about 0.502.
uint8_t ToByte(float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
float FromByte(uint8_t value) { return value / 255.0f; }

// Channels the format lacks are dropped. `Alpha8` keeps the alpha, not the red.
void Encode(TextureFormat format, const Color& color, uint8_t* out) {
    switch (format) {
        case TextureFormat::RGBA8:
            out[0] = ToByte(color.r), out[1] = ToByte(color.g), out[2] = ToByte(color.b), out[3] = ToByte(color.a);
            break;
        case TextureFormat::RG8:
            out[0] = ToByte(color.r), out[1] = ToByte(color.g);
            break;
        case TextureFormat::R8:
            out[0] = ToByte(color.r);
            break;
        case TextureFormat::Alpha8:
            out[0] = ToByte(color.a);
            break;
        case TextureFormat::RGBA16F: {
            // Half floats are not clamped, so values below 0 or above 1 survive here, unlike in
            // the byte formats.
            const uint16_t halves[4] = {glm::packHalf1x16(color.r), glm::packHalf1x16(color.g),
                                        glm::packHalf1x16(color.b), glm::packHalf1x16(color.a)};
            std::memcpy(out, halves, sizeof halves);
            break;
        }
        case TextureFormat::Depth:  // Never held on the CPU.
            break;
    }
}

// Missing colour channels read as 0 and a missing alpha as 1, so a colour does not always come
// back as it was written. `Alpha8` reads as black with the stored alpha.
Color Decode(TextureFormat format, const uint8_t* in) {
    switch (format) {
        case TextureFormat::RGBA8:
            return {FromByte(in[0]), FromByte(in[1]), FromByte(in[2]), FromByte(in[3])};
        case TextureFormat::RG8:
            return {FromByte(in[0]), FromByte(in[1]), 0, 1};
        case TextureFormat::R8:
            return {FromByte(in[0]), 0, 0, 1};
        case TextureFormat::Alpha8:
            return {0, 0, 0, FromByte(in[0])};
        case TextureFormat::RGBA16F: {
            uint16_t halves[4];
            std::memcpy(halves, in, sizeof halves);
            return {glm::unpackHalf1x16(halves[0]), glm::unpackHalf1x16(halves[1]), glm::unpackHalf1x16(halves[2]),
                    glm::unpackHalf1x16(halves[3])};
        }
        case TextureFormat::Depth:
            break;
    }
    return {};
}

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > maxTextureSize || height > maxTextureSize)
        throw Error("a texture cannot be {}x{} pixels", width, height);
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, Gpu::TextureKind kind)
    : _width(width), _height(height), _format(format), _kind(kind) {
    // Runs before the constructor of a derived class, so a bad size throws before any pixel memory
    // is asked for.
    CheckSize(width, height);
}

// Only notes the change, so it needs no GPU context; `gpu()` or `target()` applies it on its next
// call.
void Texture::SetWrapMode(TextureWrapMode mode) {
    _wrap = mode;
    _samplingChanged = true;
}

void Texture::SetFilterMode(FilterMode mode) {
    _filter = mode;
    _samplingChanged = true;
}

void Texture::Configure(Gpu::Texture& texture) const {
    texture.SetWrap(_wrap, _wrap);
    texture.SetFilter(_filter);
}

void Texture::CheckAlive() const {
    if (destroyed()) throw Error("the texture \"{}\" was destroyed", name);
}

LayeredTexture::LayeredTexture(int width, int height, int layers, TextureFormat format, Gpu::TextureKind kind,
                               bool mipmaps)
    : Texture(width, height, format, kind), _layers(layers), _mipmaps(mipmaps) {
    if (layers < 1 || layers > 2048) throw Error("a texture cannot have {} layers", layers);
    // `Encode` and `Decode` have no byte form for depth.
    if (format == TextureFormat::Depth) throw Error("only a render texture can hold depth");
    // Widening to `size_t` first keeps the product from overflowing an `int` at large sizes. The
    // pixels start as zeros.
    _pixels.resize(size_t(width) * height * layers * Gpu::BytesPerPixel(format));
}

LayeredTexture::~LayeredTexture() = default;

void LayeredTexture::OnDestroyed() {
    _gpu.reset();
    _pixels = {};
}

void LayeredTexture::CheckLayer(int layer) const {
    CheckAlive();
    if (layer < 0 || layer >= _layers) throw Error("the texture has no layer {}", layer);
}

// Goes through the const overload so that both share the same range checks; the cast only gives
// back the write access this object already had.
uint8_t* LayeredTexture::At(int x, int y, int layer) {
    return const_cast<uint8_t*>(std::as_const(*this).At(x, y, layer));
}

const uint8_t* LayeredTexture::At(int x, int y, int layer) const {
    CheckLayer(layer);
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw Error("the pixel ({}, {}) is outside the {}x{} texture", x, y, _width, _height);
    // Pixels run along a row, rows through a layer, and layers follow each other. In a 4x2 `RGBA8`
    // texture, pixel (1, 1) of layer 2 is number (2 * 2 + 1) * 4 + 1 = 21, at byte 84.
    return _pixels.data() + ((size_t(layer) * _height + y) * _width + x) * Gpu::BytesPerPixel(_format);
}

Color LayeredTexture::Pixel(int x, int y, int layer) const { return Decode(_format, At(x, y, layer)); }

void LayeredTexture::SetPixel(int x, int y, int layer, const Color& color) {
    // `At` throws for a bad position before anything is written or marked as changed.
    Encode(_format, color, At(x, y, layer));
    _dirty = true;
}

std::vector<Color> LayeredTexture::Pixels(int layer) const {
    CheckLayer(layer);
    const int bytes = Gpu::BytesPerPixel(_format);
    const uint8_t* in = _pixels.data() + size_t(layer) * _width * _height * bytes;
    std::vector<Color> colors(size_t(_width) * _height);
    for (Color& color : colors) {
        color = Decode(_format, in);
        in += bytes;
    }
    return colors;
}

void LayeredTexture::SetLayerPixels(std::span<const Color> colors, int layer) {
    CheckLayer(layer);
    // The loop below writes as many pixels as it is given, so a longer span would run into the
    // next layer or past the buffer.
    if (colors.size() != size_t(_width) * _height)
        throw Error("{} colours given for a {}x{} texture", colors.size(), _width, _height);
    const int bytes = Gpu::BytesPerPixel(_format);
    uint8_t* out = _pixels.data() + size_t(layer) * _width * _height * bytes;
    for (const Color& color : colors) {
        Encode(_format, color, out);
        out += bytes;
    }
    _dirty = true;
}

// Writes every layer whatever changed, since `_dirty` covers the whole texture. It needs a current
// GPU context.
void LayeredTexture::Upload(bool updateMipmaps) {
    CheckAlive();
    const uint32_t serial = Gpu::Context::Require().serial();
    const bool fresh = !_gpu || _context != serial;
    if (fresh) {
        _gpu = std::make_unique<Gpu::Texture>(Gpu::TextureDesc{.kind = _kind,
                                                               .format = _format,
                                                               .width = _width,
                                                               .height = _height,
                                                               .layers = _layers,
                                                               .mipmaps = _mipmaps});
        _context = serial;
        Configure(*_gpu);
        _samplingChanged = false;
    }
    const size_t layerBytes = size_t(_width) * _height * Gpu::BytesPerPixel(_format);
    for (int layer = 0; layer < _layers; ++layer)
        _gpu->Write(std::span<const uint8_t>(_pixels.data() + layer * layerBytes, layerBytes), layer);
    // A new GPU texture has nothing in its smaller levels, so they are generated even when the
    // caller did not ask for it.
    if (_mipmaps && (updateMipmaps || fresh)) _gpu->GenerateMipmaps();
    _dirty = false;
}

Gpu::Texture& LayeredTexture::gpu() {
    CheckAlive();
    // Uploads for a first use, a changed context or changed pixels. A change of sampling alone is
    // handled below without sending the pixels again.
    if (!_gpu || _context != Gpu::Context::Require().serial() || _dirty) Upload(true);
    if (_samplingChanged) {
        Configure(*_gpu);
        _samplingChanged = false;
    }
    return *_gpu;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : LayeredTexture(width, height, 1, format, Gpu::TextureKind::Texture2D, mipmaps) {}

Ref<Texture2D> Texture2D::FromImage(std::span<const uint8_t> bytes, bool mipmaps) {
    // The decoder takes the length as an `int`. Empty, oversized and unreadable input all give
    // null rather than an error.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return nullptr;
    int width = 0, height = 0, channels = 0;
    // The setting stays on for this thread, so later decodes on it are flipped too unless they set
    // it themselves.
    stbi_set_flip_vertically_on_load_thread(1);  // Files go top row first; textures bottom row first.
    // The final 4 asks for four channels whatever the file holds, which matches `RGBA8` byte for
    // byte; `channels` only receives the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) return nullptr;
    Ref<Texture2D> texture;
    if (width <= maxTextureSize && height <= maxTextureSize) {
        texture = MakeRef<Texture2D>(width, height, TextureFormat::RGBA8, mipmaps);
        // `_dirty` need not be raised: there is no GPU copy yet, so the first `gpu()` uploads
        // anyway.
        std::memcpy(texture->_pixels.data(), decoded, texture->_pixels.size());
    }
    stbi_image_free(decoded);
    return texture;
}

// Each texture is made when first asked for and shared from then on. Unknown names give null.
Texture2D* Texture2D::Builtin(std::string_view name) {
    struct Named {
        const char* name;
        Color color;
        Ref<Texture2D> texture;
    };
    static Named builtins[] = {{"white", Color(1, 1, 1, 1), nullptr},
                               {"black", Color(0, 0, 0, 1), nullptr},
                               {"gray", Color(0.5f, 0.5f, 0.5f, 1), nullptr},
                               {"clear", Color(0, 0, 0, 0), nullptr},
                               {"bump", Color(0.5f, 0.5f, 1, 1), nullptr}};
    for (Named& named : builtins) {
        if (name != named.name) continue;
        // Someone may have destroyed the shared texture, in which case a new one takes its place.
        if (!named.texture || named.texture->destroyed()) {
            named.texture = MakeRef<Texture2D>(4, 4);
            named.texture->name = named.name;
            std::vector<Color> colors(16, named.color);
            named.texture->SetPixels(colors);
        }
        return named.texture.get();
    }
    return nullptr;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half positions, hence the 0.5. With a width of 4, `u` = 0.5 gives 1.5,
    // an even mix of columns 1 and 2. Clamping holds the edge colour whatever the wrap mode is.
    const float x = std::clamp(u * _width - 0.5f, 0.0f, float(_width - 1));
    const float y = std::clamp(v * _height - 0.5f, 0.0f, float(_height - 1));
    const int x0 = int(x), y0 = int(y);
    // At the last column or row the neighbour is the pixel itself, which keeps the reads inside
    // the texture.
    const int x1 = std::min(x0 + 1, _width - 1), y1 = std::min(y0 + 1, _height - 1);
    const float fx = x - x0, fy = y - y0;
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x1, y0), fx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y1), GetPixel(x1, y1), fx);
    return Color::LerpUnclamped(bottom, top, fy);
}

// Goes through `Color`, so half float values outside 0 to 1 are clamped.
std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color> colors = GetPixels();
    std::vector<Color32> result(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
        result[i] = {ToByte(colors[i].r), ToByte(colors[i].g), ToByte(colors[i].b), ToByte(colors[i].a)};
    return result;
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes) {
    CheckAlive();
    // The bytes have to be in the texture's own format and fill it exactly; only their number is
    // checked.
    if (bytes.size() != _pixels.size())
        throw Error("{} bytes given for a texture of {} bytes", bytes.size(), _pixels.size());
    std::memcpy(_pixels.data(), bytes.data(), bytes.size());
    _dirty = true;
}

Texture2DArray::Texture2DArray(int width, int height, int depth, TextureFormat format, bool mipmaps)
    : LayeredTexture(width, height, depth, format, Gpu::TextureKind::Array2D, mipmaps) {}

Cubemap::Cubemap(int size, TextureFormat format, bool mipmaps)
    : LayeredTexture(size, size, 6, format, Gpu::TextureKind::Cube, mipmaps) {}

RenderTexture::RenderTexture(int width, int height, int depth, TextureFormat format)
    : Texture(width, height, format, Gpu::TextureKind::Texture2D), _depthBits(depth) {
    _wrap = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() = default;

Gpu::RenderTargetDesc RenderTexture::Desc() const {
    return {.width = _width,
            .height = _height,
            .format = _format,
            .depth = _depthBits > 0 && _format != TextureFormat::Depth};
}

Gpu::RenderTarget& RenderTexture::target() {
    CheckAlive();
    const uint32_t serial = Gpu::Context::Require().serial();
    if (!_own || _context != serial) {
        _own = std::make_unique<Gpu::RenderTarget>(Desc());
        _context = serial;
        // A new target has default sampling, so this makes the block below apply the texture's
        // own. What was drawn into an earlier target is not carried over.
        _samplingChanged = true;
    }
    if (_samplingChanged) {
        Configure(_own->color());
        _samplingChanged = false;
    }
    return *_own;
}

void RenderTexture::OnDestroyed() { _own.reset(); }

// Lends the first idle texture that matches, or makes one. Depth counts only as present or absent,
// so requests for 16 and 24 bits can share a texture. A reused texture is not cleared here and may
// still show its last contents.
Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, TextureFormat format) {
    CheckSize(width, height);
    Device& device = Device::Get();
    const bool wantsDepth = depth > 0;
    for (Device::Temporary& entry : device.temporaries) {
        RenderTexture& texture = *entry.texture;
        if (entry.inUse || texture._width != width || texture._height != height || texture._format != format ||
            (texture._depthBits > 0) != wantsDepth)
            continue;
        entry.inUse = true;
        // The last borrower may have changed the sampling, so it is set back to what a new
        // borrower expects.
        texture._wrap = TextureWrapMode::Clamp;
        texture._filter = FilterMode::Bilinear;
        texture._samplingChanged = true;
        return entry.texture;
    }
    Ref<RenderTexture> texture = MakeRef<RenderTexture>(width, height, depth, format);
    texture->_temporary = true;
    texture->name = "temporary";
    texture->target();
    device.temporaries.push_back({texture, true, 0});
    return texture;
}

// The texture stays in the list for reuse. Null, a texture that did not come from `GetTemporary`,
// or one already dropped from the list ends at the throw below.
void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (texture && texture->_temporary) {
        Device& device = Device::Get();
        for (Device::Temporary& entry : device.temporaries) {
            if (entry.texture.get() != texture) continue;
            if (!entry.inUse) throw Error("the temporary texture was released already");
            entry.inUse = false;
            entry.releasedAt = device.frame;
            return;
        }
    }
    throw Error("ReleaseTemporary takes a texture from GetTemporary");
}

void RenderTexture::EndFrame() {
    // Without a context the frame is not counted, so idle textures do not age.
    if (!Gpu::Context::Current()) return;
    Device& device = Device::Get();
    ++device.frame;
    std::erase_if(device.temporaries, [&](Device::Temporary& entry) {
        // With a limit of N, a texture released in frame 10 is kept up to frame 10 + N and dropped
        // in the one after. Textures still lent out are kept however old they are.
        if (entry.inUse || device.frame - entry.releasedAt <= Gpu::RenderTargetPool::idleFrames) return false;
        // Marked before the list lets go of it, so that code still holding a reference finds the
        // texture destroyed.
        entry.texture->MarkDestroyed();
        return true;
    });
}

}  // namespace Engine
