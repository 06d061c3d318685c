/*
 * Decodes a glTF model, text or binary, into the engine's own plain structures.
 * `ModelData::Decode` lets tinygltf parse the file, with file access routed through the caller's
 * reader, and then copies images, materials, meshes, nodes, skins and animations in turn. Vertex
 * and key data pass through `Accessors`, which checks a range before reading it. Lists keep the
 * file's order, because the parts refer to one another by index. The change of handedness is
 * applied separately to vertices, nodes, bind matrices and animation keys, and these must stay in
 * step or skinned and animated models come apart.
 */
#include "engine/content/model_data.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/base/error.h"

namespace Engine {
namespace {

// How tinygltf reaches files: only through the bundle, with paths made canonical inside it.
struct BundleFiles {
    // Borrowed from the caller of `Decode`. The function it points at may be empty, so both
    // callbacks that use it test it first, and without one every outside file counts as absent.
    const ModelData::Reader* read;
};

// Works on the text of the path alone and yields forward slashes: "models/tree/../bark.png"
// becomes "models/bark.png". Both the existence test and the read go through here, so they ask the
// bundle for the same name.
std::string Canonical(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

bool FileExists(const std::string& path, void* user) {
    const auto& files = *static_cast<BundleFiles*>(user);
    // The reader offers no cheaper query, so testing for an entry reads it in full and drops the
    // bytes.
    return *files.read && (*files.read)(Canonical(path)).has_value();
}

// Returning the path unchanged keeps environment variables and home folders out of the lookup.
std::string ExpandFilePath(const std::string& path, void*) { return path; }

bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    const auto& files = *static_cast<BundleFiles*>(user);
    std::optional<Bytes> bytes = *files.read ? (*files.read)(Canonical(path)) : std::nullopt;
    if (!bytes) {
        // Messages are appended, each with its line break; `Decode` strips the trailing ones
        // before it throws.
        if (err) *err += fmt::format("no file {} in the bundle\n", path);
        return false;
    }
    *out = std::move(*bytes);
    return true;
}

bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are only read\n";
    return false;
}

// Keeps an image's file bytes as they are; the graphics layer decodes them.
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
    // After this `image->image` holds the encoded PNG or JPEG file, not pixels as tinygltf's users
    // would normally expect. `Decode` copies it on in that form.
    if (size > 0) image->image.assign(bytes, bytes + size);
    return true;
}

// Reads accessors with every offset checked against its buffer.
class Accessors {
public:
    // Keeps a reference, so the model must outlive this object and its buffers must not change
    // while it is in use.
    explicit Accessors(const tinygltf::Model& model) : _model(model) {}

    /// The accessor's elements as floats; integers scale to [0, 1] or [-1, 1] when `normalize` is set.
    std::vector<float> Floats(int index, std::initializer_list<int> types, bool normalize,
                              std::string_view what) const {
        const View view = Check(index, types, what);
        std::vector<float> out(view.count * static_cast<std::size_t>(view.components));
        for (std::size_t element = 0; element < view.count; ++element) {
            const unsigned char* at = view.data + element * view.stride;
            for (int c = 0; c < view.components; ++c) {
                // The output is packed even where the source is interleaved. With three floats per
                // element and a stride of 32, element 2 is read from byte 64 and fills out[6] to
                // out[8].
                out[element * view.components + c] =
                    ReadFloat(at + c * view.componentSize, view.componentType, normalize);
            }
        }
        return out;
    }

    /// The accessor's elements as unsigned integers; floats and signed types are refused.
    std::vector<std::uint32_t> Integers(int index, std::initializer_list<int> types, std::string_view what) const {
        const View view = Check(index, types, what);
        // Joint and vertex numbers come through here, so a fraction or a negative number is an
        // error and is not converted.
        if (view.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            view.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            view.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
            throw Error("{} must hold unsigned integers", what);
        }
        std::vector<std::uint32_t> out(view.count * static_cast<std::size_t>(view.components));
        for (std::size_t element = 0; element < view.count; ++element) {
            const unsigned char* at = view.data + element * view.stride;
            for (int c = 0; c < view.components; ++c) {
                out[element * view.components + c] = ReadUnsigned(at + c * view.componentSize, view.componentSize);
            }
        }
        return out;
    }

