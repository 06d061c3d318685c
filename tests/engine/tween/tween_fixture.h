#pragma once
// Scripts drive tweens over whole frames of the engine's loop.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/graphics/graphics_types.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tweens.h"
#include "tests/engine/scene/scene_registry.h"
#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/log_capture.h"

namespace Engine::Testing {

/// Pops its object in with a scale tween each time it is enabled, as templates set it up.
class PopIn final : public Behaviour {
public:
    static void Reflect(TypeBuilder<PopIn>& type) {
        type.Base<Behaviour>()
            .Field("from", &PopIn::from)
            .Field("to", &PopIn::to)
            .Field("duration", &PopIn::duration)
            .Field("ease", &PopIn::ease);
    }

    Vector3 from{0, 0, 0};
    Vector3 to{1, 1, 1};
    float duration = 1;
    Ease ease = Ease::Linear;

private:
    void OnEnable() override {
        transform()->SetLocalScale(from);
        TweenShortcuts::Scale(*transform(), to, duration)->SetEase(ease);
    }
};

class TweenTest : public SceneTest {
protected:
    /// A frame of this many seconds is exact in binary, so that times add up without drift.
    static constexpr float frame = 0.125f;

    static void SetUpTestSuite() {
        RegisterSceneTestTypes([](Registry& registry) {
            RegisterScriptTypes(registry);
            RegisterGraphicsTypes(registry);
            RegisterTweenTypes(registry);
            registry.Add<PopIn>("Test.PopIn");
        });
        Tweens::InstallPhases();
    }
    void SetUp() override {
        if (!TypeOf<Tween>()) GTEST_SKIP() << "the registry was sealed before this suite could register";
        SceneTest::SetUp();
        Time::Reset();
        vm.emplace();
    }
    void TearDown() override {
        Tweens::Clear();
        Tweens::timeScale = 1;
        vm.reset();
        SceneTest::TearDown();
    }

    /// Runs Lua and gives its first result.
    Value Run(std::string_view source) {
        std::vector<Value> results = vm->DoString(source);
        return results.empty() ? Value() : results.front();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Player::Step(frame);
    }

    std::optional<LuaVM> vm;
    LogCapture log;
};

}  // namespace Engine::Testing
