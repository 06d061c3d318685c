/*
 * Describes the math types to scripts: their constructors, fields, properties, methods, operators
 * and constants. Each type has a static Reflect that fills a TypeBuilder through chained calls,
 * and templates add what the float vectors have in common. RegisterMathTypes at the end gives
 * every type its script name, and adds the enums and the random generator, which have no Reflect
 * of their own. Where a C++ function changes its arguments in place, a small lambda copies the
 * inputs into output references first. Names given here are what scripts see, so renaming one
 * changes the script interface.
 */
#include <fmt/format.h>

#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/math/math_types.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"
#include "engine/math/quaternion.h"
#include "engine/math/random_shapes.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/math/vector_int.h"
#include "engine/reflect/registry.h"

namespace Engine {
namespace {

// Script text of a vector or colour: "(1.00, 2.00, 3.00)".
std::string Text(std::initializer_list<float> components) {
    // The format applies to each joined element, so 1, 2.5 and -0.126 give "(1.00, 2.50, -0.13)".
    // Rounding to two decimals means that different vectors can print alike; the text is for
    // display, not for comparing values.
    return fmt::format("({:.2f})", fmt::join(components, ", "));
}

// The engine's shared generator, seen by scripts as a static class.
struct RandomStatics {};

// Scripts pass a smoothing velocity in and get the new one back after the result.
template <class V>
void SmoothDampOverloads(TypeBuilder<V>& type) {
    // A pointer to a C++ function carries no default arguments, so each shorter form is registered
    // as its own lambda under the same name. The call inside then leaves out maxSpeed or
    // deltaTime, and C++ supplies them. V must have a static SmoothDamp that takes the velocity by
    // reference.
    type.Static(
            "SmoothDamp",
            +[](V current, V target, V velocity, V& velocityOut, float smoothTime) {
                // SmoothDamp reads the old velocity and writes the new one through the same
                // reference, so the output must hold the input before the call.
                velocityOut = velocity;
                return V::SmoothDamp(current, target, velocityOut, smoothTime);
            })
        .Static(
            "SmoothDamp",
            +[](V current, V target, V velocity, V& velocityOut, float smoothTime, float maxSpeed) {
                velocityOut = velocity;
                return V::SmoothDamp(current, target, velocityOut, smoothTime, maxSpeed);
            })
        .Static(
            "SmoothDamp",
            +[](V current, V target, V velocity, V& velocityOut, float smoothTime, float maxSpeed, float deltaTime) {
                // The full form passes the time step explicitly, for scripts that advance by a
                // step of their own.
                velocityOut = velocity;
                return V::SmoothDamp(current, target, velocityOut, smoothTime, maxSpeed, deltaTime);
            });
}

// The arithmetic every float vector shares.
template <class V>
void VectorOperators(TypeBuilder<V>& type) {
    // The operator names are Lua's metamethod names. Lua passes operands in the order they are
    // written, so `2 * v` needs the overload with the number first; it turns into `v * 2`, which
    // keeps a single C++ operator in use. The text form is left to each type, because the number
    // of components differs. The index goes to operator[] unchanged.
    type.Operator(
            "__add", +[](V a, V b) { return a + b; })
        .Operator(
            "__sub", +[](V a, V b) { return a - b; })
        .Operator(
            "__mul", +[](V a, float d) { return a * d; })
        .Operator(
            "__mul", +[](float d, V a) { return a * d; })
        .Operator(
            "__div", +[](V a, float d) { return a / d; })
        .Operator(
            "__unm", +[](V a) { return -a; })
        .Operator(
            "__eq", +[](V a, V b) { return a == b; })
        .Indexer(
            +[](const V& v, std::int32_t index) { return v[index]; },
            +[](V& v, std::int32_t index, float value) { v[index] = value; });
}

}  // namespace

// This hook shares its name with the static Vector2::Reflect that takes two vectors. That is why
// the script function "Reflect" below needs a cast to name the overload; the bare address would be
// ambiguous. The same holds for Normalize and Scale.
void Vector2::Reflect(TypeBuilder<Vector2>& type) {
    // The unary plus turns a lambda without captures into a plain function pointer, from which the
    // builder can deduce the argument and result types. The lambdas for constants such as "zero"
    // return by value, so a script that changes the vector it was given leaves the C++ constant
    // alone. "magnitude" and its neighbours have a getter only.
    type.Constructor<>()
        .Constructor<float, float>()
        .Field("x", &Vector2::x)
        .Field("y", &Vector2::y)
        .Property("magnitude", &Vector2::magnitude)
        .Property("sqrMagnitude", &Vector2::sqrMagnitude)
        .Property("normalized", &Vector2::normalized)
        .Method("Normalize", static_cast<void (Vector2::*)()>(&Vector2::Normalize))
        .Method("Set", &Vector2::Set)
        .Method("Scale", static_cast<void (Vector2::*)(Vector2)>(&Vector2::Scale))
        .Method(
            "ToString",
            +[](const Vector2& v) {
                // The same text as "__tostring" below; change both together so that the method and
                // the conversion agree.
                return Text({v.x, v.y});
            })
        .Static("Dot", &Vector2::Dot)
        .Static("Distance", &Vector2::Distance)
        .Static("SqrMagnitude", &Vector2::SqrMagnitude)
        .Static("Lerp", &Vector2::Lerp)
        .Static("LerpUnclamped", &Vector2::LerpUnclamped)
        .Static("MoveTowards", &Vector2::MoveTowards)
        .Static("Angle", &Vector2::Angle)
        .Static("SignedAngle", &Vector2::SignedAngle)
        .Static("Perpendicular", &Vector2::Perpendicular)
        .Static("Reflect", static_cast<Vector2 (*)(Vector2, Vector2)>(&Vector2::Reflect))
        .Static("Scale", static_cast<Vector2 (*)(Vector2, Vector2)>(&Vector2::Scale))
        .Static("Min", &Vector2::Min)
        .Static("Max", &Vector2::Max)
        .Static("ClampMagnitude", &Vector2::ClampMagnitude)
        .StaticProperty(
            "zero", +[] { return Vector2::zero; })
        .StaticProperty(
            "one", +[] { return Vector2::one; })
        .StaticProperty(
            "up", +[] { return Vector2::up; })
        .StaticProperty(
            "down", +[] { return Vector2::down; })
        .StaticProperty(
            "left", +[] { return Vector2::left; })
        .StaticProperty(
            "right", +[] { return Vector2::right; })
        .StaticProperty(
            "positiveInfinity", +[] { return Vector2::positiveInfinity; })
        .StaticProperty(
            "negativeInfinity", +[] { return Vector2::negativeInfinity; })
        .Operator(
            "__mul", +[](Vector2 a, Vector2 b) { return a * b; })
        .Operator(
            "__div", +[](Vector2 a, Vector2 b) { return a / b; })
        .Operator(
            "__tostring", +[](Vector2 v) {
                return Text({v.x, v.y});
            });
    // Adds the forms with a float to "__mul" and "__div", which already have the componentwise
    // forms from the chain above. The operand types tell them apart, so `v * v` scales by
    // component and `v * 2` scales evenly.
    VectorOperators(type);
    SmoothDampOverloads(type);
}

// Follows the pattern of Vector2, with the same casts for names that C++ overloads. "Normalize" is
// registered twice, once as a method without a result and once as a static that returns a vector,
// so each cast must spell out its own signature.
void Vector3::Reflect(TypeBuilder<Vector3>& type) {
    // The single default stands for the last constructor argument, so a script may write
    // Vector3(1, 2) and get (1, 2, 0). With no arguments the other constructor is used.
    type.Constructor<>()
        .Constructor<float, float, float>(Defaults(0.0f))
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z)
        .Property("magnitude", &Vector3::magnitude)
        .Property("sqrMagnitude", &Vector3::sqrMagnitude)
        .Property("normalized", &Vector3::normalized)
        .Method("Normalize", static_cast<void (Vector3::*)()>(&Vector3::Normalize))
        .Method("Set", &Vector3::Set)
        .Method("Scale", static_cast<void (Vector3::*)(Vector3)>(&Vector3::Scale))
        .Method(
            "ToString",
            +[](const Vector3& v) {
                return Text({v.x, v.y, v.z});
            })
        .Static("Normalize", static_cast<Vector3 (*)(Vector3)>(&Vector3::Normalize))
        .Static("Dot", &Vector3::Dot)
        .Static("Cross", &Vector3::Cross)
        .Static("Distance", &Vector3::Distance)
        .Static("Magnitude", &Vector3::Magnitude)
        .Static("SqrMagnitude", &Vector3::SqrMagnitude)
        .Static("Lerp", &Vector3::Lerp)
        .Static("LerpUnclamped", &Vector3::LerpUnclamped)
        .Static("MoveTowards", &Vector3::MoveTowards)
        .Static("RotateTowards", &Vector3::RotateTowards)
        .Static("Slerp", &Vector3::Slerp)
        .Static("Angle", &Vector3::Angle)
        .Static("SignedAngle", &Vector3::SignedAngle)
        .Static("Project", &Vector3::Project)
        .Static("ProjectOnPlane", &Vector3::ProjectOnPlane)
        .Static("Reflect", static_cast<Vector3 (*)(Vector3, Vector3)>(&Vector3::Reflect))
        .Static("Scale", static_cast<Vector3 (*)(Vector3, Vector3)>(&Vector3::Scale))
        .Static("Min", &Vector3::Min)
        .Static("Max", &Vector3::Max)
        .Static("ClampMagnitude", &Vector3::ClampMagnitude)
        .Static(
            "OrthoNormalize",
            +[](Vector3 normal, Vector3 tangent, Vector3& normalOut, Vector3& tangentOut) {
                // OrthoNormalize changes both of its arguments in place. Copying into the output
                // references first keeps the vectors passed in as they were, and the script gets
                // the new normal and the new tangent in that order.
                normalOut = normal;
                tangentOut = tangent;
                Vector3::OrthoNormalize(normalOut, tangentOut);
            })
        .StaticProperty(
            "zero", +[] { return Vector3::zero; })
        .StaticProperty(
            "one", +[] { return Vector3::one; })
        .StaticProperty(
            "up", +[] { return Vector3::up; })
        .StaticProperty(
            "down", +[] { return Vector3::down; })
        .StaticProperty(
            "left", +[] { return Vector3::left; })
        .StaticProperty(
            "right", +[] { return Vector3::right; })
        .StaticProperty(
            "forward", +[] { return Vector3::forward; })
        .StaticProperty(
            "back", +[] { return Vector3::back; })
        .StaticProperty(
            "positiveInfinity", +[] { return Vector3::positiveInfinity; })
        .StaticProperty(
            "negativeInfinity", +[] { return Vector3::negativeInfinity; })
        .Operator(
            "__tostring", +[](Vector3 v) {
                // Has to list the components in the same order as "ToString" above, since the two
                // are separate lambdas.
                return Text({v.x, v.y, v.z});
            });
    VectorOperators(type);
    SmoothDampOverloads(type);
}