    // Gives the declared count without checking shape or range, which lets callers compare counts
    // before they read the data.
    std::size_t Count(int index) const { return Accessor(index, "an accessor").count; }

private:
    // What `Check` has established about an accessor: `count` elements, `stride` bytes apart, can
    // be read from `data` without leaving the buffer. `data` points into the model and is null
    // when `count` is 0.
    struct View {
        const unsigned char* data;
        std::size_t count;
        std::size_t stride;
        int components;
        int componentType;
        int componentSize;
    };

    const tinygltf::Accessor& Accessor(int index, std::string_view what) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _model.accessors.size()) {
            throw Error("{} names accessor {}, which does not exist", what, index);
        }
        return _model.accessors[static_cast<std::size_t>(index)];
    }

    // Every read of accessor data starts here. It tests the index, the shape, the component type,
    // the buffer view, the buffer and finally the byte range, each step relying on the ones before
    // it. `what` only serves the error messages.
    View Check(int index, std::initializer_list<int> types, std::string_view what) const {
        const tinygltf::Accessor& accessor = Accessor(index, what);
        // A sparse accessor stores replacements for some elements elsewhere, so reading its base
        // data alone would give wrong values.
        if (accessor.sparse.isSparse) throw Error("{} uses a sparse accessor, which is not supported", what);
        if (std::find(types.begin(), types.end(), accessor.type) == types.end()) {
            throw Error("{} has an accessor of the wrong shape", what);
        }
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        // The readers below handle components of at most 4 bytes, so doubles are refused here
        // along with unknown types.
        if (components <= 0 || componentSize <= 0 || componentSize > 4) {
            throw Error("{} has an accessor of an unknown component type", what);
        }
        const std::size_t elementSize = static_cast<std::size_t>(components) * static_cast<std::size_t>(componentSize);
        // An empty accessor needs no buffer view, so it returns before those checks. It also keeps
        // `count - 1` below from wrapping around.
        if (accessor.count == 0) return {nullptr, 0, elementSize, components, accessor.componentType, componentSize};
        if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= _model.bufferViews.size()) {
            throw Error("{} has an accessor without a valid buffer view", what);
        }
        const tinygltf::BufferView& view = _model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= _model.buffers.size()) {
            throw Error("{} has a buffer view without a valid buffer", what);
        }
        const std::vector<unsigned char>& buffer = _model.buffers[static_cast<std::size_t>(view.buffer)].data;
        // In glTF a missing stride, which tinygltf stores as 0, means that the elements are
        // tightly packed.
        const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
        if (stride < elementSize) throw Error("{} has elements that overlap", what);
        // All in 64 bits: a damaged count must not wrap around.
        const std::uint64_t viewEnd = static_cast<std::uint64_t>(view.byteOffset) + view.byteLength;
        const std::uint64_t start = static_cast<std::uint64_t>(view.byteOffset) + accessor.byteOffset;
        // The last element needs only its own size and not a full stride. Three elements of 12
        // bytes at a stride of 32 span 32 * 2 + 12 = 76 bytes, not 96.
        const std::uint64_t span = static_cast<std::uint64_t>(stride) * (accessor.count - 1) + elementSize;
        // An element takes at least one byte, so a count above the buffer's size is refused
        // outright, whatever `span` came to. The range must also end inside the view, and the view
        // inside the buffer.
        if (accessor.count > buffer.size() || viewEnd > buffer.size() || start + span > viewEnd) {
            throw Error("{} reads past the end of its buffer", what);
        }
        return {buffer.data() + start, accessor.count, stride, components, accessor.componentType, componentSize};
    }

    static std::uint32_t ReadUnsigned(const unsigned char* at, int size) {
        if (size == 1) return *at;
        if (size == 2) {
            // Copied with memcpy because a packed or interleaved value may lie at an address that
            // is not aligned for its type.
            std::uint16_t value;
            std::memcpy(&value, at, 2);
            return value;
        }
        std::uint32_t value;
        std::memcpy(&value, at, 4);
        return value;
    }

    // The caller decides about scaling through `normalize`; the accessor's own flag is not
    // consulted. Floats are returned unchanged either way.
    static float ReadFloat(const unsigned char* at, int type, bool normalize) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float value;
                std::memcpy(&value, at, 4);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalize ? *at / 255.0f : *at;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto value = static_cast<float>(static_cast<std::int8_t>(*at));
                // The signed range has one more negative value: -128 / 127 is about -1.008, which
                // the clamp brings back to -1. The 16-bit case below does the same for -32768.
                return normalize ? std::max(value / 127.0f, -1.0f) : value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                const auto value = static_cast<float>(ReadUnsigned(at, 2));
                return normalize ? value / 65535.0f : value;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t raw;
                std::memcpy(&raw, at, 2);
                const auto value = static_cast<float>(raw);
                return normalize ? std::max(value / 32767.0f, -1.0f) : value;
            }
            default: {
                const auto value = static_cast<float>(ReadUnsigned(at, 4));
                return value;
            }
        }
    }

    const tinygltf::Model& _model;
};

