#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace Engine {

/// A 4x4 transform, stored by columns: `mRC` is row R, column C, and `operator[](i)` counts down the columns.
/// Points are columns, multiplied on the right: `m * v`.
struct Matrix4x4 {
    static void Reflect(TypeBuilder<Matrix4x4>& type);

    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    static const Matrix4x4 zero, identity;

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w) {}

    /// Element `index` of 16, by columns; throws an `Error` outside 0 to 15.
    float operator[](int index) const;
    float& operator[](int index);
    /// Throws an `Error` outside 0 to 3.
    float operator()(int row, int column) const { return (*this)[row + column * 4]; }
    float& operator()(int row, int column) { return (*this)[row + column * 4]; }
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);
    const float* data() const { return &m00; }

    /// Translation, then rotation, then scale, read from right to left: scales first.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale) { *this = TRS(position, rotation, scale); }
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    /// The transform of an object at `from` whose +z faces `to`, its +y leaning toward `up` (see
    /// `Quaternion::LookRotation` for degenerate input).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
    /// A projection with a vertical field of view in degrees, for a view space that looks down -z, into clip space
    /// with depth from -1 (near) to 1 (far).
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// An orthographic projection into the same clip space.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// A general projection from the near plane's rectangle.
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);

    /// The zero matrix when this one has no inverse.
    Matrix4x4 inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    Matrix4x4 transpose() const;
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    float determinant() const;
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }
    bool isIdentity() const { return *this == identity; }
    /// The translation column.
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    /// With the perspective divide.
    Vector3 MultiplyPoint(Vector3 point) const;
    /// Rotation, scale and translation only: the bottom row is taken as (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    /// Rotation and scale only.
    Vector3 MultiplyVector(Vector3 vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    /// Exact, element by element.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

}  // namespace Engine
