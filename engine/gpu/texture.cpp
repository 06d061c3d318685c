/*
 * Creates textures with immutable storage, uploads and reads back their pixels, and sets how they
 * are sampled. The constructor checks the description, fixes the layer and level counts that Write
 * and Read later check against, allocates the storage and sets the default sampling. Edits bind
 * the texture on a reserved unit through the context's StateCache, because the GL calls used here
 * act on the texture of the active unit. Write does not touch other mip levels, so GenerateMipmaps
 * has to follow a change to level 0 when the lower levels should match it.
 */
#include "engine/gpu/texture.h"

#include "engine/base/error.h"
#include "engine/gpu/context.h"

#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <bit>

namespace Engine::Gpu {
namespace {

struct FormatInfo {
    GLenum internal, format, type;
    int bytes;
};

// Indexed by TextureFormat, so the entries must stay in the enum's order. R8 and Alpha8 share one
// storage format and differ only in the swizzle set by the constructor. RGBA16F takes 8 bytes:
// four channels of 2.
constexpr FormatInfo formats[] = {
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4}, {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2},
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1},     {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1},
    {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8},  {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4},
};

const FormatInfo& Info(TextureFormat format) { return formats[static_cast<int>(format)]; }

// Indexed by Wrap: Repeat, Clamp, Mirror.
constexpr GLenum wraps[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};

// Edits go through the last unit, so that the units a draw has bound stay as they are.
constexpr int editUnit = StateCache::textureUnits - 1;

// GL numbers the six cube face targets consecutively from +x, so layer 3 gives the -y face.
// Uploads and framebuffer attachments need a single face, while binding and parameters take the
// whole cube target.
GLenum FaceOrTarget(TextureKind kind, int layer) {
    return kind == TextureKind::Cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer) : GL_TEXTURE_2D;
}

}  // namespace

int BytesPerPixel(TextureFormat format) { return Info(format).bytes; }

const char* NameOf(TextureFormat format) {
    static constexpr const char* names[] = {"RGBA8", "RG8", "R8", "Alpha8", "RGBA16F", "Depth"};
    return names[static_cast<int>(format)];
}

