/*
 * Exercises the reflected math types by name, passing boxed Value arguments through the registry
 * instead of calling the C++ functions directly. The suite setup fills and seals one shared
 * Registry; the tests then construct, read, write and call through the Type they look up, and
 * unbox results to compare them with the native types. A call returns a vector holding the return
 * value, if there is one, followed by the out and ref parameters, which is why single results are
 * read with at(0).
 */
#include <gtest/gtest.h>

#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/math/math_types.h"
#include "engine/math/matrix4x4.h"
#include "engine/reflect/registry.h"

namespace Engine {

class MathBindings : public testing::Test {
protected:
    // gtest runs this once before the suite's first test, not per test, because the registry is a
    // process-wide singleton.
    static void SetUpTestSuite() {
        Registry& registry = Registry::instance();
        RegisterReflectTypes(registry);
        RegisterMathTypes(registry);
        registry.Seal();
    }
    // The name must be a registered full name such as Engine.Vector3, since the result of Find is
    // dereferenced directly.
    static const Type& Named(std::string_view name) { return *Registry::instance().Find(name); }
    static std::vector<Value> CallStatic(std::string_view type, std::string_view name, std::vector<Value> args) {
        // The empty Value fills the receiver's place, as a static has no instance.
        return Named(type).Call(Value(), name, args);
    }
    static Value Operate(std::string_view type, std::string_view metamethod, std::vector<Value> args) {
        const MethodGroup* group = Named(type).FindOperator(metamethod);
        if (!group) throw Error("{} has no {}", type, metamethod);
        // Both operands travel in args with no receiver, so the left one may be a plain number, as
        // in 2.0 * up.
        return group->Call(nullptr, args).at(0);
    }
};

TEST_F(MathBindings, ConstructorsFieldsPropertiesAndConstants) {
    const Type& vector3 = Named("Engine.Vector3");
    Value v = vector3.Construct(std::vector<Value>{Value(3), Value(4.0)});  // z defaults to 0.
    EXPECT_EQ(v.AsStruct<Vector3>(), Vector3(3, 4, 0));
    EXPECT_EQ(vector3.Get(v, "magnitude"), Value(5.0f));
    // Set writes into the boxed v itself, so the magnitude becomes sqrt(9 + 16 + 144) = 13.
    vector3.Set(v, "z", Value(12));
    EXPECT_EQ(vector3.Get(v, "magnitude"), Value(13.0f));
    EXPECT_EQ(vector3.Get(Value(), "forward").AsStruct<Vector3>(), Vector3::forward);
    EXPECT_EQ(Named("Engine.Mathf").Get(Value(), "Deg2Rad"), Value(Mathf::Deg2Rad));
}

TEST_F(MathBindings, StaticsOverloadsOperatorsAndOutParameters) {
    const Value up = ToValue(Vector3::up), right = ToValue(Vector3::right);
    EXPECT_EQ(CallStatic("Engine.Vector3", "Cross", {up, ToValue(Vector3::forward)}).at(0).AsStruct<Vector3>(),
              Vector3::right);
    const Value yaw = CallStatic("Engine.Quaternion", "Euler", {Value(0), Value(90), Value(0)}).at(0);
    EXPECT_EQ(Operate("Engine.Quaternion", "__mul", {yaw, ToValue(Vector3::forward)}).AsStruct<Vector3>(),
              Vector3::right);
    EXPECT_EQ(Operate("Engine.Vector3", "__add", {up, right}).AsStruct<Vector3>(), Vector3(1, 1, 0));
    EXPECT_EQ(Operate("Engine.Vector3", "__mul", {Value(2.0), up}).AsStruct<Vector3>(), Vector3(0, 2, 0));

    // Integers pick the integer overload, other numbers the float one.
    EXPECT_EQ(CallStatic("Engine.Mathf", "Clamp", {Value(5), Value(0), Value(3)}).at(0), Value(3));
    // One fractional argument moves the whole call to the float overload, so the limit comes back
    // as 3.0f.
    EXPECT_EQ(CallStatic("Engine.Mathf", "Clamp", {Value(5.5), Value(0), Value(3)}).at(0), Value(3.0f));

    // The velocity goes in and comes back after the result.
    const std::vector<Value> damped =
        CallStatic("Engine.Mathf", "SmoothDamp", {Value(0), Value(10), Value(0), Value(0.3)});
    ASSERT_EQ(damped.size(), 2u);
    EXPECT_GT(damped[1].AsFloat(), 0);

    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(Color::cyan, h, s, v);
    // The native function returns nothing and has three out parameters: the caller passes only the
    // colour, and the vector holds just h, s and v.
    const std::vector<Value> hsv = CallStatic("Engine.Color", "RGBToHSV", {ToValue(Color::cyan)});
    EXPECT_EQ(hsv, (std::vector<Value>{Value(h), Value(s), Value(v)}));
    const std::vector<Value> hit = Named("Engine.Bounds")
                                       .Call(ToValue(Bounds({0, 0, 0}, {2, 2, 2})), "IntersectRay",
                                             std::vector<Value>{ToValue(Ray({-5, 0, 0}, {1, 0, 0}))});
    // The box spans -1 to 1 on x, so a ray from -5 enters after 4 units; the bool comes first,
    // then the distance.
    EXPECT_EQ(hit, (std::vector<Value>{Value(true), Value(4.0f)}));
}

TEST_F(MathBindings, CurvesAndGradientsAreObjects) {
    const Value curve = CallStatic("Engine.AnimationCurve", "Linear", {Value(0), Value(0), Value(1), Value(2)}).at(0);
    const Type& type = Named("Engine.AnimationCurve");
    EXPECT_EQ(type.Call(curve, "Evaluate", std::vector<Value>{Value(0.5)}).at(0), Value(1.0f));
    EXPECT_EQ(type.Get(curve, "length"), Value(2));
    // An enum is passed as its type plus a number; 2 is Loop, as the next line confirms on the
    // object itself.
    type.Set(const_cast<Value&>(curve), "postWrapMode", Value::Enum(Named("Engine.WrapMode"), 2));
    EXPECT_EQ(static_cast<AnimationCurve*>(curve.AsObject())->postWrapMode, WrapMode::Loop);

    // The constructor takes the keys as separate arguments, not as one list.
    const Value made = type.Construct(std::vector<Value>{ToValue(Keyframe(0, 1)), ToValue(Keyframe(2, 3))});
    EXPECT_EQ(static_cast<AnimationCurve*>(made.AsObject())->length(), 2);

    const Value gradient = Named("Engine.Gradient").Construct();
    EXPECT_EQ(
        Named("Engine.Gradient").Call(gradient, "Evaluate", std::vector<Value>{Value(0.5)}).at(0).AsStruct<Color>(),
        Color::white);
}

}  // namespace Engine