// Unlike the two smaller vectors, this one has no componentwise "__mul" or "__div" between vectors
// in common with Vector2, and no casts: each function registered by address here is named without
// choosing an overload.
void Vector4::Reflect(TypeBuilder<Vector4>& type) {
    // Two defaults cover the last two arguments, so Vector4(1, 2) gives (1, 2, 0, 0) and
    // Vector4(1, 2, 3) gives (1, 2, 3, 0).
    type.Constructor<>()
        .Constructor<float, float, float, float>(Defaults(0.0f, 0.0f))
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w)
        .Property("magnitude", &Vector4::magnitude)
        .Property("sqrMagnitude", &Vector4::sqrMagnitude)
        .Property("normalized", &Vector4::normalized)
        .Method("Normalize", &Vector4::Normalize)
        .Method("Set", &Vector4::Set)
        .Method(
            "ToString",
            +[](const Vector4& v) {
                return Text({v.x, v.y, v.z, v.w});
            })
        .Static("Dot", &Vector4::Dot)
        .Static("Distance", &Vector4::Distance)
        .Static("Lerp", &Vector4::Lerp)
        .Static("LerpUnclamped", &Vector4::LerpUnclamped)
        .Static("MoveTowards", &Vector4::MoveTowards)
        .Static("Project", &Vector4::Project)
        .Static("Scale", &Vector4::Scale)
        .Static("Min", &Vector4::Min)
        .Static("Max", &Vector4::Max)
        .StaticProperty(
            "zero", +[] { return Vector4::zero; })
        .StaticProperty(
            "one", +[] { return Vector4::one; })
        .StaticProperty(
            "positiveInfinity", +[] { return Vector4::positiveInfinity; })
        .StaticProperty(
            "negativeInfinity", +[] { return Vector4::negativeInfinity; })
        .Operator(
            "__tostring", +[](Vector4 v) {
                return Text({v.x, v.y, v.z, v.w});
            });
    // Only the arithmetic is added. SmoothDampOverloads would need a static Vector4::SmoothDamp to
    // compile, so don't add it here by analogy with Vector2 and Vector3.
    VectorOperators(type);
}

