/*
 * Checks textures, meshes and sprites both as data held by the CPU and as what reaches the GPU.
 * Writes to a texture or mesh go to its CPU copy first; Apply sends texture pixels on, and drawing
 * a mesh shows its current arrays. The tests then read back pixels or raw bytes and compare them
 * with the values written. Wrong sizes, indices or rectangles are expected to throw, while
 * undecodable image data gives null.
 */
#include "tests/engine/graphics/graphics_fixture.h"

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/graphics/sprite.h"

#include <cmath>

using namespace Engine;

namespace {

// Compares channel by channel, alpha included. The default tolerance is a little under one 8-bit
// step, 1/255 or about 0.0039, so a channel that is off by a whole step fails.
bool Near(const Color& a, const Color& b, float tolerance = 0.003f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

}  // namespace

TEST_F(GraphicsTest, TextureRowZeroIsTheBottom) {
    auto texture = MakeRef<Texture2D>(2, 2);
    texture->SetFilterMode(FilterMode::Point);
    // The list runs along the bottom row first: red at (0, 0), green at (1, 0), blue at (0, 1),
    // white at (1, 1). Four different colours make a flip in either direction visible.
    texture->SetPixels(std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}});
    texture->Apply();
    Material material(Shader::Find("Unlit/Texture"));
    material.SetMainTexture(texture.get());
    Ref<Mesh> quad = Quad(2);
    Clear();
    Graphics::DrawMesh(*quad, At(0, 0), material);
    Save("graphics_texture_rows");
    EXPECT_EQ(Pixel(2, 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(29, 2), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(2, 29), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(texture->GetPixel(1, 1), Color(1, 1, 1, 1));
    EXPECT_THROW(texture->GetPixel(2, 0), Error);
    EXPECT_THROW(texture->SetPixels(std::vector<Color>(3)), Error);
}

TEST_F(GraphicsTest, PixelsSurviveEachFormatOnTheGpu) {
    struct Case {
        TextureFormat format;
        // What is read differs from what was written where the format lacks a channel: a missing
        // colour reads as 0, and the missing alpha of RG8 as 1.
        Color written, read;
    } cases[] = {
        {TextureFormat::RGBA8, {0.2f, 0.4f, 0.6f, 0.8f}, {0.2f, 0.4f, 0.6f, 0.8f}},
        {TextureFormat::RG8, {0.2f, 0.4f, 0.6f, 0.8f}, {0.2f, 0.4f, 0, 1}},
        {TextureFormat::Alpha8, {0.2f, 0.4f, 0.6f, 0.8f}, {0, 0, 0, 0.8f}},
        {TextureFormat::RGBA16F, {-2.5f, 0.25f, 1000, 0.5f}, {-2.5f, 0.25f, 1000, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Gpu::NameOf(c.format));
        // A width of 3 gives rows of 3 bytes in Alpha8 and 6 in RG8, so row padding added on
        // upload or readback would upset the byte comparison.
        auto texture = MakeRef<Texture2D>(3, 2, c.format);
        texture->SetPixels(std::vector<Color>(6, c.written));
        // One differing texel in the last corner keeps the image from being uniform, so swapped
        // rows or columns cannot pass unnoticed.
        texture->SetPixel(2, 1, Color(0, 0, 0, 0));
        EXPECT_TRUE(Near(texture->GetPixel(0, 0), c.read));
        texture->Apply();
        const std::vector<uint8_t> back = texture->gpu().Read();
        EXPECT_EQ(std::vector<uint8_t>(texture->GetRawTextureData().begin(), texture->GetRawTextureData().end()), back);
    }
    auto layers = MakeRef<Texture2DArray>(2, 2, 3, TextureFormat::RGBA8);
    layers->SetPixels(std::vector<Color>(4, Color(0, 1, 0, 1)), 2);
    layers->Apply();
    // Byte 1 is the green of the layer's first texel. Layer 1 was not written and must stay 0,
    // which shows that the upload went to layer 2 alone.
    EXPECT_EQ(layers->gpu().Read(2)[1], 255);
    EXPECT_EQ(layers->gpu().Read(1)[1], 0);
    EXPECT_THROW(layers->SetPixels(std::vector<Color>(4), 3), Error);
    auto cube = MakeRef<Cubemap>(2);
    cube->SetPixel(CubemapFace::NegativeZ, 1, 1, Color(1, 0, 0, 1));
    cube->Apply();
    // Texel (1, 1) of a face 2 wide is number 1 * 2 + 1 = 3, and at 4 bytes a texel its red is
    // byte 12.
    EXPECT_EQ(cube->gpu().Read(int(CubemapFace::NegativeZ))[12], 255);
}

TEST_F(GraphicsTest, DamagedImagesGiveNull) {
    auto texture = MakeRef<Texture2D>(3, 2);
    texture->SetPixel(0, 1, Color(1, 0, 0, 1));
    texture->Apply();
    Gpu::Image image{3, 2, texture->gpu().Read()};
    image.WritePng("build/test-output/graphics_small.png");
    const Bytes png = Files::ReadBytes("build/test-output/graphics_small.png");
    Ref<Texture2D> decoded = Texture2D::FromImage(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetPixel(0, 1), Color(1, 0, 0, 1));  // files go top row first; textures bottom row first
    EXPECT_EQ(Texture2D::FromImage(std::span<const uint8_t>(png.data(), png.size() / 2)), nullptr);
    std::vector<uint8_t> corrupt(png.begin(), png.end());
    // A PNG starts with an 8-byte signature, then the header chunk's length and name, 4 bytes
    // each. Starting at 16 leaves these intact, so the data still looks like a PNG and the damage
    // begins in the header's fields.
    for (size_t i = 16; i < corrupt.size(); i += 7) corrupt[i] ^= 0x5a;
    EXPECT_EQ(Texture2D::FromImage(corrupt), nullptr);
    EXPECT_EQ(Texture2D::FromImage({}), nullptr);
}

TEST_F(GraphicsTest, TangentsRunAlongUAndSayWhichWayVRuns) {
    Ref<Mesh> quad = Quad(2);
    EXPECT_THROW(quad->RecalculateTangents(), Error);  // No normals yet.
    quad->RecalculateNormals();
    // The w sign satisfies bitangent = w * (normal x tangent). With normal (0, 0, -1) and tangent
    // (1, 0, 0) the cross product is (0, -1, 0); v runs up, so w must be -1.
    const struct {
        std::vector<Vector2> uv;
        Vector3 tangent;
        float w;
    } cases[] = {
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {1, 0, 0}, -1},  // u right, v up: the bitangent is -(normal x tangent)
        {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}, {-1, 0, 0}, 1},  // mirrored in u
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 0}, 1},   // turned: u up, v right
    };
    for (const auto& c : cases) {
        quad->SetUVs(0, c.uv);
        quad->RecalculateTangents();
        ASSERT_EQ(quad->tangents().size(), 4u);
        for (const Vector4& t : quad->tangents()) {
            EXPECT_EQ(Vector3(t.x, t.y, t.z), c.tangent);
            EXPECT_EQ(t.w, c.w);
        }
    }
    // Uvs that give no direction still leave a unit tangent at right angles to the normal.
    quad->SetUVs(0, std::vector<Vector2>(4));
    // Four equal uvs have no gradient to take a direction from, so the tangent has to come from
    // the normal alone.
    quad->RecalculateTangents();
    const Vector4 t = quad->tangents()[0];
    EXPECT_NEAR(Vector3(t.x, t.y, t.z).magnitude(), 1, 1e-5f);
    EXPECT_NEAR(Vector3::Dot({t.x, t.y, t.z}, quad->normals()[0]), 0, 1e-5f);
}

