/*
 * Feeds `ImageData` and `ModelData` tiny files made on the spot and compares each decoded value,
 * then repeats part of this through an `AssetBundle`. The checks fix the conventions of the
 * decoders: image rows count from the bottom, and models are mirrored along x. `Triangle` holds
 * one glTF model as JSON plus buffer, and `ExpectTriangle` states its decoded form, so each way of
 * packing the model is held to the same result. Errors are thrown by the decoders but become null
 * and a log entry when the model comes from a bundle.
 */
#include <gmock/gmock.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/base/error.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/image_data.h"
#include "engine/content/model_data.h"
#include "tests/engine/content/content_fixtures.h"
#include "tests/support/log_capture.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Pixel = std::array<std::uint8_t, 4>;

// Blue is half transparent, so a decoder that loses the alpha channel is noticed.
constexpr Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 128}, white{255, 255, 255, 255};

// Red and green form the top row, blue and white the bottom one.
Bytes TwoByTwoPng() {
    Bytes top_first;
    for (const Pixel& pixel : {red, green, blue, white}) top_first.insert(top_first.end(), pixel.begin(), pixel.end());
    return Testing::MakePng(2, 2, top_first);
}

TEST(ContentImage, RowZeroIsTheBottomRowOfTheFile) {
    const ImageData image = ImageData::Decode(TwoByTwoPng());
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    // The third pixel in the file is the first of the decoded image, because y counts upwards.
    EXPECT_EQ(image.Pixel(0, 0), blue);
    EXPECT_EQ(image.Pixel(1, 0), white);
    EXPECT_EQ(image.Pixel(0, 1), red);
    EXPECT_EQ(image.Pixel(1, 1), green);
    // With a width of 2 the columns are 0 and 1, so 2 is the first one outside.
    EXPECT_THROW(image.Pixel(2, 0), Error);

    // A JPEG of one colour, and a greyscale PNG that gains full alpha.
    Bytes jpeg;
    const Bytes grey(8 * 8 * 3, 200);
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) {
            static_cast<Bytes*>(out)->insert(static_cast<Bytes*>(out)->end(), static_cast<std::uint8_t*>(data),
                                             static_cast<std::uint8_t*>(data) + size);
        },
        &jpeg, 8, 8, 3, grey.data(), 90);
    const ImageData photo = ImageData::Decode(jpeg);
    EXPECT_EQ(photo.width, 8);
    // JPEG loses detail, so the value may differ slightly from 200.
    EXPECT_NEAR(photo.Pixel(3, 3)[0], 200, 3);
    // JPEG stores no alpha; the decoder fills in full opacity.
    EXPECT_EQ(photo.Pixel(3, 3)[3], 255);
}

TEST(ContentImage, DamagedFilesGiveAnError) {
    const Bytes png = TwoByTwoPng();
    Bytes corrupt = png;
    // The signature, the header chunk and the closing 12-byte chunk stay intact, so the file still
    // begins and ends like a PNG and the fault lies in the pixel data chunk.
    for (std::size_t at = 40; at < corrupt.size() - 12; ++at) corrupt[at] ^= 0x55;
    // The signature takes 8 bytes and the header chunk 25, so a cut at 30 falls inside that first
    // chunk.
    const Bytes cases[] = {Bytes(png.begin(), png.begin() + 30), corrupt, ToBytes("GIF89a not really"), Bytes{}};
    for (const Bytes& bytes : cases) EXPECT_THROW(ImageData::Decode(bytes), Error);
}

// One triangle with uvs, indices, a material with a texture, a node hierarchy and a skin.
struct Triangle {
    // Positions fill bytes 0 to 35, uvs 36 to 59, indices 60 to 67 and the matrix 68 to 131: 132
    // bytes, the length that the JSON states.
    Bytes buffer;
    std::string json;

