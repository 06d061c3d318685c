/*
 * Builds test assets in memory: a cube as glTF text with its geometry embedded, and a PNG of a
 * single colour. The cube is made face by face into separate arrays, which are then packed into
 * one buffer, encoded as base64 and described by the JSON. The order of packing, the byte offsets
 * and the accessors in the JSON have to agree, so a change to one needs a change to the others.
 */
#pragma once
// A textured cube as a glTF file, for the importer and client tests.

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/content/content_fixtures.h"

namespace Engine::Testing {

/// A cube of side 1 around the origin: 24 vertices with normals and uvs, 36 indices, one material whose base colour
/// texture is `imageUri` (a file next to the model, or a data uri) tinted by `baseColor`.
inline std::string CubeGltf(std::string_view imageUri, std::string_view baseColor = "1, 1, 1, 1") {
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint16_t> indices;
    const std::array<std::array<float, 3>, 6> axes{
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    // Faces share no vertices, since a corner needs a different normal on each of its three faces:
    // 6 faces of 4 vertices give 24.
    for (const auto& n : axes) {
        // Two axes across the face, chosen so that the corners go counter-clockwise seen from outside.
        std::array<float, 3> u{n[1], n[2], n[0]}, v{n[2], n[0], n[1]};
        // The cross product of u and v, which must point along n for a counter-clockwise face. For
        // n = (1, 0, 0), u = (0, 0, 1) and v = (0, 1, 0) give (-1, 0, 0), so the two are swapped;
        // for n = (-1, 0, 0) the product already matches.
        const std::array<float, 3> uv{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        if (uv[0] * n[0] + uv[1] * n[1] + uv[2] * n[2] < 0) std::swap(u, v);
        // Three floats make a vertex, so this is the index of the face's first one: 0, 4, up to
        // 20. The largest index, 23, fits 16 bits easily.
        const auto base = std::uint16_t(positions.size() / 3);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            // For the +x face the first corner is 0.5 * ((1, 0, 0) - (0, 1, 0) - (0, 0, 1)) =
            // (0.5, -0.5, -0.5).
            for (int i = 0; i < 3; ++i) positions.push_back(0.5f * (n[i] + c[0] * u[i] + c[1] * v[i]));
            normals.insert(normals.end(), n.begin(), n.end());
            // Maps the corner signs -1 and 1 to 0 and 1.
            uvs.push_back((c[0] + 1) / 2);
            uvs.push_back((c[1] + 1) / 2);
        }
        for (const int i : {0, 1, 2, 0, 2, 3}) indices.push_back(std::uint16_t(base + i));
    }
    Bytes buffer;
    auto append = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        buffer.insert(buffer.end(), bytes, bytes + size);
    };
    // The floats go in before the 16-bit indices, so that each block starts at a multiple of 4.
    append(positions.data(), positions.size() * 4);
    append(normals.data(), normals.size() * 4);
    append(uvs.data(), uvs.size() * 4);
    append(indices.data(), indices.size() * 2);
    // Sizes in bytes: 288, 288, 192 and 72, which put the blocks at 0, 288, 576 and 768 of 840.
    const std::size_t p = positions.size() * 4, n = normals.size() * 4, t = uvs.size() * 4, i = indices.size() * 2;
    // Doubled braces stand for single ones in the output. The counts 24 and 36 and the bounds of
    // 0.5 are written out, so they must follow any change to the loops above. `baseColor` and
    // `imageUri` are pasted in unescaped: the first has to be four numbers with commas.
    return fmt::format(R"({{
  "asset": {{"version": "2.0"}},
  "scene": 0, "scenes": [{{"nodes": [0]}}],
  "nodes": [{{"name": "Cube", "mesh": 0}}],
  "meshes": [{{"name": "Cube", "primitives": [{{"attributes": {{"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}},
                                               "indices": 3, "material": 0}}]}}],
  "materials": [{{"name": "Crate", "pbrMetallicRoughness": {{"baseColorFactor": [{}], "baseColorTexture": {{"index": 0}}}}}}],
  "textures": [{{"source": 0}}],
  "images": [{{"uri": "{}"}}],
  "buffers": [{{"byteLength": {}, "uri": "data:application/octet-stream;base64,{}"}}],
  "bufferViews": [{{"buffer": 0, "byteOffset": 0, "byteLength": {}}},
                  {{"buffer": 0, "byteOffset": {}, "byteLength": {}}},
                  {{"buffer": 0, "byteOffset": {}, "byteLength": {}}},
                  {{"buffer": 0, "byteOffset": {}, "byteLength": {}}}],
  "accessors": [
    {{"bufferView": 0, "componentType": 5126, "count": 24, "type": "VEC3", "min": [-0.5, -0.5, -0.5], "max": [0.5, 0.5, 0.5]}},
    {{"bufferView": 1, "componentType": 5126, "count": 24, "type": "VEC3"}},
    {{"bufferView": 2, "componentType": 5126, "count": 24, "type": "VEC2"}},
    {{"bufferView": 3, "componentType": 5123, "count": 36, "type": "SCALAR"}}]
}})",
                       baseColor, imageUri, buffer.size(), Base64(buffer), p, p, n, p + n, t, p + n + t, i);
}

/// A PNG of one colour.
inline Bytes SolidPng(int width, int height, std::array<std::uint8_t, 4> rgba) {
    Bytes pixels;
    for (int k = 0; k < width * height; ++k) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    return MakePng(width, height, pixels);
}

}  // namespace Engine::Testing