// Mirrors x: the file's right-handed space becomes the engine's left-handed one.
void MirrorX(std::vector<float>& values, std::size_t stride) {
    // `stride` counts floats, not bytes: 3 for positions and normals, 4 for tangents. An absent
    // attribute is an empty list and passes through untouched.
    for (std::size_t at = 0; at < values.size(); at += stride) values[at] = -values[at];
}

// Applies the mirror on both sides of the matrix, so that it takes mirrored input to mirrored
// output.
void MirrorMatrix(std::array<float, 16>& m) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Negates the first row and the first column except for their shared corner, where the
            // two sign changes cancel. In this column-major layout index 12, the x translation,
            // changes sign while index 0 keeps its own.
            if ((row == 0) != (column == 0)) m[static_cast<std::size_t>(column * 4 + row)] *= -1;
        }
    }
}

// Follows a texture to the image behind it. An index that is negative or too large raises no
// error: `image` then keeps its default and the material simply goes without that texture.
ModelData::TextureRef TextureOf(const tinygltf::Model& model, int texture, int texCoord) {
    ModelData::TextureRef ref;
    ref.texCoord = texCoord;
    if (texture >= 0 && static_cast<std::size_t>(texture) < model.textures.size()) {
        const int source = model.textures[static_cast<std::size_t>(texture)].source;
        if (source >= 0 && static_cast<std::size_t>(source) < model.images.size()) ref.image = source;
    }
    return ref;
}

