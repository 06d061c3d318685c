#pragma once

#include <cstdint>

#include "engine/base/bytes.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

/// Big-endian conversions between numbers and bytes, whatever the machine's own order. Floats travel in IEEE 754
/// form. Reads past the end of the bytes are errors.
class BitConverterExtend final {
public:
    static void Reflect(Engine::TypeBuilder<BitConverterExtend>& type);

    static Engine::Bytes GetBytes(std::int16_t value);
    static Engine::Bytes GetBytes(std::uint16_t value);
    static Engine::Bytes GetBytes(std::int32_t value);
    static Engine::Bytes GetBytes(std::uint32_t value);
    static Engine::Bytes GetBytes(std::int64_t value);
    static Engine::Bytes GetBytes(std::uint64_t value);
    static Engine::Bytes GetBytes(float value);
    static Engine::Bytes GetBytes(double value);

    static std::int16_t ToInt16(Engine::ByteView bytes, std::int32_t startIndex);
    static std::uint16_t ToUInt16(Engine::ByteView bytes, std::int32_t startIndex);
    static std::int32_t ToInt32(Engine::ByteView bytes, std::int32_t startIndex);
    static std::uint32_t ToUInt32(Engine::ByteView bytes, std::int32_t startIndex);
    static std::int64_t ToInt64(Engine::ByteView bytes, std::int32_t startIndex);
    static std::uint64_t ToUInt64(Engine::ByteView bytes, std::int32_t startIndex);
    static float ToSingle(Engine::ByteView bytes, std::int32_t startIndex);
    static double ToDouble(Engine::ByteView bytes, std::int32_t startIndex);

    /// `len` bytes from `startIndex`, in reverse order.
    static Engine::Bytes CopyAndReverse(Engine::ByteView bytes, std::int32_t startIndex, std::int32_t len);

    /// Unchecked forms for the codec, which checks the lengths itself.
    static std::uint16_t ReadUInt16(const std::uint8_t* bytes) {
        return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
    }
    static std::int32_t ReadInt32(const std::uint8_t* bytes) {
        return static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
    }
};
