/*
 * Provides 2D and 3D integer vectors whose arithmetic goes through the wrapping helpers in
 * `Detail`, so overflow has a defined result. Lengths are the exception, as they are computed in
 * floating point. Conversion to float vectors is explicit, and the way back goes through a named
 * rounding: floor, ceiling or nearest. Equality is exact, unlike that of the float vectors.
 * Indexing, clamping and division are defined in vectors.cpp.
 */
#pragma once

#include <cstdint>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

namespace Detail {
// Integer vectors wrap on overflow instead of being undefined.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    // Unsigned arithmetic is modulo 2^32, and the cast back reads the same bits as signed:
    // 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    // With a = 0 this negates. The lowest value, -2147483648, has no positive counterpart and
    // comes back unchanged.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    // Keeps the low 32 bits of the product, so 65536 * 65536 gives 0.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
}  // namespace Detail

/// Whole-number 2D positions and sizes: cells, pixels.
struct Vector2Int {
    static void Reflect(TypeBuilder<Vector2Int>& type);

    // operator[] and the division helper walk the components from x on, so they must stay
    // contiguous, in this order, and the only data in the struct.
    std::int32_t x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    // Explicit because float cannot hold every int32: above 2^24 neighbouring integers merge, so
    // 16777217 becomes 16777216.
    constexpr explicit operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static const Vector2Int zero, one, up, down, left, right;

    /// Component 0 or 1; throws an `Error` for any other index.
    std::int32_t operator[](int index) const;
    std::int32_t& operator[](int index);

    // Wraps for large components: x = 50000, y = 0 gives -1794967296. Use `magnitude` when lengths
    // may be that large.
    std::int32_t sqrMagnitude() const { return Detail::WrapAdd(Detail::WrapMul(x, x), Detail::WrapMul(y, y)); }
    float magnitude() const {
        // Squaring in double avoids the int32 overflow, so x = 50000, y = 0 gives 50000 here.
        return std::sqrt(static_cast<float>(static_cast<double>(x) * x + static_cast<double>(y) * y));
    }
    void Set(std::int32_t newX, std::int32_t newY) { x = newX, y = newY; }
    // Changes this vector in place, limiting each component on its own.
    void Clamp(Vector2Int min, Vector2Int max);

    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).magnitude(); }
    // Componentwise, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2Int Min(Vector2Int a, Vector2Int b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static Vector2Int Max(Vector2Int a, Vector2Int b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    static Vector2Int Scale(Vector2Int a, Vector2Int b) {
        return {Detail::WrapMul(a.x, b.x), Detail::WrapMul(a.y, b.y)};
    }
    // Rounds toward negative infinity, so cells stay equally wide across zero: -0.5 falls in cell
    // -1, where a plain cast would give 0.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    // Written as 0 - x through the helper, since plain negation of the lowest int32 is undefined.
    Vector2Int operator-() const { return {Detail::WrapSub(0, x), Detail::WrapSub(0, y)}; }
    friend Vector2Int operator+(Vector2Int a, Vector2Int b) {
        return {Detail::WrapAdd(a.x, b.x), Detail::WrapAdd(a.y, b.y)};
    }
    friend Vector2Int operator-(Vector2Int a, Vector2Int b) {
        return {Detail::WrapSub(a.x, b.x), Detail::WrapSub(a.y, b.y)};
    }
    // Componentwise, not a dot product.
    friend Vector2Int operator*(Vector2Int a, Vector2Int b) { return Scale(a, b); }
    friend Vector2Int operator*(Vector2Int a, std::int32_t d) {
        return {Detail::WrapMul(a.x, d), Detail::WrapMul(a.y, d)};
    }
    friend Vector2Int operator*(std::int32_t d, Vector2Int a) { return a * d; }
    /// Truncates; a division by zero throws an `Error`.
    friend Vector2Int operator/(Vector2Int a, std::int32_t d);
    // Exact comparison of the components, with no tolerance.
    friend bool operator==(Vector2Int a, Vector2Int b) = default;
};

