/*
 * Measures a whole engine frame with 10000 instances in one crowd component against a loop that
 * only reads the same objects' matrices and positions, then counts the frame's allocations. The
 * types are registered and the registry sealed before the GPU context and the scene are made. The
 * component gets its mesh, material and bone texture through direct calls to its loaded handlers,
 * and only then its models.
 */
#include <vector>

#include "bench/support/bench.h"
#include "client/render/crowd/crowd_types.h"
#include "client/render/crowd/gpu_instancing_play.h"
#include "engine/animation/animation_types.h"
#include "engine/content/text_asset.h"
#include "engine/gpu/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_types.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/shader.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/script/lua_vm.h"

namespace {

using namespace GameFrameWork;
using Engine::MakeRef;
using Engine::Ref;

constexpr int instances = 10000;
constexpr int bones = 20;
constexpr int frames = 30;

/// A bone file of identity matrices: its size is what matters here.
Ref<Engine::TextAsset> BoneFile() {
    // Four texels for each bone in each frame, and one more for the counts: 20 * 30 * 4 + 1 =
    // 2401.
    const int side = GpuInstancingPlay::SideFor(std::int64_t(bones) * frames * 4 + 1);
    Engine::Bytes bytes(std::size_t(side) * side * 8, 0);
    // Writes one 16-bit channel of an 8-byte texel, low byte first: 0x4d00 is stored as 0x00,
    // 0x4d.
    const auto half = [&](std::size_t texel, int channel, std::uint16_t value) {
        bytes[texel * 8 + std::size_t(channel) * 2] = std::uint8_t(value & 0xff);
        bytes[texel * 8 + std::size_t(channel) * 2 + 1] = std::uint8_t(value >> 8);
    };
    // Texel 0 carries the bone and frame counts as half floats: 0x4d00 is 16 * 1.25 and 0x4f80 is
    // 16 * 1.875. They are written by hand, so they must be changed together with the constants
    // above.
    half(0, 0, 0x4d00);  // 20
    half(0, 1, 0x4f80);  // 30
    return MakeRef<Engine::TextAsset>("bench.raw", bytes);
}

}  // namespace

BENCH(crowd_instances) {
    Engine::Registry& registry = Engine::Registry::instance();
    Engine::RegisterReflectTypes(registry);
    Engine::RegisterScriptTypes(registry);
    Engine::RegisterMathTypes(registry);
    Engine::RegisterSceneTypes(registry);
    Engine::RegisterGraphicsTypes(registry);
    Engine::RegisterAnimationTypes(registry);  // The crowd baker names animators.
    registry.Add<Engine::TextAsset>("Engine.TextAsset",
                                    [](Engine::TypeBuilder<Engine::TextAsset>& type) { type.Base<Engine::Object>(); });
    RegisterCrowdTypes(registry);
    registry.Seal();
    // The bone texture lives on a GPU; no camera draws, so the frame is the CPU side alone.
    Engine::Gpu::Context context(Engine::Gpu::ContextOptions{.width = 16, .height = 16});

    auto mesh = MakeRef<Engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    Ref<Engine::SceneObject> root = Engine::SceneObject::Create("GPUInstancing");
    auto* crowd = root->AddComponent<GpuInstancingPlay>();
    crowd->isVolume = true;
    crowd->OnMeshLoaded(mesh);
    crowd->OnMaterialLoaded(MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color")));
    crowd->OnTextureFileLoaded(BoneFile());
    std::vector<Ref<Engine::SceneObject>> objects;
    for (int i = 0; i < instances; ++i) {
        Ref<Engine::SceneObject> object = Engine::SceneObject::Create("soldier");
        // A grid 100 wide: instance 250 stands at x 50, z 2.
        object->transform().SetPosition({float(i % 100), 0, float(i / 100)});
        // The last argument goes round 1, 1.25 and 1.5, so that the instances do not all share one
        // value.
        crowd->AddModel(&object->transform(), -1, 1 + float(i % 3) * 0.25f);
        // The crowd was handed a bare pointer; the reference kept here holds the object alive
        // while the crowd and the floor use its transform.
        objects.push_back(object);
    }
    // A whole engine frame: every instance's matrix, frame, position, rim and fade written for its one draw.
    const Bench::Work step = [] { Engine::Player::Step(1.0f / 30); };
    // The floor: reading each instance's matrix and position alone, the least a frame must do.
    std::vector<Engine::Matrix4x4> matrices(instances);
    // Both result arrays get their full size up front, so that the floor does not allocate while
    // it is timed.
    std::vector<Engine::Vector3> positions(instances);
    const Bench::Work read = [&] {
        for (int i = 0; i < instances; ++i) {
            const Engine::Transform& transform = objects[std::size_t(i)]->transform();
            matrices[std::size_t(i)] = transform.localToWorldMatrix();
            positions[std::size_t(i)] = transform.position();
        }
        benchmark::DoNotOptimize(matrices.data());
    };
    // One frame outside the measurements, so that work done only in the first frame does not
    // count.
    step();
    Bench::Ratio("crowd frame / reading the instances' transforms", step, read, 6);
    Bench::Allocations("crowd frame", step);
    // The objects' references are dropped while the player and the graphics device still exist.
    objects.clear();
    root = nullptr;
    Engine::Player::Shutdown();
    Engine::Graphics::ReleaseDevice();
}