// The operators are spelled out instead of coming from VectorOperators, because that template
// takes float scalars and float components. Here scalars and indexed values are 32-bit integers,
// so arithmetic stays in integers. An operator added to the float vectors therefore doesn't appear
// here by itself.
void Vector2Int::Reflect(TypeBuilder<Vector2Int>& type) {
    // "FloorToInt", "CeilToInt" and "RoundToInt" are statics of the integer type, so scripts call
    // them on Vector2Int and not on Vector2. The text has no decimals: 3 and -4 give "(3, -4)".
    type.Constructor<>()
        .Constructor<std::int32_t, std::int32_t>()
        .Field("x", &Vector2Int::x)
        .Field("y", &Vector2Int::y)
        .Property("magnitude", &Vector2Int::magnitude)
        .Property("sqrMagnitude", &Vector2Int::sqrMagnitude)
        .Method("Set", &Vector2Int::Set)
        .Method("Clamp", &Vector2Int::Clamp)
        .Static("Distance", &Vector2Int::Distance)
        .Static("Min", &Vector2Int::Min)
        .Static("Max", &Vector2Int::Max)
        .Static("Scale", &Vector2Int::Scale)
        .Static("FloorToInt", &Vector2Int::FloorToInt)
        .Static("CeilToInt", &Vector2Int::CeilToInt)
        .Static("RoundToInt", &Vector2Int::RoundToInt)
        .StaticProperty(
            "zero", +[] { return Vector2Int::zero; })
        .StaticProperty(
            "one", +[] { return Vector2Int::one; })
        .StaticProperty(
            "up", +[] { return Vector2Int::up; })
        .StaticProperty(
            "down", +[] { return Vector2Int::down; })
        .StaticProperty(
            "left", +[] { return Vector2Int::left; })
        .StaticProperty(
            "right", +[] { return Vector2Int::right; })
        .Indexer(
            +[](const Vector2Int& v, std::int32_t index) { return v[index]; },
            +[](Vector2Int& v, std::int32_t index, std::int32_t value) { v[index] = value; })
        .Operator(
            "__add", +[](Vector2Int a, Vector2Int b) { return a + b; })
        .Operator(
            "__sub", +[](Vector2Int a, Vector2Int b) { return a - b; })
        .Operator(
            "__mul", +[](Vector2Int a, Vector2Int b) { return a * b; })
        .Operator(
            "__mul", +[](Vector2Int a, std::int32_t d) { return a * d; })
        .Operator(
            "__mul", +[](std::int32_t d, Vector2Int a) { return a * d; })
        .Operator(
            "__div", +[](Vector2Int a, std::int32_t d) { return a / d; })
        .Operator(
            "__unm", +[](Vector2Int a) { return -a; })
        .Operator(
            "__eq", +[](Vector2Int a, Vector2Int b) { return a == b; })
        .Operator(
            "__tostring", +[](Vector2Int v) { return fmt::format("({}, {})", v.x, v.y); });
}

// The three-component counterpart of Vector2Int, with the same operator list written out again. A
// change to one list normally belongs in the other as well, since nothing ties them together.
void Vector3Int::Reflect(TypeBuilder<Vector3Int>& type) {
    // The default is the integer 0, matching the std::int32_t parameter, and fills z:
    // Vector3Int(1, 2) gives (1, 2, 0).
    type.Constructor<>()
        .Constructor<std::int32_t, std::int32_t, std::int32_t>(Defaults(0))
        .Field("x", &Vector3Int::x)
        .Field("y", &Vector3Int::y)
        .Field("z", &Vector3Int::z)
        .Property("magnitude", &Vector3Int::magnitude)
        .Property("sqrMagnitude", &Vector3Int::sqrMagnitude)
        .Method("Set", &Vector3Int::Set)
        .Method("Clamp", &Vector3Int::Clamp)
        .Static("Distance", &Vector3Int::Distance)
        .Static("Min", &Vector3Int::Min)
        .Static("Max", &Vector3Int::Max)
        .Static("Scale", &Vector3Int::Scale)
        .Static("FloorToInt", &Vector3Int::FloorToInt)
        .Static("CeilToInt", &Vector3Int::CeilToInt)
        .Static("RoundToInt", &Vector3Int::RoundToInt)
        .StaticProperty(
            "zero", +[] { return Vector3Int::zero; })
        .StaticProperty(
            "one", +[] { return Vector3Int::one; })
        .StaticProperty(
            "up", +[] { return Vector3Int::up; })
        .StaticProperty(
            "down", +[] { return Vector3Int::down; })
        .StaticProperty(
            "left", +[] { return Vector3Int::left; })
        .StaticProperty(
            "right", +[] { return Vector3Int::right; })
        .StaticProperty(
            "forward", +[] { return Vector3Int::forward; })
        .StaticProperty(
            "back", +[] { return Vector3Int::back; })
        .Indexer(
            +[](const Vector3Int& v, std::int32_t index) { return v[index]; },
            +[](Vector3Int& v, std::int32_t index, std::int32_t value) { v[index] = value; })
        .Operator(
            "__add", +[](Vector3Int a, Vector3Int b) { return a + b; })
        .Operator(
            "__sub", +[](Vector3Int a, Vector3Int b) { return a - b; })
        .Operator(
            "__mul", +[](Vector3Int a, Vector3Int b) { return a * b; })
        .Operator(
            "__mul", +[](Vector3Int a, std::int32_t d) { return a * d; })
        .Operator(
            "__mul", +[](std::int32_t d, Vector3Int a) { return a * d; })
        .Operator(
            "__div", +[](Vector3Int a, std::int32_t d) { return a / d; })
        .Operator(
            "__unm", +[](Vector3Int a) { return -a; })
        .Operator(
            "__eq", +[](Vector3Int a, Vector3Int b) { return a == b; })
        .Operator(
            "__tostring", +[](Vector3Int v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); });
}

