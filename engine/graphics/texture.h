#pragma once

#include "engine/base/object.h"
#include "engine/gpu/render_target.h"
#include "engine/gpu/texture.h"
#include "engine/math/color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;

using TextureFormat = Gpu::TextureFormat;
using TextureWrapMode = Gpu::Wrap;
using FilterMode = Gpu::Filter;

/// An image the GPU samples. The GL texture is made when first drawn (or applied) and freed with the asset.
class Texture : public Object {
public:
    static void Reflect(TypeBuilder<Texture>& type);

    std::string name;

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    Gpu::TextureKind kind() const { return _kind; }

    TextureWrapMode wrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrapMode mode);
    FilterMode filterMode() const { return _filter; }
    void SetFilterMode(FilterMode mode);

    /// The GL texture, up to date with what was applied. Throws for a destroyed texture or without a context.
    virtual Gpu::Texture& gpu() = 0;
    /// Whether a GL texture exists now.
    virtual bool uploaded() const = 0;

protected:
    Texture(int width, int height, TextureFormat format, Gpu::TextureKind kind);
    void Configure(Gpu::Texture& texture) const;
    void CheckAlive() const;

    int _width;
    int _height;
    TextureFormat _format;
    Gpu::TextureKind _kind;
    TextureWrapMode _wrap = TextureWrapMode::Repeat;
    FilterMode _filter = FilterMode::Bilinear;
    bool _samplingChanged = false;
};

/// Pixels kept on the CPU in the texture's format, tightly packed with row 0 at v = 0, and uploaded by `Apply`.
/// Shared by the plain, array and cube textures, which differ in layer count.
class LayeredTexture : public Texture {
public:
    int layers() const { return _layers; }
    bool mipmaps() const { return _mipmaps; }

    Gpu::Texture& gpu() override;
    bool uploaded() const override { return _gpu != nullptr; }

protected:
    LayeredTexture(int width, int height, int layers, TextureFormat format, Gpu::TextureKind kind, bool mipmaps);
    ~LayeredTexture() override;
    void OnDestroyed() override;

    Color Pixel(int x, int y, int layer) const;
    void SetPixel(int x, int y, int layer, const Color& color);
    std::vector<Color> Pixels(int layer) const;
    void SetLayerPixels(std::span<const Color> colors, int layer);
    void Upload(bool updateMipmaps);
    uint8_t* At(int x, int y, int layer);
    const uint8_t* At(int x, int y, int layer) const;
    void CheckLayer(int layer) const;

    int _layers;
    bool _mipmaps;
    std::vector<uint8_t> _pixels;  // Layer after layer.
    std::unique_ptr<Gpu::Texture> _gpu;
    uint32_t _context = 0;
    bool _dirty = true;
};

/// A plain texture. Reading and writing pixels works on the CPU copy; `Apply` sends it to the GPU.
class Texture2D final : public LayeredTexture {
public:
    static void Reflect(TypeBuilder<Texture2D>& type);

    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8, bool mipmaps = false);

    /// Decodes a PNG or JPEG into a new RGBA8 texture; null for data that is not a whole image.
    static Ref<Texture2D> FromImage(std::span<const uint8_t> bytes, bool mipmaps = false);
    /// The built-in 4×4 textures: "white", "black", "gray", "clear", "bump" (the flat normal). Null for another name.
    static Texture2D* Builtin(std::string_view name);

    /// Throws outside the texture.
    Color GetPixel(int x, int y) const { return Pixel(x, y, 0); }
    void SetPixel(int x, int y, const Color& color) { LayeredTexture::SetPixel(x, y, 0, color); }
    /// Bilinear, clamped at the edges; u and v in 0..1.
    Color GetPixelBilinear(float u, float v) const;
    /// Every pixel, row after row from the bottom.
    std::vector<Color> GetPixels() const { return Pixels(0); }
    /// Throws unless there is one colour per pixel.
    void SetPixels(std::span<const Color> colors) { SetLayerPixels(colors, 0); }
    std::vector<Color32> GetPixels32() const;
    /// The CPU bytes in the texture's format.
    std::span<const uint8_t> GetRawTextureData() const { return _pixels; }
    /// Throws unless `bytes` has exactly the texture's size.
    void LoadRawTextureData(std::span<const uint8_t> bytes);
    /// Uploads the CPU pixels; with mipmaps, also rebuilds the lower levels when `updateMipmaps`.
    void Apply(bool updateMipmaps = true) { Upload(updateMipmaps); }
};

/// Layers of equal size and format, sampled as `sampler2DArray`.
class Texture2DArray final : public LayeredTexture {
public:
    Texture2DArray(int width, int height, int depth, TextureFormat format = TextureFormat::RGBA8, bool mipmaps = false);

    int depth() const { return _layers; }
    std::vector<Color> GetPixels(int layer) const { return Pixels(layer); }
    void SetPixels(std::span<const Color> colors, int layer) { SetLayerPixels(colors, layer); }
    void Apply(bool updateMipmaps = true) { Upload(updateMipmaps); }
};

/// The faces of a cube, sampled as `samplerCube`.
enum class CubemapFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

class Cubemap final : public LayeredTexture {
public:
    Cubemap(int size, TextureFormat format = TextureFormat::RGBA8, bool mipmaps = false);

    std::vector<Color> GetPixels(CubemapFace face) const { return Pixels(int(face)); }
    void SetPixels(std::span<const Color> colors, CubemapFace face) { SetLayerPixels(colors, int(face)); }
    Color GetPixel(CubemapFace face, int x, int y) const { return Pixel(x, y, int(face)); }
    void SetPixel(CubemapFace face, int x, int y, const Color& color) {
        LayeredTexture::SetPixel(x, y, int(face), color);
    }
    void Apply(bool updateMipmaps = true) { Upload(updateMipmaps); }
};

/// A texture that cameras and blits draw into, with an optional depth buffer. One of the Depth format keeps the
/// depth of what is drawn into it, for shaders to sample, and has no colour.
class RenderTexture final : public Texture {
public:
    static void Reflect(TypeBuilder<RenderTexture>& type);

    /// `depth` is the depth buffer's bits: 0 for none, else 24 with 8 of stencil; a Depth format ignores it.
    RenderTexture(int width, int height, int depth = 24, TextureFormat format = TextureFormat::RGBA8);
    ~RenderTexture() override;

    /// A target of this size and format from the pool of temporaries, made only when no released one fits.
    /// Hand it back with `ReleaseTemporary`; one not asked for again for a few frames is freed.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                           TextureFormat format = TextureFormat::RGBA8);
    /// Throws for a texture that is not out of the pool.
    static void ReleaseTemporary(RenderTexture* texture);
    /// Ends a frame of the pool: frees temporaries idle for too long.
    static void EndFrame();

    int depth() const { return _depthBits; }
    bool temporary() const { return _temporary; }

    /// The framebuffer and its colour texture, made when first needed.
    Gpu::RenderTarget& target();
    Gpu::Texture& gpu() override { return target().color(); }
    bool uploaded() const override { return _own != nullptr; }
    /// The colour as 8-bit RGBA, bottom row first.
    Gpu::Image ReadPixels() { return target().Read(); }

protected:
    void OnDestroyed() override;

private:
    Gpu::RenderTargetDesc Desc() const;

    int _depthBits;
    bool _temporary = false;
    std::unique_ptr<Gpu::RenderTarget> _own;
    uint32_t _context = 0;
};

}  // namespace Engine
