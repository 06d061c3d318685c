/*
 * Reaches the device classes by name through the reflection registry, as scripts do, and compares
 * the results with the C++ side or with values stored a moment before. The types are registered
 * once for the suite, while the data folder is new for each test.
 */
#include "engine/device/device_types.h"
#include "engine/device/player_settings.h"
#include "engine/reflect/registry.h"
#include "tests/engine/device/data_folder.h"

namespace Engine {
namespace {

class DeviceBindingsTest : public DataFolderTest {
protected:
    // The registry is one object for the process and is sealed at the end, so this runs once per
    // suite, not once per test, and the types must be registered before `Seal`.
    static void SetUpTestSuite() {
        Registry& registry = Registry::instance();
        RegisterReflectTypes(registry);
        RegisterDeviceTypes(registry);
        registry.Seal();
    }

    // Dereferences the result at once, so the name must belong to a registered type.
    static const Type& Find(std::string_view name) { return *Registry::instance().Find(name); }
};

TEST_F(DeviceBindingsTest, ScriptsReachTheDevice) {
    const Type& application = Find("Engine.Application");
    // Static members have no receiver; an empty `Value` takes its place.
    EXPECT_EQ(application.Get(Value(), "persistentDataPath"), Value((data() / "files").string()));
    EXPECT_EQ(application.Get(Value(), "platform"),
              Value::Enum(Find("Engine.RuntimePlatform"), static_cast<int>(RuntimePlatform::Android)));
    Value none;
    application.Set(none, "targetFrameRate", Value(60));
    EXPECT_EQ(Application::targetFrameRate(), 60);
    application.Call(Value(), "Quit", {});
    EXPECT_TRUE(Application::quitRequested());

    const Type& settings = Find("Engine.PlayerSettings");
    settings.Call(Value(), "SetInt", std::vector<Value>{Value("coins"), Value(5)});
    // `Call` returns a list of results, of which the first is the return value.
    EXPECT_EQ(settings.Call(Value(), "GetInt", std::vector<Value>{Value("coins")}).at(0), Value(5));
    // A key that was never set gives an empty text, or the given default if there is one.
    EXPECT_EQ(settings.Call(Value(), "GetString", std::vector<Value>{Value("none")}).at(0), Value(""));
    // The default goes in as a double and comes back as a float; 1.5 is exact in both.
    EXPECT_EQ(settings.Call(Value(), "GetFloat", std::vector<Value>{Value("none"), Value(1.5)}).at(0), Value(1.5f));
    settings.Call(Value(), "Save", {});
    EXPECT_TRUE(std::filesystem::exists(PlayerSettings::path()));

    const Type& system = Find("Engine.SystemInfo");
    EXPECT_EQ(system.Get(Value(), "deviceUniqueIdentifier").AsText().size(), 32u);
    EXPECT_GE(system.Get(Value(), "processorCount").AsInt32(), 1);
}

}  // namespace
}  // namespace Engine