// Offers rotations by component, by Euler angles, by axis and by direction. Writing "eulerAngles"
// goes through SetEulerAngles, while x, y, z and w are plain fields: assigning one of them stores
// the number and normalizes nothing.
void Quaternion::Reflect(TypeBuilder<Quaternion>& type) {
    // The up vector is optional in both look functions. It is wrapped by ToValue because a default
    // is handed over as a script value, and it is read when this function runs, not at each call.
    // "Euler" has one form with three floats and one with a vector. For "__mul" the quaternion
    // stands on the left: `q * v` is registered, `v * q` is not.
    type.Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .Property("eulerAngles", &Quaternion::eulerAngles, &Quaternion::SetEulerAngles)
        .Property("normalized", &Quaternion::normalized)
        .Method("Set", &Quaternion::Set)
        .Method("Normalize", static_cast<void (Quaternion::*)()>(&Quaternion::Normalize))
        .Method("ToAngleAxis", &Quaternion::ToAngleAxis)
        .Method("SetLookRotation", &Quaternion::SetLookRotation, Defaults(ToValue(Vector3::up)))
        .Method("SetFromToRotation", &Quaternion::SetFromToRotation)
        .Method(
            "ToString",
            +[](const Quaternion& q) {
                return Text({q.x, q.y, q.z, q.w});
            })
        .StaticProperty(
            "identity", +[] { return Quaternion::identity; })
        .Static("Euler", static_cast<Quaternion (*)(float, float, float)>(&Quaternion::Euler))
        .Static("Euler", static_cast<Quaternion (*)(Vector3)>(&Quaternion::Euler))
        .Static("AngleAxis", &Quaternion::AngleAxis)
        .Static("LookRotation", &Quaternion::LookRotation, Defaults(ToValue(Vector3::up)))
        .Static("FromToRotation", &Quaternion::FromToRotation)
        .Static("Inverse", &Quaternion::Inverse)
        .Static("Normalize", static_cast<Quaternion (*)(Quaternion)>(&Quaternion::Normalize))
        .Static("Dot", &Quaternion::Dot)
        .Static("Angle", &Quaternion::Angle)
        .Static("Slerp", &Quaternion::Slerp)
        .Static("SlerpUnclamped", &Quaternion::SlerpUnclamped)
        .Static("Lerp", &Quaternion::Lerp)
        .Static("LerpUnclamped", &Quaternion::LerpUnclamped)
        .Static("RotateTowards", &Quaternion::RotateTowards)
        .Indexer(
            +[](const Quaternion& q, std::int32_t index) { return q[index]; },
            +[](Quaternion& q, std::int32_t index, float value) { q[index] = value; })
        .Operator(
            "__mul", +[](Quaternion a, Quaternion b) { return a * b; })
        .Operator(
            "__mul", +[](Quaternion q, Vector3 v) { return q * v; })
        .Operator(
            "__eq", +[](Quaternion a, Quaternion b) { return a == b; })
        .Operator(
            "__tostring", +[](Quaternion q) {
                // All four components are printed in x, y, z, w order, the order of the fields
                // above, with the same two decimals as a vector.
                return Text({q.x, q.y, q.z, q.w});
            });
}