// Splits a column-major matrix into translation, rotation and scale (no shear).
void Decompose(const std::vector<double>& m, ModelData::Node& node) {
    // The matrix is column-major, so the translation sits in elements 12 to 14 and each axis is a
    // run of three values starting at 0, 4 and 8.
    node.translation = {static_cast<float>(m[12]), static_cast<float>(m[13]), static_cast<float>(m[14])};
    double axes[3][3];
    double scale[3];
    for (int column = 0; column < 3; ++column) {
        const double x = m[column * 4], y = m[column * 4 + 1], z = m[column * 4 + 2];
        scale[column] = std::sqrt(x * x + y * y + z * z);
        // An axis of length zero has no direction; it stays a zero vector instead of dividing by
        // zero.
        const double inverse = scale[column] > 0 ? 1 / scale[column] : 0;
        axes[column][0] = x * inverse;
        axes[column][1] = y * inverse;
        axes[column][2] = z * inverse;
    }
    const double determinant = axes[0][0] * (axes[1][1] * axes[2][2] - axes[2][1] * axes[1][2]) -
                               axes[1][0] * (axes[0][1] * axes[2][2] - axes[2][1] * axes[0][2]) +
                               axes[2][0] * (axes[0][1] * axes[1][2] - axes[1][1] * axes[0][2]);
    // A negative determinant means that the matrix mirrors, which no rotation can express. Moving
    // the sign into the x scale and flipping that axis leaves a proper rotation, and scale times
    // axis is still the original column.
    if (determinant < 0) {
        scale[0] = -scale[0];
        for (double& value : axes[0]) value = -value;
    }
    node.scale = {static_cast<float>(scale[0]), static_cast<float>(scale[1]), static_cast<float>(scale[2])};
    // r(row, column) = axes[column][row]
    auto r = [&](int row, int column) { return axes[column][row]; };
    double q[4];  // x, y, z, w
    // Turns the rotation matrix into a quaternion. Each branch takes its square root for a
    // component that is large enough to divide by. A quarter turn about z has trace 1, so s is
    // about 2.83 and both w and z come to 0.707. A half turn about x has trace -1 and takes the
    // next branch, giving x = 1 and w = 0.
    const double trace = r(0, 0) + r(1, 1) + r(2, 2);
    if (trace > 0) {
        const double s = std::sqrt(trace + 1) * 2;
        q[3] = s / 4;
        q[0] = (r(2, 1) - r(1, 2)) / s;
        q[1] = (r(0, 2) - r(2, 0)) / s;
        q[2] = (r(1, 0) - r(0, 1)) / s;
    } else if (r(0, 0) > r(1, 1) && r(0, 0) > r(2, 2)) {
        const double s = std::sqrt(1 + r(0, 0) - r(1, 1) - r(2, 2)) * 2;
        q[3] = (r(2, 1) - r(1, 2)) / s;
        q[0] = s / 4;
        q[1] = (r(0, 1) + r(1, 0)) / s;
        q[2] = (r(0, 2) + r(2, 0)) / s;
    } else if (r(1, 1) > r(2, 2)) {
        const double s = std::sqrt(1 + r(1, 1) - r(0, 0) - r(2, 2)) * 2;
        q[3] = (r(0, 2) - r(2, 0)) / s;
        q[0] = (r(0, 1) + r(1, 0)) / s;
        q[1] = s / 4;
        q[2] = (r(1, 2) + r(2, 1)) / s;
    } else {
        const double s = std::sqrt(1 + r(2, 2) - r(0, 0) - r(1, 1)) * 2;
        q[3] = (r(1, 0) - r(0, 1)) / s;
        q[0] = (r(0, 2) + r(2, 0)) / s;
        q[1] = (r(1, 2) + r(2, 1)) / s;
        q[2] = s / 4;
    }
    node.rotation = {static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2]),
                     static_cast<float>(q[3])};
}

