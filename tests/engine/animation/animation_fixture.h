#pragma once
// What the animation tests share: the registry with the animation types, a small GL context, the generated
// soldier, and a component that reports the clip events its object receives.

#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/scene/scene_registry.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/base/files.h"
#include "engine/graphics/graphics_types.h"
#include "engine/graphics/import/model_template.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine::Testing {

/// Takes the soldier's clip events; each may call back or destroy its own object.
class EventProbe final : public Behaviour {
public:
    static void Reflect(TypeBuilder<EventProbe>& type) {
        type.Base<Behaviour>()
            .Constructor<>()
            .Field("onFootstep", &EventProbe::onFootstep)
            .Method("Footstep", &EventProbe::Footstep)
            .Method("Hit", &EventProbe::Hit);
    }
    void Footstep(const std::string& side) {
        steps.push_back(side);
        if (onFootstep) onFootstep(side);
        if (destroyOnEvent) SceneObject::DestroyImmediate(object());
    }
    void Hit(std::int32_t strength) {
        hits += strength;
        if (destroyOnEvent) SceneObject::DestroyImmediate(object());
    }

    Delegate<void(std::string)> onFootstep;
    std::vector<std::string> steps;
    int hits = 0;
    bool destroyOnEvent = false;
};

class AnimationTest : public GraphicsTest {
protected:
    static void SetUpTestSuite() {
        RegisterSceneTestTypes([](Registry& registry) {
            RegisterGraphicsTypes(registry);
            RegisterAnimationTypes(registry);
            RegisterScriptTypes(registry);
            registry.Add<EventProbe>("Test.EventProbe");
        });
    }
    void SetUp() override {
        if (!TypeOf<EventProbe>()) GTEST_SKIP() << "the registry was sealed before this suite could register";
        RegisterAnimation();
    }
    void TearDown() override {
        GraphicsTest::TearDown();
        Player::Shutdown();
    }

    /// The soldier's glTF text, as the art script writes it.
    static const std::string& SoldierGltf() {
        static std::string text;
        if (!text.empty()) return text;
        // One file per process: test cases run side by side.
        const std::string path =
            (std::filesystem::temp_directory_path() / fmt::format("soldier-{}.gltf", ::getpid())).string();
        if (std::system(("python3 tools/make_soldier.py " + path).c_str()) != 0)
            throw Error("the soldier script failed");
        std::ifstream file(path, std::ios::binary);
        std::stringstream read;
        read << file.rdbuf();
        text = read.str();
        std::filesystem::remove(path);
        return text;
    }

    /// The soldier's template, imported as a bundle would.
    static Ref<SceneObject> SoldierTemplate() {
        static Ref<SceneObject> made;
        if (!made) made = ModelTemplate::Decode(AsBytes(SoldierGltf()), "soldier.gltf", {}).Build();
        return made;
    }

    static Ref<SceneObject> Soldier() { return SceneObject::Instantiate(*SoldierTemplate()); }

    static Transform& Bone(SceneObject& soldier, std::string_view path) {
        Transform* bone = soldier.transform().Find(path);
        if (!bone) throw Error("no bone {}", path);
        return *bone;
    }

    /// Frames of 1/30 s.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Player::Step(1.0f / 30);
    }
};

}  // namespace Engine::Testing