// Registers the sixteen elements in a loop, then the rest in one chain. No text form is registered
// for matrices, neither "ToString" nor "__tostring".
void Matrix4x4::Reflect(TypeBuilder<Matrix4x4>& type) {
    type.Constructor<>().Constructor<Vector4, Vector4, Vector4, Vector4>();
    // m00, m10, m20, m30, m01 ... in storage order.
    static constexpr const char* names[16] = {"m00", "m10", "m20", "m30", "m01", "m11", "m21", "m31",
                                              "m02", "m12", "m22", "m32", "m03", "m13", "m23", "m33"};
    // Runs parallel to `names`: entry i of both must mean the same element, or a script would read
    // one element under another's name. Rows vary fastest, so entry 6 is m21, from column 1 times
    // 4 plus row 2.
    static constexpr float Matrix4x4::*members[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
        &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
    // Both tables are static, so the name pointers handed to the builder stay valid after this
    // function returns.
    for (int i = 0; i < 16; ++i) type.Field(names[i], members[i]);
    // The two indexers differ in the number of indices: `m[index]` takes one flat index, the other
    // a row and then a column. "inverse", "transpose" and "determinant" exist both as properties
    // of a matrix and, capitalized, as statics that take one. "__mul" accepts a matrix or a
    // Vector4 on the right; points and directions as Vector3 go through the Multiply methods.
    type.Property("inverse", &Matrix4x4::inverse)
        .Property("transpose", &Matrix4x4::transpose)
        .Property("determinant", &Matrix4x4::determinant)
        .Property("isIdentity", &Matrix4x4::isIdentity)
        .Method("GetColumn", &Matrix4x4::GetColumn)
        .Method("GetRow", &Matrix4x4::GetRow)
        .Method("SetColumn", &Matrix4x4::SetColumn)
        .Method("SetRow", &Matrix4x4::SetRow)
        .Method("GetPosition", &Matrix4x4::GetPosition)
        .Method("MultiplyPoint", &Matrix4x4::MultiplyPoint)
        .Method("MultiplyPoint3x4", &Matrix4x4::MultiplyPoint3x4)
        .Method("MultiplyVector", &Matrix4x4::MultiplyVector)
        .Method("SetTRS", &Matrix4x4::SetTRS)
        .StaticProperty(
            "identity", +[] { return Matrix4x4::identity; })
        .StaticProperty(
            "zero", +[] { return Matrix4x4::zero; })
        .Static("TRS", &Matrix4x4::TRS)
        .Static("Translate", &Matrix4x4::Translate)
        .Static("Rotate", &Matrix4x4::Rotate)
        .Static("Scale", &Matrix4x4::Scale)
        .Static("LookAt", &Matrix4x4::LookAt)
        .Static("Perspective", &Matrix4x4::Perspective)
        .Static("Ortho", &Matrix4x4::Ortho)
        .Static("Frustum", &Matrix4x4::Frustum)
        .Static("Inverse", &Matrix4x4::Inverse)
        .Static("Transpose", &Matrix4x4::Transpose)
        .Static("Determinant", &Matrix4x4::Determinant)
        .Indexer(
            +[](const Matrix4x4& m, std::int32_t index) { return m[index]; },
            +[](Matrix4x4& m, std::int32_t index, float value) { m[index] = value; })
        .Indexer(
            +[](const Matrix4x4& m, std::int32_t row, std::int32_t column) { return m(row, column); },
            +[](Matrix4x4& m, std::int32_t row, std::int32_t column, float value) { m(row, column) = value; })
        .Operator(
            "__mul", +[](const Matrix4x4& a, const Matrix4x4& b) { return a * b; })
        .Operator(
            "__mul", +[](const Matrix4x4& m, Vector4 v) { return m * v; })
        .Operator(
            "__eq", +[](const Matrix4x4& a, const Matrix4x4& b) { return a == b; });
}

// The casts choose between overloads by parameter type: "Encapsulate" takes a point or another
// box, "Expand" one float or a vector. Both forms share a script name and are told apart by the
// argument.
void Bounds::Reflect(TypeBuilder<Bounds>& type) {
    // "center" and "extents" are written directly, while "size", "min" and "max" go through
    // setters. The cast for "IntersectRay" must include the trailing const, which is part of a
    // member function's type; without it no conversion would match. Its float reference is an
    // output, like velocityOut in the SmoothDamp lambdas.
    type.Constructor<>()
        .Constructor<Vector3, Vector3>()
        .Field("center", &Bounds::center)
        .Field("extents", &Bounds::extents)
        .Property("size", &Bounds::size, &Bounds::SetSize)
        .Property("min", &Bounds::min, &Bounds::SetMin)
        .Property("max", &Bounds::max, &Bounds::SetMax)
        .Method("SetMinMax", &Bounds::SetMinMax)
        .Method("Encapsulate", static_cast<void (Bounds::*)(Vector3)>(&Bounds::Encapsulate))
        .Method("Encapsulate", static_cast<void (Bounds::*)(const Bounds&)>(&Bounds::Encapsulate))
        .Method("Expand", static_cast<void (Bounds::*)(float)>(&Bounds::Expand))
        .Method("Expand", static_cast<void (Bounds::*)(Vector3)>(&Bounds::Expand))
        .Method("Contains", &Bounds::Contains)
        .Method("Intersects", &Bounds::Intersects)
        .Method("IntersectRay", static_cast<bool (Bounds::*)(const Ray&, float&) const>(&Bounds::IntersectRay))
        .Method("ClosestPoint", &Bounds::ClosestPoint)
        .Method("SqrDistance", &Bounds::SqrDistance)
        .Operator(
            "__eq", +[](const Bounds& a, const Bounds& b) { return a == b; });
}

// The stored values are x, y, width and height; the other properties are reached through
// functions. The corners "min" and "max" can only be read here, while each single edge, such as
// "xMin", also has a setter.
void Rect::Reflect(TypeBuilder<Rect>& type) {
    // A rectangle is built from four floats or from two vectors. "Contains" and "Overlaps" take a
    // last flag that is false when a script leaves it out.
    type.Constructor<>()
        .Constructor<float, float, float, float>()
        .Constructor<Vector2, Vector2>()
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property("position", &Rect::position, &Rect::SetPosition)
        .Property("size", &Rect::size, &Rect::SetSize)
        .Property("center", &Rect::center, &Rect::SetCenter)
        .Property("min", &Rect::min)
        .Property("max", &Rect::max)
        .Property("xMin", &Rect::xMin, &Rect::SetXMin)
        .Property("yMin", &Rect::yMin, &Rect::SetYMin)
        .Property("xMax", &Rect::xMax, &Rect::SetXMax)
        .Property("yMax", &Rect::yMax, &Rect::SetYMax)
        .Method("Contains", &Rect::Contains, Defaults(false))
        .Method("Overlaps", &Rect::Overlaps, Defaults(false))
        .StaticProperty(
            "zero", +[] { return Rect::zero; })
        .Static("MinMaxRect", &Rect::MinMaxRect)
        .Static("PointToNormalized", &Rect::PointToNormalized)
        .Static("NormalizedToPoint", &Rect::NormalizedToPoint)
        .Operator(
            "__eq", +[](const Rect& a, const Rect& b) { return a == b; })
        .Operator(
            "__tostring", +[](const Rect& r) {
                // Labels each number, so a rectangle built from 1, 2, 3 and 4 reads "(x:1.00,
                // y:2.00, width:3.00, height:4.00)".
                return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
            });
}

// "direction" is a property and not a field like "origin", so that assigning it normalizes the
// vector: (0, 0, 5) is stored as (0, 0, 1). A plain field would let a script store another length,
// and distances along the ray would no longer be in units of the world.
void Ray::Reflect(TypeBuilder<Ray>& type) {
    type.Constructor<>()
        .Constructor<Vector3, Vector3>()
        .Field("origin", &Ray::origin)
        .Property(
            "direction", +[](const Ray& ray) { return ray.direction; },
            +[](Ray& ray, Vector3 direction) { ray.direction = direction.normalized(); })
        .Method("GetPoint", &Ray::GetPoint);
}

// Keeps the same rule for two dimensions: a direction of (3, 4) is stored as (0.6, 0.8). The
// setter has to stay in step with the one in Ray.
void Ray2D::Reflect(TypeBuilder<Ray2D>& type) {
    type.Constructor<>()
        .Constructor<Vector2, Vector2>()
        .Field("origin", &Ray2D::origin)
        .Property(
            "direction", +[](const Ray2D& ray) { return ray.direction; },
            +[](Ray2D& ray, Vector2 direction) { ray.direction = direction.normalized(); })
        .Method("GetPoint", &Ray2D::GetPoint);
}

// The two constructors with two arguments differ only in the second: a vector or a float. Three
// vectors select the last one.
void Plane::Reflect(TypeBuilder<Plane>& type) {
    // "normal" and "distance" are separate plain fields. Assigning one leaves the other as it was
    // and, unlike a ray's direction, the normal is stored at the length given.
    type.Constructor<>()
        .Constructor<Vector3, Vector3>()
        .Constructor<Vector3, float>()
        .Constructor<Vector3, Vector3, Vector3>()
        .Field("normal", &Plane::normal)
        .Field("distance", &Plane::distance)
        .Property("flipped", &Plane::flipped)
        .Method("GetDistanceToPoint", &Plane::GetDistanceToPoint)
        .Method("GetSide", &Plane::GetSide)
        .Method("SameSide", &Plane::SameSide)
        .Method("ClosestPointOnPlane", &Plane::ClosestPointOnPlane)
        .Method("Flip", &Plane::Flip)
        .Method("Raycast", &Plane::Raycast);
}

// Spells out its own operators because it differs from the vectors: colours can be multiplied with
// each other, and there is no unary minus. Both spellings "gray" and "grey" are registered, so
// scripts may use either.
void Color::Reflect(TypeBuilder<Color>& type) {
    // Alpha is the one optional component and defaults to 1, so Color(1, 0.5, 0) prints as
    // "RGBA(1.000, 0.500, 0.000, 1.000)". The format is written out twice instead of using Text,
    // which has two decimals and no prefix; "ToString" and "__tostring" must be changed together.
    // The last argument of "HSVToRGB" is true unless given.
    type.Constructor<>()
        .Constructor<float, float, float, float>(Defaults(1.0f))
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Property("grayscale", &Color::grayscale)
        .Property("maxColorComponent", &Color::maxColorComponent)
        .Property("linear", &Color::linear)
        .Property("gamma", &Color::gamma)
        .Method(
            "ToString",
            +[](const Color& c) { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a); })
        .StaticProperty(
            "red", +[] { return Color::red; })
        .StaticProperty(
            "green", +[] { return Color::green; })
        .StaticProperty(
            "blue", +[] { return Color::blue; })
        .StaticProperty(
            "white", +[] { return Color::white; })
        .StaticProperty(
            "black", +[] { return Color::black; })
        .StaticProperty(
            "yellow", +[] { return Color::yellow; })
        .StaticProperty(
            "cyan", +[] { return Color::cyan; })
        .StaticProperty(
            "magenta", +[] { return Color::magenta; })
        .StaticProperty(
            "gray", +[] { return Color::gray; })
        .StaticProperty(
            "grey", +[] { return Color::grey; })
        .StaticProperty(
            "clear", +[] { return Color::clear; })
        .Static("Lerp", &Color::Lerp)
        .Static("LerpUnclamped", &Color::LerpUnclamped)
        .Static("RGBToHSV", &Color::RGBToHSV)
        .Static("HSVToRGB", &Color::HSVToRGB, Defaults(true))
        .Indexer(
            +[](const Color& c, std::int32_t index) { return c[index]; },
            +[](Color& c, std::int32_t index, float value) { c[index] = value; })
        .Operator(
            "__add", +[](Color a, Color b) { return a + b; })
        .Operator(
            "__sub", +[](Color a, Color b) { return a - b; })
        .Operator(
            "__mul", +[](Color a, Color b) { return a * b; })
        .Operator(
            "__mul", +[](Color a, float d) { return a * d; })
        .Operator(
            "__mul", +[](float d, Color a) { return a * d; })
        .Operator(
            "__div", +[](Color a, float d) { return a / d; })
        .Operator(
            "__eq", +[](Color a, Color b) { return a == b; })
        .Operator(
            "__tostring",
            +[](Color c) { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a); });
}