TEST_F(GraphicsTest, MeshesKeepTheirArraysInStep) {
    Ref<Mesh> quad = Quad(2);
    quad->RecalculateNormals();
    ASSERT_EQ(quad->normals().size(), 4u);
    EXPECT_EQ(quad->normals()[0], Vector3(0, 0, -1));  // facing the camera that looks along +z
    EXPECT_EQ(quad->bounds().size(), Vector3(2, 2, 0));
    EXPECT_THROW(quad->SetColors(std::vector<Color>(3)), Error);
    EXPECT_THROW(quad->SetUVs(2, {}), Error);
    // The quad has vertices 0 to 3, so index 4 is one past the end.
    const int outside[] = {0, 1, 4};
    EXPECT_THROW(quad->SetTriangles(outside), Error);
    EXPECT_THROW(quad->SetTriangles(outside, 1), Error);

    Ref<Mesh> other = Quad(1);
    other->SetColors(std::vector<Color>(4, Color(1, 0, 0, 1)));
    Mesh combined;
    const CombineInstance parts[] = {{quad.get(), 0, Matrix4x4::Translate({-2, 0, 0})},
                                     {other.get(), 0, Matrix4x4::Translate({2, 0, 0})}};
    combined.CombineMeshes(parts, false);
    EXPECT_EQ(combined.vertexCount(), 8);
    EXPECT_EQ(combined.subMeshCount(), 2);
    // The second part's indices are shifted by the 4 vertices of the first, so its vertex 0
    // becomes 4.
    EXPECT_EQ(combined.GetIndices(1)[0], 4);
    EXPECT_EQ(combined.colors()[0], Color(1, 1, 1, 1));  // filled in for the mesh that had none
    EXPECT_EQ(combined.colors()[4], Color(1, 0, 0, 1));
    // The 2-wide quad moved to x = -2 spans -3 to -1, and the 1-wide one moved to x = 2 spans 1.5
    // to 2.5. The larger quad sets the height.
    EXPECT_EQ(combined.bounds().min(), Vector3(-3, -1, 0));
    EXPECT_EQ(combined.bounds().max(), Vector3(2.5f, 1, 0));
    // Combining into the same mesh again replaces its content: 6 + 6 indices in one submesh, not
    // added to the earlier two.
    combined.CombineMeshes(parts, true);
    EXPECT_EQ(combined.subMeshCount(), 1);
    EXPECT_EQ(combined.GetIndices(0).size(), 12u);
}