    // An empty `bufferUri` leaves the buffer without a "uri", as needed for a GLB, whose own
    // binary chunk supplies the data.
    explicit Triangle(std::string_view bufferUri) {
        const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        const float uvs[] = {0, 0, 1, 0, 0, 1};
        // Three indices take 6 bytes and would end at 66; the fourth moves the matrix to 68, a
        // multiple of 4 as its floats require.
        const std::uint16_t indices[] = {0, 1, 2, 0};  // The last one is padding.
        // Stored column by column, so the translation 7, 8, 9 is in elements 12 to 14.
        float inverseBind[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
        // The order of these calls must match the byte offsets of the buffer views and accessors
        // in the JSON.
        Append(positions, sizeof positions);
        Append(uvs, sizeof uvs);
        Append(indices, sizeof indices);
        Append(inverseBind, sizeof inverseBind);
        // A template that is not valid JSON until the words URI and COUNT have been replaced
        // below.
        json = R"({
  "asset": {"version": "2.0"},
  "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [
    {"name": "root", "children": [1], "translation": [1, 2, 3], "rotation": [0, 0.6, 0, 0.8]},
    {"name": "tri", "mesh": 0, "skin": 0, "matrix": [2,0,0,0, 0,2,0,0, 0,0,2,0, 4,5,6,1]}],
  "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2,
                                             "material": 0}]}],
  "materials": [{"name": "Mat", "pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.25, 1],
                                                         "baseColorTexture": {"index": 0}}}],
  "textures": [{"source": 0}],
  "images": [{"uri": "tex.png"}],
  "skins": [{"joints": [0], "inverseBindMatrices": 3}],
  "buffers": [{"byteLength": 132 URI}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 60},
                  {"buffer": 0, "byteOffset": 60, "byteLength": 6},
                  {"buffer": 0, "byteOffset": 68, "byteLength": 64}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC2"},
    {"bufferView": 1, "componentType": 5123, "count": COUNT, "type": "SCALAR"},
    {"bufferView": 2, "componentType": 5126, "count": 1, "type": "MAT4"}]
})";
        // The search respects case, so the lower-case "uri" of the image is not hit. With
        // "tri.bin" the buffer entry becomes {"byteLength": 132, "uri": "tri.bin"}.
        Replace("URI", bufferUri.empty() ? std::string() : fmt::format(R"(, "uri": "{}")", bufferUri));
        Replace("COUNT", "3");
    }
    void Append(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        buffer.insert(buffer.end(), bytes, bytes + size);
    }
    // Changes the first match only, and does nothing when there is none, so the text given by a
    // test must match the JSON to the letter.
    void Replace(std::string_view from, std::string_view to) {
        const std::size_t at = json.find(from);
        if (at != std::string::npos) json.replace(at, from.size(), to);
    }
    // Works on a copy, leaving this triangle's JSON as it was. It adds a "uri" of its own, so it
    // is for triangles made with an empty `bufferUri`.
    std::string Embedded() const {
        Triangle copy = *this;
        copy.Replace("\"byteLength\": 132",
                     fmt::format(R"("byteLength": 132, "uri": "data:application/octet-stream;base64,{}")",
                                 Testing::Base64(buffer)));
        return copy.json;
    }
};

