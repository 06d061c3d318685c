#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/math/vector3.h"

namespace GameTools::Utils {

/// Small computations: byte comparison, file digests and sizes, hash combining, and quadratic Bezier sampling.
class CaculationUtil {
public:
    /// Two missing arrays are equal; a missing and a present one are not.
    static bool ByteArraysEqual(const Engine::Bytes* b1, const Engine::Bytes* b2);
    /// MD5 of the whole file as 32 upper-case hex digits; a missing file is an error.
    static std::string GetMd5(const std::string& file);
    static std::uint64_t GetFileSize(const std::string& file);
    /// h = h * 37 + x over the values, wrapping.
    static std::int32_t ComposeHashCode(std::span<const std::int32_t> hashes);
    /// The low four bits of `crc`, or 1 when they are 0.
    static std::uint64_t GetEncrpyOffset(std::uint32_t crc);

    /// Fills `resultPath` (emptied first, capacity kept) with max(count, 2) + 1 points of the curve from
    /// `startPoint` to `endPoint` with control point `keyPoint`.
    static void GenerateBeizer(std::vector<Engine::Vector3>& resultPath, Engine::Vector3 startPoint,
                               Engine::Vector3 endPoint, Engine::Vector3 keyPoint, std::int32_t count);
    /// As `GenerateBeizer`, with the control point at (offsetX, offsetY, distance * ratioZ) in the frame that looks
    /// from the start to the end.
    static void GenerateBeizerForPath(std::vector<Engine::Vector3>& resultPath, Engine::Vector3 startPoint,
                                      Engine::Vector3 endPoint, float offsetX, float offsetY, float ratioZ,
                                      std::int32_t count);
};

}  // namespace GameTools::Utils