// The checks run before the GL texture is created, so a rejected description leaves no object
// behind. They need a context first, because the size limit is asked of GL.
Texture::Texture(const TextureDesc& desc) : _desc(desc) {
    Context& context = Context::Require();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (desc.width < 1 || desc.height < 1 || desc.width > maxSize || desc.height > maxSize)
        throw Error("texture size {}x{} is outside 1..{}", desc.width, desc.height, maxSize);
    // The layer count given for a cube or plain texture is overwritten rather than checked. Later
    // range checks can then use _desc.layers for each kind.
    if (desc.kind == TextureKind::Cube) {
        if (desc.width != desc.height) throw Error("cube faces must be square, not {}x{}", desc.width, desc.height);
        _desc.layers = 6;
    } else if (desc.kind == TextureKind::Texture2D) {
        _desc.layers = 1;
    } else if (desc.layers < 1 || desc.layers > 2048) {
        throw Error("a texture array of {} layers", desc.layers);
    }
    // A full chain halves the larger side down to 1. For 256x64, bit_width(256) is 9, giving
    // levels of 256, 128 and so on to 1.
    if (desc.mipmaps) _levels = std::bit_width(unsigned(std::max(desc.width, desc.height)));

    _texture = GlTexture::Create();
    // The storage and parameter calls below act on the bound texture, so this bind must come
    // first. The binds inside SetWrap and SetFilter then find it in place.
    context.state().BindTexture(editUnit, target(), _texture.id());
    const FormatInfo& info = Info(desc.format);
    if (desc.kind == TextureKind::Array2D)
        glTexStorage3D(target(), _levels, info.internal, desc.width, desc.height, _desc.layers);
    else
        glTexStorage2D(target(), _levels, info.internal, desc.width, desc.height);
    // The single stored channel is red. The swizzle moves it to alpha when sampled and makes the
    // colour channels read 0.
    if (desc.format == TextureFormat::Alpha8) {
        const GLint swizzle[] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
        glTexParameteri(target(), GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(target(), GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(target(), GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(target(), GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    }
    glTexParameteri(target(), GL_TEXTURE_MAX_LEVEL, _levels - 1);
    SetWrap(Wrap::Clamp, Wrap::Clamp);
    SetFilter(Filter::Bilinear);
}

GLenum Texture::target() const {
    switch (_desc.kind) {
        case TextureKind::Array2D:
            return GL_TEXTURE_2D_ARRAY;
        case TextureKind::Cube:
            return GL_TEXTURE_CUBE_MAP;
        default:
            return GL_TEXTURE_2D;
    }
}

void Texture::BindForEdit() const { Context::Require().state().BindTexture(editUnit, target(), _texture.id()); }

void Texture::Bind(int unit) const { Context::Require().state().BindTexture(unit, target(), _texture.id()); }

void Texture::Write(std::span<const uint8_t> pixels, const PixelRect& rect, int layer, int level) {
    if (level < 0 || level >= _levels) throw Error("mip level {} of a texture with {}", level, _levels);
    if (layer < 0 || layer >= _desc.layers) throw Error("layer {} of a texture with {}", layer, _desc.layers);
    // Sides halve and round down, but stop at 1: level 3 of a 100x20 texture is 12x2 and level 6
    // is 1x1. The level is checked above, before it is used as a shift.
    int levelWidth = std::max(1, _desc.width >> level), levelHeight = std::max(1, _desc.height >> level);
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.x + rect.width > levelWidth ||
        rect.y + rect.height > levelHeight)
        throw Error("rectangle {}x{} at ({}, {}) leaves the {}x{} texture", rect.width, rect.height, rect.x, rect.y,
                    levelWidth, levelHeight);
    const FormatInfo& info = Info(_desc.format);
    // The size_t cast makes the product run in size_t instead of int. A 3x2 rectangle of RG8 takes
    // 3 * 2 * 2 = 12 bytes.
    size_t expected = size_t(rect.width) * rect.height * info.bytes;
    if (pixels.size() != expected)
        throw Error("{} bytes of pixels for a {}x{} rectangle that takes {}", pixels.size(), rect.width, rect.height,
                    expected);
    // An empty rectangle is accepted once it has passed the checks, and causes no bind or upload.
    if (expected == 0) return;
    BindForEdit();
    // An array layer is addressed as the z offset of a box one layer deep; a cube face is chosen
    // by its target instead.
    if (_desc.kind == TextureKind::Array2D)
        glTexSubImage3D(target(), level, rect.x, rect.y, layer, rect.width, rect.height, 1, info.format, info.type,
                        pixels.data());
    else
        glTexSubImage2D(FaceOrTarget(_desc.kind, layer), level, rect.x, rect.y, rect.width, rect.height, info.format,
                        info.type, pixels.data());
}

void Texture::Write(std::span<const uint8_t> pixels, int layer) {
    Write(pixels, {0, 0, _desc.width, _desc.height}, layer, 0);
}

void Texture::GenerateMipmaps() {
    if (_levels == 1) return;
    BindForEdit();
    glGenerateMipmap(target());
}

void Texture::SetWrap(Wrap u, Wrap v) {
    BindForEdit();
    glTexParameteri(target(), GL_TEXTURE_WRAP_S, wraps[int(u)]);
    glTexParameteri(target(), GL_TEXTURE_WRAP_T, wraps[int(v)]);
    // Cube maps are sampled with a direction, so the third coordinate has a wrap mode too. It
    // stays clamped whatever u and v are.
    if (_desc.kind == TextureKind::Cube) glTexParameteri(target(), GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

void Texture::SetFilter(Filter filter) {
    if (_desc.format == TextureFormat::Depth) filter = Filter::Point;  // A filtered depth texture samples as 0.
    // Only the minifying filter can use mips. One without a MIPMAP part would sample level 0
    // alone, so the choice depends on whether lower levels exist.
    bool mips = _levels > 1;
    GLenum min = GL_NEAREST, mag = GL_NEAREST;
    switch (filter) {
        case Filter::Point:
            min = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
            break;
        case Filter::Bilinear:
            mag = GL_LINEAR;
            min = mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
            break;
        case Filter::Trilinear:
            mag = GL_LINEAR;
            min = mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
            break;
    }
    BindForEdit();
    glTexParameteri(target(), GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(target(), GL_TEXTURE_MAG_FILTER, mag);
}

// Attaches level 0 of the layer to a temporary framebuffer and reads it from there, as GL ES has
// no call that reads a texture directly. The framebuffer bound before is put back at the end.
std::vector<uint8_t> Texture::Read(int layer) const {
    if (layer < 0 || layer >= _desc.layers) throw Error("layer {} of a texture with {}", layer, _desc.layers);
    if (_desc.format == TextureFormat::Depth) throw Error("a depth texture cannot be read back; sample it");
    StateCache& state = Context::Require().state();
    // Taken before the bind below, which replaces the cache's record.
    GLuint previous = state.framebuffer();
    GlFramebuffer framebuffer = GlFramebuffer::Create();
    state.BindFramebuffer(framebuffer.id());
    if (_desc.kind == TextureKind::Array2D)
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, id(), 0, layer);
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, FaceOrTarget(_desc.kind, layer), id(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw Error("this device cannot read back {} textures", NameOf(_desc.format));

    size_t count = size_t(_desc.width) * _desc.height;
    // The fixed-point formats use one byte per channel, so their byte count is also their channel
    // count. RGBA16F has 8 bytes for 4 channels.
    int channels = _desc.format == TextureFormat::RGBA16F ? 4 : Info(_desc.format).bytes;
    std::vector<uint8_t> result(count * Info(_desc.format).bytes);
    // Half-float pixels are read as 32-bit floats and packed back to 16 bits each, so 16 bytes per
    // pixel become 8. A value of 1.0 is stored as 0x3C00.
    if (_desc.format == TextureFormat::RGBA16F) {
        std::vector<float> floats(count * 4);
        glReadPixels(0, 0, _desc.width, _desc.height, GL_RGBA, GL_FLOAT, floats.data());
        for (size_t i = 0; i < floats.size(); ++i) {
            uint16_t half = glm::packHalf1x16(floats[i]);
            std::memcpy(&result[i * 2], &half, 2);
        }
    } else {
        // Fixed-point colour is always readable as RGBA bytes; keep the channels the format has.
        std::vector<uint8_t> rgba(count * 4);
        glReadPixels(0, 0, _desc.width, _desc.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // For RG8, pixel 5 copies bytes 20 and 21 of the RGBA data to bytes 10 and 11. Alpha8
        // keeps the red byte, which is where its alpha lies: the swizzle applies to sampling, not
        // to framebuffer reads.
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c) result[i * channels + c] = rgba[i * 4 + c];
    }
    // The marker ~0u means the cache did not know the earlier binding, so there is no name to bind
    // again.
    if (previous != ~0u) state.BindFramebuffer(previous);
    return result;
}

}  // namespace Engine::Gpu
