/*
 * Holds stateless helpers for comparing bytes, reading file digests and sizes, combining hashes,
 * deriving a small offset and sampling quadratic Bezier curves. GenerateBeizerForPath only works
 * out a control point and leaves the sampling to GenerateBeizer.
 */
#include "client/util/calc/caculation_util.h"

#include <filesystem>
#include <system_error>

#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/math/quaternion.h"

namespace GameTools::Utils {

bool CaculationUtil::ByteArraysEqual(const Engine::Bytes* b1, const Engine::Bytes* b2) {
    // This also covers two null pointers, so past the next check both can be dereferenced.
    if (b1 == b2) return true;
    if (!b1 || !b2) return false;
    return *b1 == *b2;
}

std::string CaculationUtil::GetMd5(const std::string& file) { return Engine::Digest::Md5FileHex(file, true); }

std::uint64_t CaculationUtil::GetFileSize(const std::string& file) {
    std::error_code error;
    // The error_code overload reports failure without throwing, so callers get an Engine::Error
    // that names the file.
    const auto size = std::filesystem::file_size(file, error);
    if (error) throw Engine::Error("cannot read the size of {}: {}", file, error.message());
    return size;
}

std::int32_t CaculationUtil::ComposeHashCode(std::span<const std::int32_t> hashes) {
    std::uint32_t h = 0;
    // Unsigned arithmetic makes the wrap well defined. Order matters: {1, 2} gives 39 and {2, 1}
    // gives 75; an empty span gives 0.
    for (const std::int32_t x : hashes) h = h * 37u + static_cast<std::uint32_t>(x);
    return static_cast<std::int32_t>(h);
}

std::uint64_t CaculationUtil::GetEncrpyOffset(std::uint32_t crc) {
    // The result stays within 1 to 15: 0x2B gives 11, 0x20 gives 1.
    const std::uint32_t low = crc & 0xFu;
    return low == 0 ? 1 : low;
}

void CaculationUtil::GenerateBeizer(std::vector<Engine::Vector3>& resultPath, Engine::Vector3 startPoint,
                                    Engine::Vector3 endPoint, Engine::Vector3 keyPoint, std::int32_t count) {
    const std::int32_t n = count < 2 ? 2 : count;
    // The points are passed by value, so clearing cannot disturb them even if they were copied
    // from this vector.
    resultPath.clear();
    resultPath.reserve(static_cast<std::size_t>(n) + 1);
    resultPath.push_back(startPoint);
    const float step = 1.0f / static_cast<float>(n);
    for (std::int32_t i = 1; i <= n; ++i) {
        // Multiplying by i avoids piling up rounding from repeated addition. The last point is
        // computed too, so it may differ from endPoint by rounding.
        const float t = step * static_cast<float>(i);
        const float u = 1 - t;
        // The three weights sum to 1 up to rounding; at t = 0.5 they are 0.5, 0.25 and 0.25.
        const float w = t * (u + u);
        Engine::Vector3 point;
        for (int axis = 0; axis < 3; ++axis)
            point[axis] = w * keyPoint[axis] + u * u * startPoint[axis] + t * t * endPoint[axis];
        resultPath.push_back(point);
    }
}

void CaculationUtil::GenerateBeizerForPath(std::vector<Engine::Vector3>& resultPath, Engine::Vector3 startPoint,
                                           Engine::Vector3 endPoint, float offsetX, float offsetY, float ratioZ,
                                           std::int32_t count) {
    const Engine::Quaternion look = Engine::Quaternion::LookRotation(endPoint - startPoint, Engine::Vector3::up);
    const float distance = Engine::Vector3::Distance(startPoint, endPoint);
    // The offset is rotated before the start is added, as it is relative to the start. With
    // distance 10 and ratioZ 0.5 it reaches 5 units towards the end; offsetX and offsetY are not
    // scaled.
    const Engine::Vector3 key = look * Engine::Vector3{offsetX, offsetY, distance * ratioZ} + startPoint;
    GenerateBeizer(resultPath, startPoint, endPoint, key, count);
}

}  // namespace GameTools::Utils