// Gathers one primitive into parallel vertex lists. The positions set the vertex count, and every
// other attribute is either absent, leaving its list empty, or must match that count. `where`
// opens the error messages.
ModelData::Primitive DecodePrimitive(const tinygltf::Model& model, const tinygltf::Primitive& source,
                                     const std::string& where) {
    const Accessors accessors(model);
    ModelData::Primitive primitive;
    primitive.mode = source.mode;
    // Any negative material number becomes -1, the mark for no material.
    primitive.material = std::max(source.material, -1);
    // The size is cast to int because an unsigned comparison would turn -1 into a huge number and
    // refuse primitives without a material.
    if (primitive.material >= static_cast<int>(model.materials.size())) {
        throw Error("{} names material {}, which does not exist", where, primitive.material);
    }
    auto attribute = [&](const char* name) -> int {
        const auto found = source.attributes.find(name);
        return found == source.attributes.end() ? -1 : found->second;
    };
    const int position = attribute("POSITION");
    if (position < 0) throw Error("{} has no positions", where);
    // Must come before the other attributes: `vertexCount()` below is what they are measured
    // against.
    primitive.positions = accessors.Floats(position, {TINYGLTF_TYPE_VEC3}, false, where + " positions");
    const std::size_t vertices = primitive.vertexCount();
    auto read = [&](const char* name, std::vector<float>& out, std::initializer_list<int> types, bool normalize) {
        const int index = attribute(name);
        if (index < 0) return;
        if (accessors.Count(index) != vertices) throw Error("{} has {} for some vertices only", where, name);
        out = accessors.Floats(index, types, normalize, fmt::format("{} {}", where, name));
    };
    read("NORMAL", primitive.normals, {TINYGLTF_TYPE_VEC3}, false);
    read("TANGENT", primitive.tangents, {TINYGLTF_TYPE_VEC4}, false);
    // Texture coordinates, weights and colors may be stored as small integers, so these are read
    // with scaling: a byte of 255 becomes 1.0.
    read("TEXCOORD_0", primitive.uv0, {TINYGLTF_TYPE_VEC2}, true);
    read("TEXCOORD_1", primitive.uv1, {TINYGLTF_TYPE_VEC2}, true);
    read("WEIGHTS_0", primitive.weights, {TINYGLTF_TYPE_VEC4}, true);
    std::vector<float> colors;
    read("COLOR_0", colors, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, true);
    if (!colors.empty()) {
        // Tells RGB from RGBA by the number of floats per vertex: 12 floats for 4 vertices make 3
        // channels, and alpha is filled with 1. The test for an empty list above also rules out a
        // division by zero vertices.
        const std::size_t channels = colors.size() / vertices;
        primitive.colors.reserve(vertices * 4);
        for (std::size_t vertex = 0; vertex < vertices; ++vertex) {
            for (std::size_t c = 0; c < 4; ++c)
                primitive.colors.push_back(c < channels ? colors[vertex * channels + c] : 1.0f);
        }
    }
    if (const int joints = attribute("JOINTS_0"); joints >= 0) {
        if (accessors.Count(joints) != vertices) throw Error("{} has JOINTS_0 for some vertices only", where);
        // In glTF these numbers are positions in the skin's joint list, not node numbers, so that
        // list must keep its order.
        for (const std::uint32_t joint : accessors.Integers(joints, {TINYGLTF_TYPE_VEC4}, where + " joints")) {
            primitive.joints.push_back(static_cast<std::uint16_t>(joint));
        }
    }
    if (source.indices >= 0) {
        primitive.indices = accessors.Integers(source.indices, {TINYGLTF_TYPE_SCALAR}, where + " indices");
        for (const std::uint32_t index : primitive.indices) {
            // Once this loop has passed, every index can be used on the vertex lists without a
            // further test.
            if (index >= vertices) throw Error("{} has index {} for {} vertices", where, index, vertices);
        }
    } else {
        // A primitive without indices uses its vertices in order, so it gets 0, 1, 2 and so on,
        // and users of the result can always draw by index.
        primitive.indices.resize(vertices);
        for (std::size_t vertex = 0; vertex < vertices; ++vertex)
            primitive.indices[vertex] = static_cast<std::uint32_t>(vertex);
    }
    // Runs after all attributes are read. The indices keep their file order, while the mirror
    // reverses the winding of every triangle.
    MirrorX(primitive.positions, 3);
    MirrorX(primitive.normals, 3);
    MirrorX(primitive.tangents, 4);
    // A tangent's w is the sign of the bitangent, which is the cross product of normal and tangent
    // times w. A mirror reverses cross products, so the sign must flip too.
    for (std::size_t w = 3; w < primitive.tangents.size(); w += 4) primitive.tangents[w] = -primitive.tangents[w];
    return primitive;
}

// "models/tree.gltf" gives "models", and a path without a slash gives an empty string. tinygltf
// looks up the model's relative file names from this folder.
std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace

ModelData ModelData::Decode(ByteView bytes, std::string_view path, const Reader& read) {
    // The loader takes the length as an unsigned int, so a larger size would be cut short by the
    // casts below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) throw Error("{} is too large", path);
    tinygltf::TinyGLTF loader;
    BundleFiles files{&read};
    // Both hooks must be set before loading starts. `files` lives on this stack frame, which is
    // enough because the loader is used only within this call.
    loader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &RefuseWrite, &files});
    loader.SetImageLoader(&KeepImageBytes, nullptr);

    tinygltf::Model model;
    std::string error;
    std::string warning;
    const std::string folder = FolderOf(path);
    // Binary glTF files begin with these four bytes; everything else is tried as JSON text. The
    // size is tested first so that a shorter input is not read past its end.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool loaded = false;
    try {
        loaded = binary
                     ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                                   static_cast<unsigned int>(bytes.size()), folder)
                     : loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<unsigned int>(bytes.size()), folder);
    } catch (const std::exception& failure) {  // The JSON reader's own exceptions.
        // `loaded` is still false here, so an exception ends in the same error as an ordinary
        // failure.
        error = failure.what();
    }
    if (!loaded) {
        while (!error.empty() && error.back() == '\n') error.pop_back();
        throw Error("{} is not a valid glTF model: {}", path, error.empty() ? "unreadable" : error);
    }

    ModelData data;
    for (const tinygltf::Image& image : model.images) {
        // One entry is added per image, even an empty one, so that the indices from `TextureOf`
        // stay valid.
        data.images.push_back({image.name, image.uri, image.mimeType, Bytes(image.image.begin(), image.image.end())});
    }
    for (const tinygltf::Material& source : model.materials) {
        Material material;
        material.name = source.name;
        const auto& pbr = source.pbrMetallicRoughness;
        // Bounded by both sizes, so a factor that the file gives only in part leaves the remaining
        // channels at the material's defaults.
        for (std::size_t c = 0; c < 4 && c < pbr.baseColorFactor.size(); ++c) {
            material.baseColor[c] = static_cast<float>(pbr.baseColorFactor[c]);
        }
        for (std::size_t c = 0; c < 3 && c < source.emissiveFactor.size(); ++c) {
            material.emissive[c] = static_cast<float>(source.emissiveFactor[c]);
        }
        material.metallic = static_cast<float>(pbr.metallicFactor);
        material.roughness = static_cast<float>(pbr.roughnessFactor);
        material.alphaMode = source.alphaMode;
        material.alphaCutoff = static_cast<float>(source.alphaCutoff);
        material.doubleSided = source.doubleSided;
        material.baseColorTexture = TextureOf(model, pbr.baseColorTexture.index, pbr.baseColorTexture.texCoord);
        material.metallicRoughnessTexture =
            TextureOf(model, pbr.metallicRoughnessTexture.index, pbr.metallicRoughnessTexture.texCoord);
        material.normalTexture = TextureOf(model, source.normalTexture.index, source.normalTexture.texCoord);
        material.occlusionTexture = TextureOf(model, source.occlusionTexture.index, source.occlusionTexture.texCoord);
        material.emissiveTexture = TextureOf(model, source.emissiveTexture.index, source.emissiveTexture.texCoord);
        data.materials.push_back(std::move(material));
    }
    for (std::size_t m = 0; m < model.meshes.size(); ++m) {
        Mesh mesh;
        mesh.name = model.meshes[m].name;
        for (std::size_t p = 0; p < model.meshes[m].primitives.size(); ++p) {
            mesh.primitives.push_back(DecodePrimitive(model, model.meshes[m].primitives[p],
                                                      fmt::format("{} mesh {} primitive {}", path, m, p)));
        }
        data.meshes.push_back(std::move(mesh));
    }

    const int nodeCount = static_cast<int>(model.nodes.size());
    // For references that must hold. A bad one stops the load, unlike a node's mesh or skin number
    // below, which falls back to -1.
    auto checkNode = [&](int node, std::string_view what) {
        if (node < 0 || node >= nodeCount)
            throw Error("{} names node {} as {}, which does not exist", path, node, what);
    };
    // All nodes exist before any is filled, because a parent may list a child that comes later in
    // the file. The list is not resized again, so the references taken below stay valid.
    data.nodes.resize(model.nodes.size());
    for (int n = 0; n < nodeCount; ++n) {
        const tinygltf::Node& source = model.nodes[static_cast<std::size_t>(n)];
        Node& node = data.nodes[static_cast<std::size_t>(n)];
        node.name = source.name;
        node.mesh = source.mesh < static_cast<int>(model.meshes.size()) ? source.mesh : -1;
        node.skin = source.skin < static_cast<int>(model.skins.size()) ? source.skin : -1;
        // A full matrix takes precedence over separate translation, rotation and scale. Either way
        // the values are still in the file's space until the mirror below.
        if (source.matrix.size() == 16) {
            Decompose(source.matrix, node);
        } else {
            for (std::size_t c = 0; c < 3 && c < source.translation.size(); ++c) {
                node.translation[c] = static_cast<float>(source.translation[c]);
            }
            for (std::size_t c = 0; c < 4 && c < source.rotation.size(); ++c) {
                node.rotation[c] = static_cast<float>(source.rotation[c]);
            }
            for (std::size_t c = 0; c < 3 && c < source.scale.size(); ++c)
                node.scale[c] = static_cast<float>(source.scale[c]);
        }
        // Mirroring x negates the x translation and the y and z parts of the rotation; the scale
        // is unaffected. A translation of (2, 3, 4) becomes (-2, 3, 4), and a quarter turn about y
        // reverses its direction.
        node.translation[0] = -node.translation[0];
        node.rotation[1] = -node.rotation[1];
        node.rotation[2] = -node.rotation[2];
        for (const int child : source.children) {
            checkNode(child, "a child");
            Node& childNode = data.nodes[static_cast<std::size_t>(child)];
            // Catches a node that lists itself, a child claimed by two nodes, and a child listed
            // twice by the same node.
            if (child == n || childNode.parent >= 0) throw Error("{} gives node {} two parents", path, child);
            childNode.parent = n;
            node.children.push_back(child);
        }
    }
    // A child list may still form a loop without any node having two parents.
    for (int n = 0; n < nodeCount; ++n) {
        int steps = 0;
        for (int up = data.nodes[static_cast<std::size_t>(n)].parent; up >= 0;
             up = data.nodes[static_cast<std::size_t>(up)].parent) {
            // Without a loop, a chain of parents has fewer steps than there are nodes. Two nodes
            // that are each other's child reach step 3 of 2 and are refused, so later walks up the
            // tree will end.
            if (++steps > nodeCount) throw Error("{} has nodes that are their own ancestors", path);
        }
    }
    // Prefers the file's default scene, then its first one. Without a usable scene, every node
    // that has no parent becomes a root.
    const int scene = model.defaultScene >= 0 ? model.defaultScene : (model.scenes.empty() ? -1 : 0);
    if (scene >= 0 && static_cast<std::size_t>(scene) < model.scenes.size()) {
        for (const int root : model.scenes[static_cast<std::size_t>(scene)].nodes) {
            checkNode(root, "a root");
            data.roots.push_back(root);
        }
    } else {
        for (int n = 0; n < nodeCount; ++n) {
            if (data.nodes[static_cast<std::size_t>(n)].parent < 0) data.roots.push_back(n);
        }
    }

    const Accessors accessors(model);
    for (const tinygltf::Skin& source : model.skins) {
        Skin skin;
        skin.name = source.name;
        skin.skeleton = source.skeleton;
        if (skin.skeleton >= 0) checkNode(skin.skeleton, "a skeleton");
        // The order matters: vertices refer to joints by their position in this list, and the
        // inverse bind matrices follow the same order.
        for (const int joint : source.joints) {
            checkNode(joint, "a joint");
            skin.joints.push_back(joint);
        }
        std::array<float, 16> identity{};
        // Indices 0, 5, 10 and 15 form the diagonal. Every joint starts with this identity, which
        // glTF prescribes when a skin brings no matrices.
        for (std::size_t d = 0; d < 4; ++d) identity[d * 5] = 1;
        skin.inverseBindMatrices.assign(skin.joints.size(), identity);
        if (source.inverseBindMatrices >= 0) {
            const std::vector<float> values = accessors.Floats(source.inverseBindMatrices, {TINYGLTF_TYPE_MAT4}, false,
                                                               fmt::format("{} skin {}", path, source.name));
            // Fewer matrices than joints is an error, while surplus ones are ignored.
            if (values.size() < skin.joints.size() * 16)
                throw Error("{} skin {} lacks inverse bind matrices", path, source.name);
            for (std::size_t joint = 0; joint < skin.joints.size(); ++joint) {
                std::memcpy(skin.inverseBindMatrices[joint].data(), values.data() + joint * 16, 16 * sizeof(float));
                // The nodes were mirrored above, so the bind matrices must be too, or the two
                // would no longer cancel in the bind pose.
                MirrorMatrix(skin.inverseBindMatrices[joint]);
            }
        }
        data.skins.push_back(std::move(skin));
    }
    for (std::size_t a = 0; a < model.animations.size(); ++a) {
        const tinygltf::Animation& source = model.animations[a];
        Animation animation;
        // An unnamed animation is called after its position, such as "animation 2".
        animation.name = source.name.empty() ? fmt::format("animation {}", a) : source.name;
        const std::string where = fmt::format("{} animation {}", path, animation.name);
        for (const tinygltf::AnimationChannel& channel : source.channels) {
            Animation::Channel made;
            using Path = Animation::Channel::Path;
            if (channel.target_path == "translation")
                made.path = Path::Translation;
            else if (channel.target_path == "rotation")
                made.path = Path::Rotation;
            else if (channel.target_path == "scale")
                made.path = Path::Scale;
            else
                continue;  // Morph weights: not animated here.
            // A channel may name no node, in which case there is nothing to move and it is dropped
            // without an error.
            if (channel.target_node < 0) continue;
            checkNode(channel.target_node, "an animation target");
            made.node = channel.target_node;
            if (channel.sampler < 0 || std::size_t(channel.sampler) >= source.samplers.size())
                throw Error("{} names sampler {}, which does not exist", where, channel.sampler);
            const tinygltf::AnimationSampler& sampler = source.samplers[std::size_t(channel.sampler)];
            made.step = sampler.interpolation == "STEP";
            const bool cubic = sampler.interpolation == "CUBICSPLINE";
            made.times = accessors.Floats(sampler.input, {TINYGLTF_TYPE_SCALAR}, false, where + " times");
            const int width = made.path == Path::Rotation ? 4 : 3;
            // Scaling is on because rotations may be stored as normalized integers, where a signed
            // short of 32767 stands for 1.0.
            std::vector<float> values = accessors.Floats(
                sampler.output, {made.path == Path::Rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, true,
                where + " values");
            // A cubic key stores an in-tangent, the value and an out-tangent. A rotation then
            // takes 12 floats per key, and the value of key 2 starts at 2 * 12 + 4 = 28. Only the
            // values are kept; the tangents are dropped.
            const std::size_t perKey = std::size_t(width) * (cubic ? 3 : 1);
            // An exact match is required, and it keeps the pointer arithmetic in the loop below
            // inside `values`.
            if (values.size() != made.times.size() * perKey)
                throw Error("{} has {} values for {} keys", where, values.size(), made.times.size());
            made.values.reserve(made.times.size() * std::size_t(width));
            for (std::size_t k = 0; k < made.times.size(); ++k) {
                const float* v = &values[k * perKey + (cubic ? std::size_t(width) : 0)];
                made.values.insert(made.values.end(), v, v + width);
                // The same mirror as the nodes: x of translations, y and z of rotations.
                float* out = &made.values[made.values.size() - std::size_t(width)];
                if (made.path == Path::Translation) out[0] = -out[0];
                if (made.path == Path::Rotation) out[1] = -out[1], out[2] = -out[2];
            }
            animation.channels.push_back(std::move(made));
        }
        const tinygltf::Value& extras = source.extras;
        // glTF leaves extras to the application, so everything here is optional, and a missing or
        // mistyped wrap mode keeps the default.
        if (extras.IsObject()) {
            if (extras.Has("wrapMode") && extras.Get("wrapMode").IsString())
                animation.wrapMode = extras.Get("wrapMode").Get<std::string>();
            const tinygltf::Value& events = extras.Get("events");
            // A missing "events" comes back as a null value, which is no array, so the loop does
            // not run.
            for (std::size_t e = 0; events.IsArray() && e < events.ArrayLen(); ++e) {
                const tinygltf::Value& item = events.Get(int(e));
                if (!item.IsObject()) throw Error("{} has an event that is no object", where);
                // A missing field or one of another type reads as 0, and as an empty string in
                // `text` below; only an event that is no object stops the load.
                auto number = [&](const char* key) {
                    const tinygltf::Value& v = item.Get(key);
                    return v.IsNumber() || v.IsInt() ? v.GetNumberAsDouble() : 0.0;
                };
                auto text = [&](const char* key) {
                    const tinygltf::Value& v = item.Get(key);
                    return v.IsString() ? v.Get<std::string>() : std::string();
                };
                Animation::Event event;
                event.time = float(number("time"));
                event.functionName = text("functionName");
                event.stringParameter = text("stringParameter");
                event.floatParameter = float(number("floatParameter"));
                event.intParameter = int(number("intParameter"));
                animation.events.push_back(std::move(event));
            }
        }
        data.animations.push_back(std::move(animation));
    }
    return data;
}

}  // namespace Engine
