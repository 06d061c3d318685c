/*
 * Runs Lua scripts against the reflected math types, so that operators, properties, overloads and
 * multiple results are checked as a script sees them. The suite setup fills and seals the shared
 * registry before a LuaVM is built. The first test does its checking with Lua asserts and passes
 * when DoString returns without throwing; the second expects DoString to turn each bad call into
 * an Error.
 */
#include <gtest/gtest.h>

#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/script/lua_vm.h"

namespace Engine {

class MathScript : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Registry& registry = Registry::instance();
        RegisterReflectTypes(registry);
        RegisterScriptTypes(registry);
        RegisterMathTypes(registry);
        registry.Seal();
    }
    // gtest builds a new fixture for each test, so scripts of different tests do not share a VM.
    LuaVM vm;
};

// Called with a colon, Normalize and Scale change the vector in place; called with a dot, they
// return a new one and leave the argument alone, as long.x == 3 shows. Vector indices start at 0,
// so n[2] is z. Ref and out parameters come back as extra results after the return value, which is
// how SmoothDamp hands over its new velocity.
TEST_F(MathScript, ScriptsUseTheMathTypesAsTheyAreSpelled) {
    // The Clamp loop repeats its calls so that one call's overload choice can't leak into the
    // next: 5.0 counts as an integer, 5.5 does not, and 1 << 40 is too large for a 32-bit int and
    // so takes the float overload. Round(2.5) is 2 because halves go to the even number. The
    // looping curve has a span of 1, so time 1.5 reads the same as 0.5. The gradient's single
    // alpha key holds everywhere, leaving alpha 1 at the midpoint of red and blue.
    vm.DoString(R"lua(
        local V3, Q = Engine.Vector3, Engine.Quaternion
        local v = V3(1, 2) + V3.up * 2
        assert(v.x == 1 and v.y == 4 and v.z == 0)
        assert(-v == V3(-1, -4, 0) and 2 * V3.one == V3(2, 2, 2))
        assert(V3.Reflect(V3(1, -1, 0), V3.up) == V3(1, 1, 0))
        local n = V3(0, 0, 5)
        assert(n.normalized == V3.forward and n.z == 5)
        n:Normalize()
        assert(n == V3.forward and n[2] == 1)
        local long = V3(3, 0, 0)
        assert(V3.Normalize(long) == V3.right and long.x == 3)
        assert(V3.Scale(V3(1, 2, 3), V3(2, 2, 2)) == V3(2, 4, 6))
        local scaled = V3(1, 2, 3)
        scaled:Scale(V3(2, 2, 2))
        assert(scaled == V3(2, 4, 6))
        assert(tostring(V3(1, 2, 3)) == "(1.00, 2.00, 3.00)")

        assert(Q.Euler(0, 90, 0) * V3.forward == V3.right)
        assert(Q.LookRotation(V3.right) * V3.forward == V3.right)
        local angles = Q.AngleAxis(30, V3.up).eulerAngles
        assert(math.abs(angles.y - 30) < 1e-3)
        local angle, axis = Q.AngleAxis(40, V3.forward):ToAngleAxis()
        assert(math.abs(angle - 40) < 1e-3 and axis == V3.forward)

        local position, velocity = Engine.Mathf.SmoothDamp(0, 10, 0, 0.3)
        assert(position > 0 and velocity > 0)
        local moved, speed = V3.SmoothDamp(V3.zero, V3.right, V3.zero, 0.3)
        assert(moved.x > 0 and speed.x > 0)
        assert(Engine.Mathf.Clamp(5, 0, 3) == 3 and math.type(Engine.Mathf.Clamp(5, 0, 3)) == "integer")
        -- Each call's own numbers choose the overload, however often the calls before it chose the other one.
        local Clamp = Engine.Mathf.Clamp
        for _ = 1, 3 do
            assert(math.type(Clamp(5.0, 0, 10)) == "integer")   -- a whole number fits the integer overload best
            assert(Clamp(5.5, 0, 10) == 5.5)
            assert(Clamp(1 << 40, 0, 10) == 10 and math.type(Clamp(1 << 40, 0, 10)) == "float")
            assert(math.type(Clamp(5, 0, 10)) == "integer")
        end
        assert(Engine.Mathf.Round(2.5) == 2)

        local hit, distance = Engine.Bounds(V3.zero, V3(2, 2, 2)):IntersectRay(Engine.Ray(V3(-5, 0, 0), V3.right))
        assert(hit and distance == 4)
        local h, s, value = Engine.Color.RGBToHSV(Engine.Color.cyan)
        assert(h == 0.5 and s == 1 and value == 1)
        local c = Engine.Color(1, 0, 0)
        assert(c.a == 1 and (c * 0.5).r == 0.5)

        local curve = Engine.AnimationCurve(Engine.Keyframe(0, 0), Engine.Keyframe(1, 2, 2, 2))
        curve.postWrapMode = Engine.WrapMode.Loop
        assert(curve.length == 2 and curve:Evaluate(1) == 2 and curve:Evaluate(1.5) == curve:Evaluate(0.5))
        local gradient = Engine.Gradient()
        gradient:SetKeys({Engine.GradientColorKey(Engine.Color.red, 0), Engine.GradientColorKey(Engine.Color.blue, 1)},
                         {Engine.GradientAlphaKey(1, 0)})
        assert(gradient:Evaluate(0.5) == Engine.Color(0.5, 0, 0.5, 1))

        Engine.Random.InitState(3)
        local first = Engine.Random.Range(0, 10)
        Engine.Random.InitState(3)
        assert(Engine.Random.Range(0, 10) == first and math.type(first) == "integer")
        assert(Engine.Random.insideUnitCircle.magnitude <= 1)
    )lua");
}

TEST_F(MathScript, BadArgumentsRaiseErrorsInsteadOfCrashing) {
    // In order: an index past z (0 to 2 are valid), a string where a number belongs, an index past
    // the 16 entries, an integer division by zero, and removal of a key from an empty curve.
    for (const char* source :
         {"return Engine.Vector3(1, 2, 3)[3]", "return Engine.Vector3('x')", "return Engine.Matrix4x4.identity[16]",
          "return Engine.Vector2Int(1, 1) / 0", "return Engine.AnimationCurve():RemoveKey(0)"}) {
        EXPECT_THROW(vm.DoString(source), Error) << source;
    }
}

}  // namespace Engine