// The colour with one byte per component. All four constructor arguments are required, so unlike
// in Color the alpha must be stated. It has equality but no arithmetic.
void Color32::Reflect(TypeBuilder<Color32>& type) {
    // fmt prints a std::uint8_t as a number and not as a character, so the text reads like
    // "RGBA(255, 128, 0, 255)".
    type.Constructor<>()
        .Constructor<std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t>()
        .Field("r", &Color32::r)
        .Field("g", &Color32::g)
        .Field("b", &Color32::b)
        .Field("a", &Color32::a)
        .Static("Lerp", &Color32::Lerp)
        .Static("LerpUnclamped", &Color32::LerpUnclamped)
        .Indexer(
            +[](const Color32& c, std::int32_t index) { return c[index]; },
            +[](Color32& c, std::int32_t index, std::uint8_t value) { c[index] = value; })
        .Operator(
            "__eq", +[](Color32 a, Color32 b) { return a == b; })
        .Operator(
            "__tostring", +[](Color32 c) { return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a); });
}

// Registers no constructor: everything here is a constant or a static, so scripts use the class as
// a set of functions.
void Mathf::Reflect(TypeBuilder<Mathf>& type) {
    // "Abs", "Min", "Max" and "Clamp" each have a float and an integer form, so that integers can
    // stay integers; a large 32-bit value would lose digits as a float. The integer "Abs"
    // subtracts through Detail::WrapSub, since negating the lowest std::int32_t directly
    // overflows, which is undefined in C++; -5 simply becomes 0 - (-5) = 5. "Log" has a form with
    // one argument and one with two.
    type.Constant("PI", Value(PI))
        .Constant("Deg2Rad", Value(Deg2Rad))
        .Constant("Rad2Deg", Value(Rad2Deg))
        .Constant("Epsilon", Value(Epsilon))
        .Constant("Infinity", Value(Infinity))
        .Constant("NegativeInfinity", Value(NegativeInfinity))
        .Static("Abs", static_cast<float (*)(float)>(&Mathf::Abs))
        .Static(
            "Abs", +[](std::int32_t value) { return value < 0 ? Detail::WrapSub(0, value) : value; })
        .Static("Min", static_cast<float (*)(float, float)>(&Mathf::Min))
        .Static(
            "Min", +[](std::int32_t a, std::int32_t b) { return std::min(a, b); })
        .Static("Max", static_cast<float (*)(float, float)>(&Mathf::Max))
        .Static(
            "Max", +[](std::int32_t a, std::int32_t b) { return std::max(a, b); })
        .Static("Clamp", static_cast<float (*)(float, float, float)>(&Mathf::Clamp))
        .Static("Clamp", static_cast<std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t)>(&Mathf::Clamp))
        .Static("Sqrt", &Mathf::Sqrt)
        .Static("Pow", &Mathf::Pow)
        .Static("Exp", &Mathf::Exp)
        .Static("Log", static_cast<float (*)(float)>(&Mathf::Log))
        .Static("Log", static_cast<float (*)(float, float)>(&Mathf::Log))
        .Static("Log10", &Mathf::Log10)
        .Static("Sin", &Mathf::Sin)
        .Static("Cos", &Mathf::Cos)
        .Static("Tan", &Mathf::Tan)
        .Static("Asin", &Mathf::Asin)
        .Static("Acos", &Mathf::Acos)
        .Static("Atan", &Mathf::Atan)
        .Static("Atan2", &Mathf::Atan2)
        .Static("Floor", &Mathf::Floor)
        .Static("Ceil", &Mathf::Ceil)
        .Static("Round", &Mathf::Round)
        .Static("RoundToInt", &Mathf::RoundToInt)
        .Static("FloorToInt", &Mathf::FloorToInt)
        .Static("CeilToInt", &Mathf::CeilToInt)
        .Static("Sign", &Mathf::Sign)
        .Static("Clamp01", &Mathf::Clamp01)
        .Static("Lerp", &Mathf::Lerp)
        .Static("LerpUnclamped", &Mathf::LerpUnclamped)
        .Static("InverseLerp", &Mathf::InverseLerp)
        .Static("LerpAngle", &Mathf::LerpAngle)
        .Static("DeltaAngle", &Mathf::DeltaAngle)
        .Static("MoveTowards", &Mathf::MoveTowards)
        .Static("MoveTowardsAngle", &Mathf::MoveTowardsAngle)
        .Static("SmoothStep", &Mathf::SmoothStep)
        .Static("PingPong", &Mathf::PingPong)
        .Static("Repeat", &Mathf::Repeat)
        .Static("Approximately", &Mathf::Approximately)
        .Static("Gamma", &Mathf::Gamma)
        .Static("PerlinNoise", &Mathf::PerlinNoise)
        .Static("NextPowerOfTwo", &Mathf::NextPowerOfTwo)
        .Static("ClosestPowerOfTwo", &Mathf::ClosestPowerOfTwo)
        .Static("IsPowerOfTwo", &Mathf::IsPowerOfTwo)
        .Static("GammaToLinearSpace", &Mathf::GammaToLinearSpace)
        .Static("LinearToGammaSpace", &Mathf::LinearToGammaSpace);
    // The velocity goes in and its new value comes back after the result.
    type.Static(
            "SmoothDamp",
            +[](float current, float target, float velocity, float& velocityOut, float smoothTime) {
                // Repeats the pattern of SmoothDampOverloads by hand, because that template calls
                // V::SmoothDamp and a float has no members. The unqualified SmoothDamp below is
                // Mathf's own, found because the lambda sits inside a member function.
                velocityOut = velocity;
                return SmoothDamp(current, target, velocityOut, smoothTime);
            })
        .Static(
            "SmoothDamp",
            +[](float current, float target, float velocity, float& velocityOut, float smoothTime, float maxSpeed) {
                velocityOut = velocity;
                return SmoothDamp(current, target, velocityOut, smoothTime, maxSpeed);
            })
        .Static(
            "SmoothDamp",
            +[](float current, float target, float velocity, float& velocityOut, float smoothTime, float maxSpeed,
                float deltaTime) {
                velocityOut = velocity;
                return SmoothDamp(current, target, velocityOut, smoothTime, maxSpeed, deltaTime);
            })
        .Static(
            "SmoothDampAngle",
            +[](float current, float target, float velocity, float& velocityOut, float smoothTime) {
                // The angle versions follow the same three forms. As above, the output must be set
                // before the call, since the function continues from the velocity it finds there.
                velocityOut = velocity;
                return SmoothDampAngle(current, target, velocityOut, smoothTime);
            })
        .Static(
            "SmoothDampAngle",
            +[](float current, float target, float velocity, float& velocityOut, float smoothTime, float maxSpeed) {
                velocityOut = velocity;
                return SmoothDampAngle(current, target, velocityOut, smoothTime, maxSpeed);
            })
        .Static(
            "SmoothDampAngle", +[](float current, float target, float velocity, float& velocityOut, float smoothTime,
                                   float maxSpeed, float deltaTime) {
                // With all arguments given, nothing is left to C++ defaults, and the result
                // depends on the step passed in.
                velocityOut = velocity;
                return SmoothDampAngle(current, target, velocityOut, smoothTime, maxSpeed, deltaTime);
            });
}

