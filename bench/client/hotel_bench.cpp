/*
 * Compares merging 500 box meshes with merging 50, to show how the cost grows with the number of
 * parts: a ratio near 10 means linear growth, and one near 100 quadratic. Both groups use the same
 * box mesh and the same three materials. They are built once, before the timing, and each run
 * merges an already built group again.
 */
#include <vector>

#include "bench/support/bench.h"
#include "client/scene/hotel/hotel_mesh_merge.h"
#include "client/scene/hotel/hotel_types.h"
#include "engine/graphics/graphics_types.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/math/math_types.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"
#include "engine/tween/tween_types.h"

namespace {

using namespace GameFrameWork;
using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;

/// A box of 24 corners, as furniture is.
Ref<Engine::Mesh> Box() {
    auto mesh = MakeRef<Engine::Mesh>();
    std::vector<Engine::Vector3> vertices;
    std::vector<int> triangles;
    for (int face = 0; face < 6; ++face) {
        // Index of the face's first corner: face 2 starts at 8, and its triangles are 8, 9, 10 and
        // 10, 9, 11.
        const int base = int(vertices.size());
        // Faces share no corners, which gives 6 * 4 = 24 vertices and 36 indices. The two bits of
        // the corner number are y and z: corner 2 has y 0, z 1.
        for (int corner = 0; corner < 4; ++corner)
            vertices.push_back({float(face), float(corner & 1), float(corner >> 1)});
        for (int i : {0, 1, 2, 2, 1, 3}) triangles.push_back(base + i);
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

/// A group of `count` boxes drawn with three materials, ready to merge.
struct Group {
    Ref<SceneObject> root;
    // Points to a component on the root, so it is good only as long as the root lives.
    HotelMeshMerge* merge = nullptr;

    Group(int count, Engine::Mesh& mesh, const std::vector<Engine::Material*>& materials) {
        root = SceneObject::Create("group");
        // With the root turned, a part's world matrix differs from its local one, so the merge has
        // real transforms to deal with.
        root->transform().SetEulerAngles({0, 30, 0});
        for (int i = 0; i < count; ++i) {
            Ref<SceneObject> part = SceneObject::Create("part");
            part->transform().SetParent(&root->transform());
            // Twenty parts to a row: part 45 stands at x 5, z 2.
            part->transform().SetLocalPosition({float(i % 20), 0, float(i / 20)});
            part->AddComponent<Engine::MeshFilter>()->SetSharedMesh(&mesh);
            // The materials take turns, so 50 parts split into 17, 17 and 16. The list must not be
            // empty, as its size is the divisor.
            part->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(materials[std::size_t(i) % materials.size()]);
        }
        root->SetActive(false);  // So that the merge runs only when asked.
        merge = root->AddComponent<HotelMeshMerge>();
        root->SetActive(true);
    }
};

}  // namespace

BENCH(hotel_merge) {
    Engine::Registry& registry = Engine::Registry::instance();
    Engine::RegisterReflectTypes(registry);
    Engine::RegisterMathTypes(registry);
    Engine::RegisterSceneTypes(registry);
    Engine::RegisterScriptTypes(registry);
    Engine::RegisterGraphicsTypes(registry);
    Engine::RegisterPhysicsTypes(registry);
    Engine::RegisterNavigationTypes(registry);
    Engine::RegisterTweenTypes(registry);
    registry.Seal();

    const Ref<Engine::Mesh> box = Box();
    // Holds the references, while the second list has the same materials as the plain pointers
    // that a group takes. Declared before the groups, it is destroyed after them.
    std::vector<Ref<Engine::Material>> owned;
    std::vector<Engine::Material*> materials;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color")));
        materials.push_back(owned.back().get());
    }
    Group few(50, *box, materials), many(500, *box, materials);
    Bench::Ratio(
        "merging 500 meshes / merging 50", [&] { many.merge->CombineMeshesWithSubMeshes(); },
        [&] { few.merge->CombineMeshesWithSubMeshes(); }, 12);
}
