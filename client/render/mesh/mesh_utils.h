#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/scene/scene_object.h"

/// Static mesh operations for the scripts: runs of triangles, connected groups, a centred quad and a quad blown into
/// falling boxes. Every call makes new meshes and objects, which the caller owns.
class MeshUtils final {
public:
    static void Reflect(Engine::TypeBuilder<MeshUtils>& type);

    /// Cells an explosion may have (32 by 32): each is an object with a collider and a body of its own.
    static constexpr std::int64_t maxExplosionPieces = 1024;

    /// Pieces of `BreakTrianglesCount` consecutive triangles each (the last one shorter), each holding only the
    /// vertices its triangles use, in first-seen order. Empty for a count of 0 or less. An error when positions,
    /// normals, uv or tangents do not cover every vertex.
    static std::vector<Engine::Ref<Engine::Mesh>> BreakMesh(Engine::Mesh* SrcMesh, int BreakTrianglesCount);
    /// A quad of `x` by `y` centred on the origin in the xy plane, uv over the whole texture.
    static Engine::Ref<Engine::Mesh> CreateUnitMesh(int x, int y);
    /// Cuts the quad of `source` into `rows` × `cols` jittered cells, each a box `thick` deep with a convex collider
    /// and a rigid body of `mass` / cell count, pushed outwards from the centre by `forces`. The root of the debris
    /// sits at the source's place under its parent; the source is left alone. Null for fewer than 2 rows or
    /// columns or a thickness not above 0; an error for more than `maxExplosionPieces` cells, an infinite
    /// thickness, or a source with no quad mesh or no renderer.
    static Engine::Ref<Engine::SceneObject> ExplosionSceneObject(Engine::SceneObject* source, int rows, int cols,
                                                                 float thick, int forces, bool useGravity, float mass);
    /// Per group of triangles that share a vertex with the group's first triangle, its distinct vertex indices in
    /// first-seen order.
    static std::vector<std::vector<int>> BreakMeshConnectData(Engine::Mesh* source);
    /// One mesh per such group, its vertices in ascending source order.
    static std::vector<Engine::Ref<Engine::Mesh>> BreakMeshConnectMesh(Engine::Mesh* source);

    struct Triangle {
        int a, b, c;
    };
    /// The groups, in the order they were founded. Sharing is tested against each group's seed triangle only; a
    /// triangle can end up in two groups, or twice in one.
    static std::vector<std::vector<Triangle>> ConnectedGroups(const std::vector<int>& indices);

private:
    /// Numbers each distinct value from 0 in the order first seen.
    static std::unordered_map<int, int> GetIndexMap(const std::vector<int>& indices);
    /// The piece of up to `maxTriCount` triangles from index `startIndex` of `source`.
    static Engine::Ref<Engine::Mesh> CreateNewSubMesh(int maxTriCount, int startIndex, const Engine::Mesh& source);
    /// The jittered `rows` × `cols` grid over the quad of `source`, two triangles a cell in row order.
    static Engine::Ref<Engine::Mesh> CreateDebrisMesh(Engine::SceneObject& source, int rows, int cols);
    /// A box `thick` deep per grid cell, its front corners scaled by `scale`.
    static std::vector<Engine::Ref<Engine::Mesh>> CreateExplosionDebris(const Engine::Mesh& grid, Engine::Vector3 scale,
                                                                        float thick);
    /// The debris objects with colliders and bodies, under a root placed where `source` is.
    static Engine::Ref<Engine::SceneObject> CreateExplosionNewSceneObject(
        Engine::SceneObject& source, const std::vector<Engine::Ref<Engine::Mesh>>& pieces, Engine::Material* material,
        int rows, int cols, int forces, bool useGravity, float mass);
    static std::vector<Triangle> CreatTrisPointIndexList(const std::vector<int>& indices);
    static std::vector<std::vector<Triangle>> CreatTrisConnentGroup(const std::vector<Triangle>& triangles);
};