// The C++ constructor has defaults for both slopes, which a constructor registered by its argument
// types doesn't carry over, so the short form is listed separately. Keyframe(1, 5) has flat
// slopes. There is no form with three arguments, and the weights start at one third and are
// changed through their fields.
void Keyframe::Reflect(TypeBuilder<Keyframe>& type) {
    type.Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float, float>()
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent)
        .Field("inWeight", &Keyframe::inWeight)
        .Field("outWeight", &Keyframe::outWeight);
}

// Scripts get keys by value. The "keys" getter returns a copy of the list, and the indexer has no
// setter and returns a copy of one key, so changing either leaves the curve as it was. To change a
// key, use "MoveKey" or assign the whole list, which sorts it again through SetKeys. An index out
// of range throws an Error.
void AnimationCurve::Reflect(TypeBuilder<AnimationCurve>& type) {
    // The factory accepts any number of arguments. A lone argument that is not a struct is
    // converted as a whole list; a lone Keyframe is a struct and takes the loop.
    type.Base<Object>()
        .Factory(+[](Varargs keys) {
            // Keys one by one, or one list or table of them.
            if (keys.size() == 1 && keys[0].kind() != ValueKind::Struct)
                return MakeRef<AnimationCurve>(FromValue<std::vector<Keyframe>>(keys[0]));
            // Stays empty when the script passes nothing, which gives a curve without keys that
            // evaluates to 0.
            std::vector<Keyframe> list;
            for (const Value& key : keys) list.push_back(FromValue<Keyframe>(key));
            // The script's order doesn't matter: the constructor sorts the keys and, for equal
            // times, keeps the one passed last.
            return MakeRef<AnimationCurve>(list);
        })
        .Field("preWrapMode", &AnimationCurve::preWrapMode)
        .Field("postWrapMode", &AnimationCurve::postWrapMode)
        .Property(
            "keys", +[](const AnimationCurve& curve) { return curve.keys(); },
            +[](AnimationCurve& curve, const std::vector<Keyframe>& keys) { curve.SetKeys(keys); })
        .Property("length", &AnimationCurve::length)
        .Method("Evaluate", &AnimationCurve::Evaluate)
        .Method("AddKey", static_cast<int (AnimationCurve::*)(const Keyframe&)>(&AnimationCurve::AddKey))
        .Method("AddKey", static_cast<int (AnimationCurve::*)(float, float)>(&AnimationCurve::AddKey))
        .Method("MoveKey", &AnimationCurve::MoveKey)
        .Method("RemoveKey", &AnimationCurve::RemoveKey)
        .Indexer(+[](const AnimationCurve& curve, std::int32_t index) { return curve[index]; })
        .Static("Linear", &AnimationCurve::Linear)
        .Static("EaseInOut", &AnimationCurve::EaseInOut)
        .Static("Constant", &AnimationCurve::Constant);
}