// The expected numbers differ from the source because x is mirrored: x of a position or
// translation changes its sign, and so do y and z of a rotation. A failed ASSERT leaves only this
// helper; the calling test goes on.
void ExpectTriangle(const ModelData& model) {
    ASSERT_EQ(model.meshes.size(), 1u);
    ASSERT_EQ(model.meshes[0].primitives.size(), 1u);
    const ModelData::Primitive& primitive = model.meshes[0].primitives[0];
    EXPECT_EQ(primitive.vertexCount(), 3u);
    // Vertex (1, 0, 0) becomes (-1, 0, 0). Negative and positive zero compare equal, so the sign
    // of a zero is not tested.
    EXPECT_THAT(primitive.positions, ElementsAreArray({-0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, -0.0f, 1.0f, 0.0f}));
    EXPECT_THAT(primitive.uv0, ElementsAreArray({0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f}));
    // The order stays 0, 1, 2; the mirroring by itself reverses the winding of the triangle.
    EXPECT_THAT(primitive.indices, ElementsAre(0u, 1u, 2u));
    // Attributes that the file does not have stay empty and are not filled with defaults.
    EXPECT_TRUE(primitive.normals.empty() && primitive.uv1.empty() && primitive.joints.empty());
    // 4 means triangles in glTF and applies here by default, since the JSON names no mode.
    EXPECT_EQ(primitive.mode, 4);
    EXPECT_EQ(primitive.material, 0);

    ASSERT_EQ(model.materials.size(), 1u);
    EXPECT_EQ(model.materials[0].name, "Mat");
    EXPECT_THAT(model.materials[0].baseColor, ElementsAre(1.0f, 0.5f, 0.25f, 1.0f));
    // This is the index of the image, reached through the "source" of texture 0, and -1 stands for
    // no texture.
    EXPECT_EQ(model.materials[0].baseColorTexture.image, 0);
    EXPECT_EQ(model.materials[0].normalTexture.image, -1);
    ASSERT_EQ(model.images.size(), 1u);
    EXPECT_EQ(model.images[0].uri, "tex.png");

    ASSERT_EQ(model.nodes.size(), 2u);
    EXPECT_THAT(model.roots, ElementsAre(0));
    EXPECT_THAT(model.nodes[0].children, ElementsAre(1));
    // glTF lists only children, so the parent is worked out by the decoder.
    EXPECT_EQ(model.nodes[1].parent, 0);
    EXPECT_THAT(model.nodes[0].translation, ElementsAre(-1.0f, 2.0f, 3.0f));
    EXPECT_THAT(model.nodes[0].rotation, ElementsAre(0.0f, -0.6f, -0.0f, 0.8f));
    // This node is given as a matrix, which is taken apart: the last column (4, 5, 6) gives the
    // translation, mirrored to -4, and the diagonal gives a scale of 2 without rotation.
    EXPECT_THAT(model.nodes[1].translation, ElementsAre(-4.0f, 5.0f, 6.0f));
    EXPECT_THAT(model.nodes[1].scale, ElementsAre(2.0f, 2.0f, 2.0f));
    EXPECT_THAT(model.nodes[1].rotation, ElementsAre(0.0f, -0.0f, -0.0f, 1.0f));
    EXPECT_EQ(model.nodes[1].mesh, 0);
    EXPECT_EQ(model.nodes[1].skin, 0);

    ASSERT_EQ(model.skins.size(), 1u);
    EXPECT_THAT(model.skins[0].joints, ElementsAre(0));
    ASSERT_EQ(model.skins[0].inverseBindMatrices.size(), 1u);
    // Matrices are mirrored too: the x translation 7 turns into -7 while y stays 8.
    EXPECT_EQ(model.skins[0].inverseBindMatrices[0][12], -7.0f);
    EXPECT_EQ(model.skins[0].inverseBindMatrices[0][13], 8.0f);
}

// Finds no file at all, so a decode that succeeds with it had its buffer embedded. The image
// "tex.png" is not found either, which is no error, whereas a buffer that cannot be read is one.
const ModelData::Reader noFiles = [](std::string_view) { return std::nullopt; };

