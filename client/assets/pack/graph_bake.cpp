/*
 * Flattens a decoded glTF scene into one vertex list and one index list, then hands both to
 * `Engine::NavGraph::Bake`. A recursive walk starts at the scene's roots and carries each node's
 * accumulated transform down to its children, so the baked floor lies where the model places it. A
 * mesh that two nodes share is added twice, once for each placement.
 */
#include "client/assets/pack/graph_bake.h"

#include <functional>

#include "engine/base/error.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_graph.h"

namespace GameFrameWork {

Engine::Bytes GraphBake::FromModel(Engine::ByteView model, std::string_view path,
                                   const Engine::ModelData::Reader& read) {
    const Engine::ModelData data = Engine::ModelData::Decode(model, path, read);
    std::vector<Engine::Vector3> vertices;
    std::vector<std::int32_t> indices;
    // A `std::function` rather than `auto`, because the lambda calls itself by name for the
    // children.
    const std::function<void(int, const Engine::Matrix4x4&)> visit = [&](int index, const Engine::Matrix4x4& above) {
        const Engine::ModelData::Node& node = data.nodes.at(std::size_t(index));
        const Engine::Matrix4x4 placed =
            above * Engine::Matrix4x4::TRS({node.translation[0], node.translation[1], node.translation[2]},
                                           {node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]},
                                           {node.scale[0], node.scale[1], node.scale[2]});
        if (node.mesh >= 0) {
            for (const Engine::ModelData::Primitive& primitive : data.meshes.at(std::size_t(node.mesh)).primitives) {
                if (primitive.mode != 4) continue;  // Only triangle lists are floor.
                // Indices of a primitive count from its own first vertex, so they are shifted by
                // the vertices already gathered: after a primitive of 4 vertices, index 0 of the
                // next one becomes 4.
                const auto first = std::int32_t(vertices.size());
                for (std::size_t v = 0; v < primitive.vertexCount(); ++v)
                    vertices.push_back(placed.MultiplyPoint(
                        {primitive.positions[v * 3], primitive.positions[v * 3 + 1], primitive.positions[v * 3 + 2]}));
                for (std::uint32_t i : primitive.indices) indices.push_back(first + std::int32_t(i));
            }
        }
        for (int child : node.children) visit(child, placed);
    };
    for (int root : data.roots) visit(root, Engine::Matrix4x4::identity);
    try {
        // Only the bake is inside the `try`; errors from decoding leave this method as they were
        // thrown.
        return Engine::NavGraph::Bake(vertices, indices);
    } catch (const Engine::Error& error) {
        throw Engine::Error("the walkable graph of {}: {}", path, error.what());
    }
}

}  // namespace GameFrameWork