// A colour and its time on the gradient. Alpha has keys of its own, in the next type, so the two
// can change at different times.
void GradientColorKey::Reflect(TypeBuilder<GradientColorKey>& type) {
    type.Constructor<>()
        .Constructor<Color, float>()
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
}

// Both constructor arguments are floats, so only their order tells them apart: alpha first, then
// time.
void GradientAlphaKey::Reflect(TypeBuilder<GradientAlphaKey>& type) {
    type.Constructor<>()
        .Constructor<float, float>()
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
}

// As with a curve, the key lists are returned by value. A script that edits a list has to assign
// it back, which goes through SetColorKeys or SetAlphaKeys; "SetKeys" hands over both lists in one
// call. Unlike AnimationCurve, this type is registered as copyable.
void Gradient::Reflect(TypeBuilder<Gradient>& type) {
    type.Base<Object>()
        .Copyable()
        .Constructor<>()
        .Field("mode", &Gradient::mode)
        .Property(
            "colorKeys", +[](const Gradient& gradient) { return gradient.colorKeys(); },
            +[](Gradient& gradient, const std::vector<GradientColorKey>& keys) { gradient.SetColorKeys(keys); })
        .Property(
            "alphaKeys", +[](const Gradient& gradient) { return gradient.alphaKeys(); },
            +[](Gradient& gradient, const std::vector<GradientAlphaKey>& keys) { gradient.SetAlphaKeys(keys); })
        .Method("Evaluate", &Gradient::Evaluate)
        .Method(
            "SetKeys", +[](Gradient& gradient, const std::vector<GradientColorKey>& colors,
                           const std::vector<GradientAlphaKey>& alphas) { gradient.SetKeys(colors, alphas); });
}

// The one function here that the rest of the engine calls; a type whose Reflect exists but which
// isn't added below stays unknown to the registry. The strings are the full script names, with the
// "Engine." prefix written out each time.
void RegisterMathTypes(Registry& registry) {
    registry.Add<Vector2>("Engine.Vector2");
    registry.Add<Vector3>("Engine.Vector3");
    registry.Add<Vector4>("Engine.Vector4");
    registry.Add<Vector2Int>("Engine.Vector2Int");
    registry.Add<Vector3Int>("Engine.Vector3Int");
    registry.Add<Quaternion>("Engine.Quaternion");
    registry.Add<Matrix4x4>("Engine.Matrix4x4");
    registry.Add<Ray>("Engine.Ray");
    registry.Add<Ray2D>("Engine.Ray2D");
    registry.Add<Bounds>("Engine.Bounds");
    registry.Add<Rect>("Engine.Rect");
    registry.Add<Plane>("Engine.Plane");
    registry.Add<Color>("Engine.Color");
    registry.Add<Color32>("Engine.Color32");
    registry.Add<Mathf>("Engine.Mathf");
    // Each item pairs a name with its C++ enumerator, so the gaps in the numbers (0, 1, 2, 4, 8)
    // need no care here. A new enumerator needs its own line to get a name.
    registry.Enum<WrapMode>("Engine.WrapMode")
        .Item("Default", WrapMode::Default)
        .Item("Once", WrapMode::Once)
        .Item("Loop", WrapMode::Loop)
        .Item("PingPong", WrapMode::PingPong)
        .Item("ClampForever", WrapMode::ClampForever);
    registry.Add<Keyframe>("Engine.Keyframe");
    registry.Add<AnimationCurve>("Engine.AnimationCurve");
    // Enums have no Reflect to call, so their items are listed in place, ahead of the Gradient
    // whose mode they name.
    registry.Enum<GradientMode>("Engine.GradientMode")
        .Item("Blend", GradientMode::Blend)
        .Item("Fixed", GradientMode::Fixed);
    registry.Add<GradientColorKey>("Engine.GradientColorKey");
    registry.Add<GradientAlphaKey>("Engine.GradientAlphaKey");
    registry.Add<Gradient>("Engine.Gradient");
    // RandomStatics is an empty tag that gives the registry a type to attach the name to. It has
    // no Reflect, so the description is passed as a lambda.
    registry.Add<RandomStatics>("Engine.Random", [](TypeBuilder<RandomStatics>& type) {
        // The static properties are functions called on reading, so two reads of "value" are two
        // draws; a script that needs the same number twice must keep it in a variable. "Range" has
        // an integer and a float form, chosen by the casts. "ColorHSV" has a default for each of
        // its eight arguments, so it can be called with none: the first three pairs then run from
        // 0 to 1, and the last pair is fixed at 1.
        type.Static("InitState", &Random::InitState)
            .StaticProperty("value", &Random::value)
            .Static("Range", static_cast<std::int32_t (*)(std::int32_t, std::int32_t)>(&Random::Range))
            .Static("Range", static_cast<float (*)(float, float)>(&Random::Range))
            .StaticProperty("insideUnitCircle", &Random::insideUnitCircle)
            .StaticProperty("insideUnitSphere", &Random::insideUnitSphere)
            .StaticProperty("onUnitSphere", &Random::onUnitSphere)
            .StaticProperty("rotation", &Random::rotation)
            .StaticProperty("rotationUniform", &Random::rotationUniform)
            .Static("ColorHSV", &Random::ColorHSV, Defaults(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    });
}

}  // namespace Engine