/// Whole-number 3D positions: cells of a grid.
struct Vector3Int {
    static void Reflect(TypeBuilder<Vector3Int>& type);

    std::int32_t x = 0, y = 0, z = 0;

    constexpr Vector3Int() = default;
    // z defaults to 0, so two numbers place a cell in the z = 0 plane.
    constexpr Vector3Int(std::int32_t x, std::int32_t y, std::int32_t z = 0) : x(x), y(y), z(z) {}
    constexpr explicit operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static const Vector3Int zero, one, up, down, left, right, forward, back;

    /// Component 0, 1 or 2; throws an `Error` for any other index.
    std::int32_t operator[](int index) const;
    std::int32_t& operator[](int index);

    std::int32_t sqrMagnitude() const {
        // Every step wraps, so the result is the true sum modulo 2^32 and can be negative or too
        // small for large components.
        return Detail::WrapAdd(Detail::WrapAdd(Detail::WrapMul(x, x), Detail::WrapMul(y, y)), Detail::WrapMul(z, z));
    }
    float magnitude() const {
        // The sum is formed in double and narrowed to float only before the root, so large
        // components lose precision but do not wrap.
        return std::sqrt(
            static_cast<float>(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z));
    }
    void Set(std::int32_t newX, std::int32_t newY, std::int32_t newZ) { x = newX, y = newY, z = newZ; }
    // Componentwise and in place, like the 2D version.
    void Clamp(Vector3Int min, Vector3Int max);

    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).magnitude(); }
    static Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static Vector3Int Scale(Vector3Int a, Vector3Int b) {
        return {Detail::WrapMul(a.x, b.x), Detail::WrapMul(a.y, b.y), Detail::WrapMul(a.z, b.z)};
    }
    // Maps a position to the unit cell containing it, also for negative coordinates: (-0.5, 1.5,
    // 2) gives (-1, 1, 2).
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    Vector3Int operator-() const { return {Detail::WrapSub(0, x), Detail::WrapSub(0, y), Detail::WrapSub(0, z)}; }
    friend Vector3Int operator+(Vector3Int a, Vector3Int b) {
        return {Detail::WrapAdd(a.x, b.x), Detail::WrapAdd(a.y, b.y), Detail::WrapAdd(a.z, b.z)};
    }
    friend Vector3Int operator-(Vector3Int a, Vector3Int b) {
        return {Detail::WrapSub(a.x, b.x), Detail::WrapSub(a.y, b.y), Detail::WrapSub(a.z, b.z)};
    }
    // Same as `Scale`, with wrapping products.
    friend Vector3Int operator*(Vector3Int a, Vector3Int b) { return Scale(a, b); }
    friend Vector3Int operator*(Vector3Int a, std::int32_t d) {
        return {Detail::WrapMul(a.x, d), Detail::WrapMul(a.y, d), Detail::WrapMul(a.z, d)};
    }
    friend Vector3Int operator*(std::int32_t d, Vector3Int a) { return a * d; }
    /// Truncates; a division by zero throws an `Error`.
    friend Vector3Int operator/(Vector3Int a, std::int32_t d);
    friend bool operator==(Vector3Int a, Vector3Int b) = default;
};

// Defined once both structs are complete; their constexpr constructors make these compile-time
// constants.
inline constexpr Vector2Int Vector2Int::zero{0, 0}, Vector2Int::one{1, 1}, Vector2Int::up{0, 1},
    Vector2Int::down{0, -1}, Vector2Int::left{-1, 0}, Vector2Int::right{1, 0};
inline constexpr Vector3Int Vector3Int::zero{0, 0, 0}, Vector3Int::one{1, 1, 1}, Vector3Int::up{0, 1, 0},
    Vector3Int::down{0, -1, 0}, Vector3Int::left{-1, 0, 0}, Vector3Int::right{1, 0, 0}, Vector3Int::forward{0, 0, 1},
    Vector3Int::back{0, 0, -1};

}  // namespace Engine