TEST(ContentModel, DecodesATriangleFromEmbeddedBinaryAndNeighbouringBuffers) {
    const Triangle triangle("");
    ExpectTriangle(ModelData::Decode(AsBytes(triangle.Embedded()), "m/tri.gltf", noFiles));
    ExpectTriangle(ModelData::Decode(Testing::MakeGlb(triangle.json, triangle.buffer), "m/tri.glb", noFiles));

    // In a bundle: the buffer and the image beside the model, or in a folder reached by "..".
    RegisterContentImporters();
    Testing::RegisterTestImporters();
    const Bytes png = TwoByTwoPng();
    BundleWriter writer;
    writer.Add("Assets/Models/tri.gltf", Triangle("tri.bin").json);
    writer.Add("Assets/Models/tri.bin", triangle.buffer);
    writer.Add("Assets/Models/tex.png", png);
    // From "Assets/Other", the path "../Models/tri.bin" leads to "Assets/Models/tri.bin".
    writer.Add("Assets/Other/up.gltf", Triangle("../Models/tri.bin").json);
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(writer.Finish());
    ASSERT_TRUE(bundle);
    // "tri.bin" has the same bare name, so the lookup has to arrive at the model and not at its
    // raw buffer.
    const auto model = bundle->LoadAsset<Testing::ModelAsset>("tri");
    ASSERT_TRUE(model);
    ExpectTriangle(model->data);
    // The image is kept as the untouched bytes of the file; the model decoder does not unpack it.
    EXPECT_EQ(model->data.images[0].encoded, png);
    const auto up = bundle->LoadAsset<Testing::ModelAsset>("up.gltf");
    ASSERT_TRUE(up);
    ExpectTriangle(up->data);
    EXPECT_TRUE(up->data.images[0].encoded.empty());  // "tex.png" is not beside it.
    const auto texture = bundle->LoadAsset<Testing::ImageAsset>("tex");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->data.Pixel(0, 0), blue);
    // These tests have no fixture to clean up, so the bundle is unloaded here.
    AssetBundle::UnloadAllAssetBundles(true);
}

TEST(ContentModel, TruncatedCorruptOrInconsistentModelsGiveAnError) {
    const Triangle triangle("");
    const Bytes glb = Testing::MakeGlb(triangle.json, triangle.buffer);
    Bytes badIndex = triangle.buffer;
    // Indices start at byte 60 with 2 bytes each, so byte 62 is the low byte of the second one. It
    // changes from 1 to 9, while the vertices end at 2.
    badIndex[62] = 9;  // The second index.
    Triangle tooMany("");
    // 3000 indices need 6000 bytes, but their buffer view has 6. The text searched for contains
    // the 3 that the constructor put in place of COUNT.
    tooMany.Replace("\"count\": 3, \"type\": \"SCALAR\"", "\"count\": 3000, \"type\": \"SCALAR\"");
    Triangle looped("");
    // Node 1 is already a child of node 0; making 0 a child of 1 closes the circle 0, 1, 0, on
    // which a careless walk would never end.
    looped.Replace(R"("name": "tri",)", R"("name": "tri", "children": [0],)");
    Triangle wrongShape("");
    wrongShape.Replace(R"("type": "VEC2")", R"("type": "VEC4")");

    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"truncated glb", Bytes(glb.begin(), glb.begin() + static_cast<std::ptrdiff_t>(glb.size() / 2))},
        {"glb header only", Bytes(glb.begin(), glb.begin() + 12)},
        {"not json", ToBytes("{ \"asset\": ")},
        {"index past the vertices", Testing::MakeGlb(triangle.json, badIndex)},
        {"accessor past its buffer", Testing::MakeGlb(tooMany.json, triangle.buffer)},
        {"node loop", Testing::MakeGlb(looped.json, triangle.buffer)},
        {"uv of the wrong shape", Testing::MakeGlb(wrongShape.json, triangle.buffer)},
        {"missing buffer file", ToBytes(Triangle("missing.bin").json)},
        {"buffer outside the bundle", ToBytes(Triangle("/etc/hostname").json)},
    };
    for (const auto& item : cases) {
        // The message names the case, since the same line runs for all of them.
        EXPECT_THROW(ModelData::Decode(item.bytes, "m/bad.gltf", noFiles), Error) << item.what;
    }

    // Through a bundle, a damaged model is logged and loads as null.
    RegisterContentImporters();
    Testing::RegisterTestImporters();
    BundleWriter writer;
    // The first case is the GLB cut in half.
    writer.Add("m/bad.glb", cases[0].bytes);
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(writer.Finish());
    const LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset("bad"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("m/bad.glb"));
    bundle->Unload(true);
}

}  // namespace
}  // namespace Engine
