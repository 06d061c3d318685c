/*
 * Drives input through the reflection registry, the way a script reaches it, and checks that the
 * values match what was injected natively. Types are registered and the registry sealed once for
 * the suite; each test then injects events, begins a frame and reads properties, methods and enums
 * by name. Input itself is static, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/input/input_types.h"
#include "engine/math/vector2.h"
#include "engine/reflect/registry.h"

namespace Engine {
namespace {

class InputBindingsTest : public testing::Test {
protected:
    // Everything must be added before Seal. The vector types are needed because mousePosition and
    // a touch's position come back as these structs.
    static void SetUpTestSuite() {
        Registry& registry = Registry::instance();
        RegisterReflectTypes(registry);
        // The vectors' own bindings live with the maths; these stand in for them.
        registry.Add<Vector2>("Engine.Vector2",
                              [](TypeBuilder<Vector2>& type) { type.Field("x", &Vector2::x).Field("y", &Vector2::y); });
        registry.Add<Vector3>("Engine.Vector3", [](TypeBuilder<Vector3>& type) {
            type.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
        });
        RegisterInputTypes(registry);
        registry.Seal();
    }

    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // The empty Value stands where an instance would go, since Input is a static type. The at(0)
    // throws if the method returned nothing.
    static Value Call(std::string_view method, std::vector<Value> args) {
        return input().Call(Value(), method, args).at(0);
    }
    static const Type& input() { return *Registry::instance().Find("Engine.Input"); }

    TestClock _clock;
};

TEST_F(InputBindingsTest, ScriptsReadTheFrameThroughTheRegistry) {
    Input::Press(3, 4);
    Input::Key("space", true);
    Input::Type("hi");
    Input::BeginFrame();

    EXPECT_EQ(input().kind(), TypeKind::Static);
    EXPECT_EQ(input().Get(Value(), "touchCount"), Value(1));
    EXPECT_EQ(input().Get(Value(), "inputString"), Value("hi"));
    EXPECT_EQ(input().Get(Value(), "mousePosition").AsStruct<Vector3>(), Vector3(3, 4, 0));
    EXPECT_EQ(Call("GetMouseButtonDown", {Value(0)}), Value(true));

    // The touch arrives as a boxed value, so its fields are read through the Touch type rather
    // than through a C++ struct.
    const Value touch = Call("GetTouch", {Value(0)});
    const Type& touchType = *Registry::instance().Find("Engine.Touch");
    EXPECT_EQ(touchType.Get(touch, "position").AsStruct<Vector2>(), Vector2(3, 4));
    EXPECT_EQ(touchType.Get(touch, "phase"), Value::Enum(*TypeOf<TouchPhase>(), 0));

    const Type& keyCode = *Registry::instance().Find("Engine.KeyCode");
    ASSERT_NE(keyCode.FindEnumItem("LeftShift"), nullptr);
    const Value space = Value::Enum(keyCode, keyCode.FindEnumItem("Space")->value);
    EXPECT_EQ(Call("GetKeyDown", {space}), Value(true));
    // The same method name takes a key code or a key name; the argument's type picks the overload.
    EXPECT_EQ(Call("GetKey", {Value("space")}), Value(true));
    EXPECT_EQ(Call("GetKey", {Value("a")}), Value(false));

    Value none;
    input().Set(none, "multiTouchEnabled", Value(false));
    EXPECT_FALSE(Input::multiTouchEnabled());
}

}  // namespace
}  // namespace Engine
