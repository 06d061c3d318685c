#include <vector>

#include "bench/support/bench.h"
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"
#include "client/render/gpuskin/gpu_skin_shader.h"
#include "client/render/gpuskin/gpuskin_types.h"
#include "engine/graphics/graphics_types.h"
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

constexpr int models = 300;
constexpr int bones = 20;
constexpr float frame = 1.0f / 30;

/// Two looping clips of one and two seconds at 30 frames a second, 20 bones.
Ref<GpuSkinAnimation> Animation() {
    auto anim = MakeRef<GpuSkinAnimation>();
    anim->guid = "bench";
    for (int b = 0; b < bones; ++b) {
        anim->bones->items.push_back(MakeRef<GpuSkinBone>());
        anim->bones->items.back()->parentBoneIndex = b - 1;
    }
    int texel = 0;
    for (const float length : {1.0f, 2.0f}) {
        auto clip = MakeRef<GpuSkinClip>();
        clip->name = length == 1 ? "walk" : "idle";
        clip->length = length, clip->fps = 30, clip->wrapMode = GpuSkinWrapMode::Loop;
        clip->pixelSegmentation = texel;
        for (int f = 0; f < clip->FrameCount(); ++f) {
            auto baked = MakeRef<GpuSkinFrame>();
            baked->matrices->items.assign(bones, Engine::Matrix4x4::identity);
            clip->frames->items.push_back(baked);
        }
        texel += clip->FrameCount() * bones * 3;
        anim->clips->items.push_back(clip);
    }
    anim->textureWidth = 256;
    anim->textureHeight = (texel + 255) / 256;
    return anim;
}

}  // namespace

BENCH(gpuskin_players) {
    Engine::Registry& registry = Engine::Registry::instance();
    Engine::RegisterReflectTypes(registry);
    Engine::RegisterScriptTypes(registry);
    Engine::RegisterMathTypes(registry);
    Engine::RegisterSceneTypes(registry);
    Engine::RegisterGraphicsTypes(registry);
    // What the GPU-skin types need of the asset types: the raw texture's class.
    registry.Add<Engine::TextAsset>("Engine.TextAsset",
                                    [](Engine::TypeBuilder<Engine::TextAsset>& type) { type.Base<Engine::Object>(); });
    RegisterGpuSkinTypes(registry);
    registry.Seal();

    Ref<GpuSkinAnimation> anim = Animation();
    auto mesh = MakeRef<Engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    auto material = MakeRef<Engine::Material>(GpuSkinShader::Find());
    auto raw = MakeRef<Engine::TextAsset>("raw", Engine::Bytes());
    std::vector<Ref<Engine::SceneObject>> objects;
    std::vector<GpuSkinPlayer*> players;
    for (int i = 0; i < models; ++i) {
        Ref<Engine::SceneObject> object = Engine::SceneObject::Create("unit");
        auto* model = object->AddComponent<GpuSkinPlayerBehaviour>();
        model->Init(anim.get(), mesh.get(), material.get(), raw.get());
        model->PlayAni(i % 2);
        model->Player()->Update(float(i) * 0.013f);
        players.push_back(model->Player());
        objects.push_back(object);
    }
    // Every model changes frame in every step: the property block is written each time.
    const Bench::Work step = [&] {
        for (GpuSkinPlayer* player : players) player->Update(frame);
        Engine::Player::Step(0);  // A new engine frame for the once-per-frame work.
    };
    // The floor: the per-model property block write alone, as a plain mesh renderer would do it.
    Engine::MaterialPropertyBlock block;
    const int id = Engine::PropertyToID("_GpuSkin_FrameIndex_PixelSegmentation");
    float value = 0;
    const Bench::Work write = [&] {
        for (Ref<Engine::SceneObject>& object : objects) {
            auto* renderer = object->GetComponent<Engine::MeshRenderer>();
            renderer->GetPropertyBlock(block);
            block.SetVector(id, Engine::Vector4(value += 1, 0, 0, 0));
            renderer->SetPropertyBlock(block);
        }
    };
    Bench::Milliseconds("frame of 300 GPU-skin players, each changing frame", step, 0.5);
    Bench::Ratio("frame of 300 GPU-skin players / their 300 property-block writes", step, write, 8);
    Bench::Allocations("steady frame of 300 GPU-skin players", step);
    objects.clear();
    Engine::Player::Shutdown();
}
