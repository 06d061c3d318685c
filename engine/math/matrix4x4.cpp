/*
 * Builds transforms and projections and applies them to points, directions and other matrices. The
 * floats lie column by column from m00, so element, row and column access is pointer stepping
 * behind an index check that throws. Matrix products, transposes, determinants and inverses are
 * copied through glm, while products with vectors are written out by hand.
 */
#include "engine/math/matrix4x4.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>

#include "engine/base/error.h"

namespace Engine {
namespace {

// glm keeps the same column order, so the two convert by copying.
glm::mat4 ToGlm(const Matrix4x4& m) { return glm::make_mat4(m.data()); }

Matrix4x4 FromGlm(const glm::mat4& m) {
    Matrix4x4 out;
    // Both types must be exactly 16 packed floats: a field added to `Matrix4x4` would make this
    // read past the glm matrix.
    std::memcpy(static_cast<void*>(&out), glm::value_ptr(m), sizeof out);
    return out;
}

void CheckIndex(int index, int count, std::string_view what) {
    if (index < 0 || index >= count) throw Error("a matrix has no {} {}", what, index);
}

}  // namespace

float Matrix4x4::operator[](int index) const {
    CheckIndex(index, 16, "element");
    return (&m00)[index];
}

float& Matrix4x4::operator[](int index) {
    CheckIndex(index, 16, "element");
    return (&m00)[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, 4, "column");
    const float* column = &m00 + index * 4;
    return {column[0], column[1], column[2], column[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, 4, "row");
    // Neighbours in a row are four floats apart: row 1 is elements 1, 5, 9 and 13.
    const float* row = &m00 + index;
    return {row[0], row[4], row[8], row[12]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    CheckIndex(index, 4, "column");
    float* target = &m00 + index * 4;
    target[0] = column.x, target[1] = column.y, target[2] = column.z, target[3] = column.w;
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    CheckIndex(index, 4, "row");
    float* target = &m00 + index;
    target[0] = row.x, target[4] = row.y, target[8] = row.z, target[12] = row.w;
}

// Expects a unit quaternion and does not normalise it. Each braced group is a column: 90 degrees
// about +y has yy = wy = 1, so column 2 is (1, 0, 0) and +z turns to +x.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {{1 - (yy + zz), xy + wz, xz - wy, 0},
            {xy - wz, 1 - (xx + zz), yz + wx, 0},
            {xz + wy, yz - wx, 1 - (xx + yy), 0},
            {0, 0, 0, 1}};
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 m = identity;
    m.m03 = offset.x, m.m13 = offset.y, m.m23 = offset.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 m = identity;
    m.m00 = scale.x, m.m11 = scale.y, m.m22 = scale.z;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = Rotate(rotation);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, without
    // the full product.
    m.SetColumn(0, m.GetColumn(0) * scale.x);
    m.SetColumn(1, m.GetColumn(1) * scale.y);
    m.SetColumn(2, m.GetColumn(2) * scale.z);
    m.m03 = position.x, m.m13 = position.y, m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    const float cotangent = 1 / std::tan(fov * Mathf::Deg2Rad / 2);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // Maps depth to -1 at the near plane and 1 at the far one after the divide. With planes 1 and
    // 3, m22 is -2 and m23 is -3: z = -3 gives 6 - 3 = 3, over w = 3.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2 * zFar * zNear / depth;
    // Puts -z into w, so the divide shrinks things with distance; m33 stays 0 from the default
    // constructor.
    m.m32 = -1;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity;
    // Opposite planes must differ, or this divides by zero. From 0 to 10, m00 is 0.2 and m03 is
    // -1, so x = 10 lands on 1.
    m.m00 = 2 / (right - left);
    m.m11 = 2 / (top - bottom);
    m.m22 = -2 / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m.m00 = 2 * zNear / (right - left);
    m.m11 = 2 * zNear / (top - bottom);
    // These sit in the z column because w is -z: the divide turns them into a constant shift, 0
    // for a centred rectangle.
    m.m02 = (right + left) / (right - left);
    m.m12 = (top + bottom) / (top - bottom);
    m.m22 = -(zFar + zNear) / (zFar - zNear);
    m.m23 = -2 * zFar * zNear / (zFar - zNear);
    m.m32 = -1;
    return m;
}

Matrix4x4 Matrix4x4::inverse() const {
    const glm::mat4 m = ToGlm(*this);
    const float det = glm::determinant(m);
    // A zero scale on one axis gives a determinant of 0; the finite test catches overflow and
    // not-a-number elements.
    if (det == 0 || !std::isfinite(det)) return zero;
    return FromGlm(glm::inverse(m));
}

Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }
float Matrix4x4::determinant() const { return glm::determinant(ToGlm(*this)); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 v = *this * Vector4(p, 1);
    // For an affine matrix w is 1 and the divide changes nothing; a w of 0 gives infinite or
    // not-a-number results.
    const float w = 1 / v.w;
    return {v.x * w, v.y * w, v.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // Column 3 is left out, so translation has no effect. Surface normals under uneven scale need
    // the inverse transpose instead.
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return FromGlm(ToGlm(a) * ToGlm(b)); }

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

}  // namespace Engine
