/*
 * Measures an engine frame in which 300 GPU-skinned models move their animation on, against 300
 * direct writes of a property block, then counts the frame's allocations. The models share one
 * animation built in memory and differ in clip and starting time. The direct writes go to the
 * models' own renderers, so both sides work on the same objects. Before the timing, a check makes
 * sure that a step really changes the played frame, without which the comparison would say little.
 */
#include <cstdio>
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

/// Two looping clips of one and two seconds, 20 bones, at 60 frames a second: a frame of 1/30 s always moves on.
Ref<GpuSkinAnimation> Animation() {
    auto anim = MakeRef<GpuSkinAnimation>();
    anim->guid = "bench";
    for (int b = 0; b < bones; ++b) {
        anim->bones->items.push_back(MakeRef<GpuSkinBone>());
        // The bones form one chain: bone 0 gets -1, as none comes before it, and bone 5 hangs from
        // bone 4.
        anim->bones->items.back()->parentBoneIndex = b - 1;
    }
    int texel = 0;
    for (const float length : {1.0f, 2.0f}) {
        auto clip = MakeRef<GpuSkinClip>();
        clip->name = length == 1 ? "walk" : "idle";
        clip->length = length, clip->fps = 60, clip->wrapMode = GpuSkinWrapMode::Loop;
        // Where the clip's texels start in the texture that both clips share: 0 for the first,
        // just past the first clip's end for the second.
        clip->pixelSegmentation = texel;
        for (int f = 0; f < clip->FrameCount(); ++f) {
            auto baked = MakeRef<GpuSkinFrame>();
            baked->matrices->items.assign(bones, Engine::Matrix4x4::identity);
            clip->frames->items.push_back(baked);
        }
        // Three texels a bone make 60 for each frame of 20 bones.
        texel += clip->FrameCount() * bones * 3;
        anim->clips->items.push_back(clip);
    }
    anim->textureWidth = 256;
    // Rounds up to whole rows: 257 texels would take (257 + 255) / 256 = 2.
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
    for (int i = 0; i < models; ++i) {
        Ref<Engine::SceneObject> object = Engine::SceneObject::Create("unit");
        auto* model = object->AddComponent<GpuSkinPlayerBehaviour>();
        // The four shared assets are passed as raw pointers; the references declared above hold
        // them for the whole benchmark, longer than the models.
        model->Init(anim.get(), mesh.get(), material.get(), raw.get());
        model->PlayAni(i % 2);
        // Sets the models apart in time, so that they do not all show the same frame: model 100 is
        // moved on by 1.3 s, model 0 by nothing.
        model->Player()->Update(float(i) * 0.013f);
        objects.push_back(object);
    }
    // A whole engine frame, in which every model changes frame: each property block is written.
    const Bench::Work step = [] { Engine::Player::Step(frame); };
    // The floor: the per-model property block write alone, as a plain mesh renderer would do it.
    Engine::MaterialPropertyBlock block;
    const int id = Engine::PropertyToID("_GpuSkin_FrameIndex_PixelSegmentation");
    float value = 0;
    std::vector<Engine::MeshRenderer*> renderers;
    // No renderer is added in this benchmark, so the lookup counts on the player behaviour's setup
    // having put one on each object. It is done once, to keep it out of the floor's time.
    for (Ref<Engine::SceneObject>& object : objects) renderers.push_back(object->GetComponent<Engine::MeshRenderer>());
    const Bench::Work write = [&] {
        for (Engine::MeshRenderer* renderer : renderers) {
            renderer->GetPropertyBlock(block);
            // The value rises with each write, so that successive writes do not carry the same
            // one.
            block.SetVector(id, Engine::Vector4(value += 1, 0, 0, 0));
            renderer->SetPropertyBlock(block);
        }
    };
    step();
    // Read after a first step and compared after a second, so the check covers an ordinary frame
    // and not the start.
    const int before = objects[0]->GetComponent<GpuSkinPlayerBehaviour>()->Player()->lastPlayingFrameIndex;
    step();
    // Only model 0 is looked at, and a standstill is printed without stopping the run.
    if (objects[0]->GetComponent<GpuSkinPlayerBehaviour>()->Player()->lastPlayingFrameIndex == before)
        std::fprintf(stderr, "gpuskin_players: the models did not change frame\n");
    Bench::Ratio("frame of 300 GPU-skin players / their 300 property-block writes", step, write, 8);
    Bench::Allocations("steady frame of 300 GPU-skin players", step);
    // The models go before the player shuts down.
    objects.clear();
    Engine::Player::Shutdown();
}
