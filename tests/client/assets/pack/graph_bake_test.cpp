/*
 * Bakes a navigation graph from a small glTF model built in memory and queries it for nearest
 * points. Model supplies the JSON, Buffer the matching vertex and index bytes, and Bake joins them
 * through a file-reading callback. The flat square must give a walkable floor, the upright one an
 * error.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "client/assets/pack/graph_bake.h"
#include "engine/base/error.h"
#include "engine/navigation/nav_graph.h"

namespace GameFrameWork {
namespace {

/// A square of side 2 in the file's space, placed by its node at x = 100 and scaled twice along x and z; with
/// `upright` it stands on its edge instead.
std::string Model(bool upright) {
    // The 72 bytes are 4 vertices of 3 floats (48) followed by 6 indices of 4 bytes (24). Buffer
    // has to keep this layout. The bounds of -1 to 1 cover both shapes.
    return std::string(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "root", "translation": [100, 0, 0], "children": [1]}, {"mesh": 0, "scale": [2, 1, 2]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
        "buffers": [{"byteLength": 72, "uri": ")") +
           (upright ? "wall.bin" : "floor.bin") + R"("}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48},
                        {"buffer": 0, "byteOffset": 48, "byteLength": 24}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
                       "min": [-1, -1, -1], "max": [1, 1, 1]},
                      {"bufferView": 1, "componentType": 5125, "count": 6, "type": "SCALAR"}]})";
}

Engine::Bytes Buffer(bool upright) {
    const float flat[12] = {-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, 1};
    const float standing[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    // Two triangles share the diagonal from corner 0 to corner 2.
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    Engine::Bytes bytes(72);
    std::memcpy(bytes.data(), upright ? standing : flat, 48);
    std::memcpy(bytes.data() + 48, indices, 24);
    return bytes;
}

Engine::Bytes Bake(bool upright) {
    const std::string model = Model(upright);
    return GraphBake::FromModel(Engine::AsBytes(model), "Lobby/floor_walkable.gltf",
                                [](std::string_view path) -> std::optional<Engine::Bytes> {
                                    // The model names just "floor.bin"; the baker asks for it
                                    // relative to the model's own folder.
                                    if (path == "Lobby/floor.bin") return Buffer(false);
                                    if (path == "Lobby/wall.bin") return Buffer(true);
                                    return std::nullopt;
                                });
}

TEST(GraphBakeTest, TheFloorIsPlacedByItsNodesInTheClientsSpace) {
    const Engine::Ref<Engine::NavGraph> graph = Engine::NavGraph::Load(Bake(false));
    // The client mirrors x: the floor spans x from -102 to -98 and z from -2 to 2.
    const auto inside = graph->GetNearest({-100, 0, 0});
    ASSERT_TRUE(inside);
    EXPECT_NEAR(inside->closestPoint.x, -100, 1e-3f);
    const auto beyond = graph->GetNearest({-90, 0, 0});
    ASSERT_TRUE(beyond);
    // The query lies 8 units past the edge at -98 and must be pulled back to it. Without the
    // node's scale the edge would be at -99 and fail; half a unit is allowed for baking loss.
    EXPECT_GT(beyond->closestPoint.x, -98.5f);
    EXPECT_LE(beyond->closestPoint.x, -98);
}

TEST(GraphBakeTest, AModelWithNothingWalkableNamesItself) {
    try {
        Bake(true);
        // Reached only if baking did not throw.
        FAIL() << "a wall is no floor";
    } catch (const Engine::Error& error) {
        EXPECT_NE(std::string(error.what()).find("Lobby/floor_walkable.gltf"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace GameFrameWork
