#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

namespace Engine {

/// A glTF 2.0 model (".gltf" with embedded or neighbouring buffers, or ".glb") decoded for the engine.
///
/// Everything is converted to the engine's left-handed space by mirroring x: positions, normals, tangents (whose w
/// changes sign), node rotations and translations, and inverse bind matrices. Triangles keep their index order, so
/// the file's counter-clockwise front faces become the engine's clockwise ones. Matrices are column-major.
struct ModelData {
    /// A material's use of a texture: the image it shows and the uv set it reads.
    struct TextureRef {
        int image = -1;  ///< Into `images`; -1 for none.
        int texCoord = 0;
    };
    struct Material {
        std::string name;
        std::array<float, 4> baseColor{1, 1, 1, 1};
        float metallic = 1;
        float roughness = 1;
        std::array<float, 3> emissive{0, 0, 0};
        std::string alphaMode = "OPAQUE";
        float alphaCutoff = 0.5f;
        bool doubleSided = false;
        TextureRef baseColorTexture, metallicRoughnessTexture, normalTexture, occlusionTexture, emissiveTexture;
    };
    /// An image as stored, left for the graphics layer to decode (see `ImageData`).
    struct Image {
        std::string name;
        std::string uri;  ///< Empty for an image inside the model.
        std::string mimeType;
        Bytes encoded;  ///< Empty when a referenced file is not in the bundle.
    };
    /// One draw's worth of a mesh. Every attribute list is empty or holds one tuple per vertex.
    struct Primitive {
        std::vector<float> positions;  ///< x, y, z
        std::vector<float> normals;    ///< x, y, z
        std::vector<float> tangents;   ///< x, y, z, w (w is the bitangent's sign)
        std::vector<float> uv0;        ///< u, v
        std::vector<float> uv1;
        std::vector<float> colors;          ///< r, g, b, a in [0, 1]; alpha 1 where the file has none
        std::vector<std::uint16_t> joints;  ///< 4 per vertex, into the skin's joints
        std::vector<float> weights;         ///< 4 per vertex
        /// Always present: made in vertex order when the file has none. Every index is below `vertexCount()`.
        std::vector<std::uint32_t> indices;
        int mode = 4;       ///< The glTF primitive mode: 4 is triangles.
        int material = -1;  ///< Into `materials`.

        std::size_t vertexCount() const { return positions.size() / 3; }
    };
    struct Mesh {
        std::string name;
        std::vector<Primitive> primitives;
    };
    struct Node {
        std::string name;
        int parent = -1;
        std::vector<int> children;
        std::array<float, 3> translation{0, 0, 0};
        std::array<float, 4> rotation{0, 0, 0, 1};  ///< x, y, z, w
        std::array<float, 3> scale{1, 1, 1};
        int mesh = -1;
        int skin = -1;
    };
    struct Skin {
        std::string name;
        std::vector<int> joints;                                 ///< Node indices.
        std::vector<std::array<float, 16>> inverseBindMatrices;  ///< One per joint; identity when the file has none.
        int skeleton = -1;
    };

    /// Keyframes of node properties, in the engine's space like the nodes.
    struct Animation {
        struct Channel {
            int node = -1;
            enum class Path { Translation, Rotation, Scale } path = Path::Translation;
            bool step = false;  ///< Each key holds until the next; otherwise linear (cubic keys keep their values).
            std::vector<float> times;   ///< Seconds, rising.
            std::vector<float> values;  ///< 3 per key (4 for rotations: x, y, z, w).
        };
        /// A call at a time of the animation, from its "extras": {"events": [{"time", "functionName",
        /// "stringParameter", "floatParameter", "intParameter"}]}.
        struct Event {
            float time = 0;
            std::string functionName, stringParameter;
            float floatParameter = 0;
            int intParameter = 0;
        };
        std::string name;
        std::vector<Channel> channels;
        std::string wrapMode;  ///< From "extras": {"wrapMode": "Loop"}; empty when not given.
        std::vector<Event> events;
    };

    std::vector<Mesh> meshes;
    std::vector<Animation> animations;
    std::vector<Material> materials;
    std::vector<Image> images;
    std::vector<Node> nodes;
    std::vector<Skin> skins;
    std::vector<int> roots;  ///< The root nodes of the default scene (or of every node without a parent).

    /// Reads a neighbouring file by its full path in the bundle; none when absent.
    using Reader = std::function<std::optional<Bytes>(std::string_view path)>;

    /// Decodes the file at `path` (its folder anchors relative uris, which are read only through `read`, never from
    /// disk). Safe on any thread. Throws an `Error` for a truncated, corrupt or inconsistent model.
    static ModelData Decode(ByteView bytes, std::string_view path, const Reader& read);
};

}  // namespace Engine