TEST_F(GraphicsTest, AMeshRewrittenEveryFrameDrawsItsLatestShape) {
    auto mesh = MakeRef<Mesh>();
    mesh->MarkDynamic();
    Material material(Shader::Find("Unlit/Color"));
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    int live = 0;
    for (int frame = 0; frame < 3; ++frame) {
        const float x = -0.75f + frame * 0.75f;  // a small square moving right
        mesh->Clear();
        mesh->SetVertices({{x - 0.2f, -0.2f, 0}, {x - 0.2f, 0.2f, 0}, {x + 0.2f, 0.2f, 0}, {x + 0.2f, -0.2f, 0}});
        mesh->SetTriangles(triangles);
        Clear();
        Graphics::DrawMesh(*mesh, At(0, 0), material);
        // Maps x from -1..1 to pixels: -0.75, 0 and 0.75 give columns 4, 16 and 28. The squares do
        // not overlap there, so a stale shape would miss the tested pixel.
        const int column = int((x + 1) / 2 * size);
        EXPECT_EQ(Pixel(column, 16), (Rgba{255, 255, 255, 255})) << frame;
        // Counted after the first draw, when the mesh's GPU objects exist. Later frames must reuse
        // them or free what they replace.
        if (frame == 0) live = Gpu::LiveObjects();
        EXPECT_EQ(Gpu::LiveObjects(), live);
    }
}

TEST_F(GraphicsTest, SpritesMeasureTheirRect) {
    auto texture = MakeRef<Texture2D>(64, 32);
    texture->name = "sheet";
    // 32 pixels at 32 per unit make a 1 by 1 sprite. The pivot is a fraction of the rect: 0.5 of
    // the height is 16 pixels, which puts the lower edge at -0.5. The uv rect holds min and max
    // corners, so x starts at 32 / 64 = 0.5.
    Ref<Sprite> sprite = Sprite::Create(texture.get(), {32, 0, 32, 32}, {0, 0.5f}, 32, {4, 4, 4, 4});
    EXPECT_EQ(sprite->size(), Vector2(1, 1));
    EXPECT_EQ(sprite->bounds().min(), Vector3(0, -0.5f, 0));
    EXPECT_EQ(sprite->uvRect(), Vector4(0.5f, 0, 1, 1));
    EXPECT_EQ(sprite->pivot(), Vector2(0, 16));
    // 40 + 32 = 72 runs past the texture's width of 64.
    EXPECT_THROW(Sprite::Create(texture.get(), {40, 0, 32, 32}), Error);
    // Opposite borders of 5 and 5 need 10 pixels, but the rect has 8.
    EXPECT_THROW(Sprite::Create(texture.get(), {0, 0, 8, 8}, {}, 100, {5, 0, 5, 0}), Error);
    EXPECT_THROW(Sprite::Create(texture.get(), {0, 0, 8, 8}, {}, 0), Error);

    SpriteAtlas atlas;
    sprite->name = "right";
    atlas.Add(sprite);
    atlas.Add(Sprite::Create(texture.get(), {0, 0, 32, 32}));
    EXPECT_EQ(atlas.GetSprite("right"), sprite.get());
    // A sprite that was given no name of its own is found under its texture's name.
    EXPECT_EQ(atlas.GetSprite("sheet")->rect().x, 0);
    EXPECT_EQ(atlas.GetSprite("none"), nullptr);
}
