#pragma once

#include "engine/gpu/gl_object.h"
#include "engine/gpu/state_cache.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Gpu {

/// Alpha8 is kept in one red channel that samples as (0, 0, 0, a). RGBA16F holds IEEE half floats and can be
/// fetched in a vertex shader. Depth holds 24-bit depth that samples as red, 0 at the near plane and 1 at the far
/// one; it is only ever point-filtered (GL ES filters no depth texture) and cannot be read back.
enum class TextureFormat : uint8_t { RGBA8, RG8, R8, Alpha8, RGBA16F, Depth };

/// Cube layers are the faces +x, -x, +y, -y, +z, -z.
enum class TextureKind : uint8_t { Texture2D, Array2D, Cube };

enum class Wrap : uint8_t { Repeat, Clamp, Mirror };

/// Trilinear also blends between mip levels; without mips it is bilinear.
enum class Filter : uint8_t { Point, Bilinear, Trilinear };

struct TextureDesc {
    TextureKind kind = TextureKind::Texture2D;
    TextureFormat format = TextureFormat::RGBA8;
    int width = 1;
    int height = 1;
    int layers = 1;  ///< Of an array; a cube has 6, a plain texture 1.
    bool mipmaps = false;
};

/// Bytes of one pixel of `format` as the CPU writes and reads it.
int BytesPerPixel(TextureFormat format);
/// The format's name, such as "RGBA16F", for messages.
const char* NameOf(TextureFormat format);

/// A texture with fixed size and format. CPU pixels are tightly packed, bottom row first: row 0 is v = 0.
/// Starts with bilinear filtering and clamped edges.
class Texture {
public:
    /// Throws for a size the device cannot hold or a layer count that does not fit the kind.
    explicit Texture(const TextureDesc& desc);

    const TextureDesc& desc() const { return _desc; }
    int width() const { return _desc.width; }
    int height() const { return _desc.height; }
    int levels() const { return _levels; }
    GLuint id() const { return _texture.id(); }
    GLenum target() const;

    /// Writes a rectangle of mip `level` of `layer`. Throws when the rectangle leaves the level or `pixels` has
    /// not exactly its size.
    void Write(std::span<const uint8_t> pixels, const PixelRect& rect, int layer = 0, int level = 0);
    /// Writes the whole of level 0 of `layer`.
    void Write(std::span<const uint8_t> pixels, int layer = 0);
    /// Fills the lower levels from level 0.
    void GenerateMipmaps();

    void SetWrap(Wrap u, Wrap v);
    void SetFilter(Filter filter);

    /// Level 0 of `layer`, read back through a framebuffer, in the CPU layout above.
    std::vector<uint8_t> Read(int layer = 0) const;

    /// Binds to a texture unit (0..14; the last is kept for edits) for drawing. Throws outside all units.
    void Bind(int unit) const;

private:
    void BindForEdit() const;

    TextureDesc _desc;
    int _levels = 1;
    GlTexture _texture;
};

}  // namespace Engine::Gpu
