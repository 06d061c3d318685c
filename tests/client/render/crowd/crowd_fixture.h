#pragma once
// What the crowd tests share: a small GL context, a camera facing +z, a two-bone quad and bone-texture files made
// the way the baker writes them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "client/render/crowd/gpu_instancing_play.h"
#include "engine/content/text_asset.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork::Testing {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;

/// The matrix of bone `bone` in frame `frame`.
using BonePose = std::function<Engine::Matrix4x4(int frame, int bone)>;

/// A bone-texture file of `bones` × `frames` matrices, texel 0 the counts, as half floats.
inline Ref<Engine::TextAsset> BoneFile(int bones, int frames, const BonePose& pose) {
    const std::int64_t texels = std::int64_t(bones) * frames * 4 + 1;
    const int side = GpuInstancingPlay::SideFor(texels);
    Engine::Texture2D texture(side, side, Engine::TextureFormat::RGBA16F);
    std::vector<Engine::Color> colors(std::size_t(side) * side, Engine::Color(0, 0, 0, 0));
    colors[0] = Engine::Color(float(bones), float(frames), 0, 0);
    for (int f = 0; f < frames; ++f)
        for (int b = 0; b < bones; ++b) {
            const Engine::Matrix4x4 m = pose(f, b);
            for (int r = 0; r < 4; ++r)
                colors[std::size_t(1 + 4 * (f * bones + b) + r)] = Engine::Color(m(r, 0), m(r, 1), m(r, 2), m(r, 3));
        }
    texture.SetPixels(colors);
    const auto raw = texture.GetRawTextureData();
    return MakeRef<Engine::TextAsset>("crowd.raw", Engine::Bytes(raw.begin(), raw.end()));
}

class CrowdTest : public testing::Test {
protected:
    static constexpr int size = 64;
    static constexpr float rise = 0.02f;  ///< Metres the quad rises per baked frame.

    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    CrowdTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {}
    ~CrowdTest() override { Engine::Graphics::ReleaseDevice(); }

    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// A quad 0.3 m wide, its lower edge on bone 0 and its upper edge on bone 1; identity bind poses.
    static Ref<Engine::Mesh> Quad() {
        auto mesh = MakeRef<Engine::Mesh>();
        const float s = 0.15f;
        mesh->SetVertices({{-s, -s, 0}, {-s, s, 0}, {s, s, 0}, {s, -s, 0}});
        mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        Engine::BoneWeight low, high;
        low.weights = {1, 0, 0, 0};
        high.weights = {1, 0, 0, 0};
        high.bones = {1, 0, 0, 0};
        mesh->SetBoneWeights({low, high, high, low});
        mesh->SetBindposes({Engine::Matrix4x4::identity, Engine::Matrix4x4::identity});
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(triangles);
        return mesh;
    }

    /// Both bones rise by `rise` a frame.
    static Ref<Engine::TextAsset> RisingFile(int frames = 30) {
        return BoneFile(2, frames, [](int f, int) {
            return Engine::Matrix4x4::TRS({0, rise * float(f), 0}, Engine::Quaternion::identity, {1, 1, 1});
        });
    }

    static Ref<Engine::Material> CrowdMaterial() {
        auto material = MakeRef<Engine::Material>(Engine::Shader::Find("GPUInstancing/Crowd"));
        material->SetColor(Engine::Color(1, 1, 1, 1));
        return material;
    }

    /// A crowd set up with the rising quad.
    GpuInstancingPlay& Crowd(Ref<Engine::TextAsset> file = RisingFile()) {
        Ref<SceneObject> object = SceneObject::Create("GPUInstancing");
        auto* crowd = object->AddComponent<GpuInstancingPlay>();
        crowd->OnMeshLoaded(Quad());
        crowd->OnMaterialLoaded(CrowdMaterial());
        crowd->OnTextureFileLoaded(std::move(file));
        return *crowd;
    }

    static Engine::Transform& Model(const std::string& name, Engine::Vector3 position) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        return object->transform();
    }

    /// Steps whole baked frames, a hair longer than one each so float time never rounds down.
    static void StepFrames(const GpuInstancingPlay& crowd, int frames) {
        for (int i = 0; i < frames; ++i) Engine::Player::Step(crowd.ani_rate_ * 1.001f);
    }

    Engine::Camera& MakeCamera() {
        Ref<SceneObject> object = SceneObject::Create("camera");
        object->transform().SetPosition({0, 0, -5});
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        camera->backgroundColor = Engine::Color(0, 0, 0, 1);
        return *camera;
    }

    std::unique_ptr<Engine::Gpu::Context> context;
};

}  // namespace GameFrameWork::Testing
