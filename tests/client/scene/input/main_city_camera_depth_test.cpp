// The city camera's depth request: the device rule over the scripts' answers and the platform, and the component
// that applies it to its camera when it starts.

#include "client/scene/input/main_city_camera_depth.h"

#include "engine/graphics/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "tests/client/lua/host/host_fixture.h"

namespace {

using Engine::DepthTextureMode;
using Engine::Value;

TEST(MainCityCameraDepthRule, AGpuSkinningDeviceWithMemoryOrOffAndroidGetsTheDepth) {
    constexpr int android = 0, ios = 1, desktop = 2;
    const struct {
        Value isGpuSkin, memoryLevel;
        int loginType;
        bool capable;
    } cases[] = {
        {Value(true), Value(3), android, true},    {Value(true), Value(2), android, false},
        {Value(true), Value(2.5), android, true},  {Value(true), Value(0), ios, true},
        {Value(true), Value(1), desktop, true},    {Value(false), Value(5), ios, false},
        {Value(), Value(5), ios, false},       // the scripts have not said yet
        {Value(true), Value(), ios, false},    // both answers are needed, even where the level would not matter
        {Value(1), Value(3), android, false},  // only the boolean true counts
        {Value(true), Value("3"), android, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(MainCityCameraDepth::Capable(cases[i].isGpuSkin, cases[i].memoryLevel, cases[i].loginType),
                  cases[i].capable)
            << "case " << i;
}

class MainCityCameraDepthTest : public Testing::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        scripts["Logic.Datas.GameLuaGlobalData"] = R"(
            local G = {}
            function G.Init() G.UserDeviceInfo = deviceInfo end
            return G
        )";
        Boot("function main() return {} end");
    }
    void TearDown() override {
        GameFrameWork::GameGlobalData::instance().DisposeLuaData();
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        LuaHostTest::TearDown();
    }

    /// A camera object with the component, after its first frame.
    DepthTextureMode Started(DepthTextureMode before = DepthTextureMode::None) {
        Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("MainCity");
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->depthTextureMode = before;
        object->AddComponent<MainCityCameraDepth>();
        Engine::Player::Step(0.02f);
        return camera->depthTextureMode;
    }
};

TEST_F(MainCityCameraDepthTest, TheCameraAsksForDepthOnlyOnACapableDevice) {
    EXPECT_EQ(Started(), DepthTextureMode::None) << "the global data is not up yet";

    Lua("deviceInfo = {isGpuSkin = true, memoryLevel = 3}");
    GameFrameWork::GameGlobalData::instance().initLuaData();
    EXPECT_EQ(Started(), DepthTextureMode::Depth);

    Lua("deviceInfo = {isGpuSkin = true, memoryLevel = 2}");
    GameFrameWork::GameGlobalData::instance().initLuaData();
    EXPECT_EQ(Started(), DepthTextureMode::None) << "an Android phone with little memory";
    EXPECT_EQ(Started(DepthTextureMode::Depth), DepthTextureMode::Depth) << "the flag is only ever added";

    // Without a camera beside it the component does nothing, and says nothing.
    Lua("deviceInfo = {isGpuSkin = true, memoryLevel = 4}");
    GameFrameWork::GameGlobalData::instance().initLuaData();
    Engine::Ref<Engine::SceneObject> bare = Engine::SceneObject::Create("bare");
    bare->AddComponent<MainCityCameraDepth>();
    Engine::Player::Step(0.02f);
}

}  // namespace
