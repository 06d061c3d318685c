/*
 * Turns numbers into new big-endian byte arrays and back, and copies byte ranges in reverse. The
 * public overloads only choose the type; the two templates below do the shifting, so the result is
 * the same on any machine. Nothing is kept between calls, and the caller tracks its own offset.
 */
#include "client/net/codec/bit_converter_extend.h"

#include <bit>

#include "engine/base/error.h"

namespace {

// The unsigned type as wide as `T`. Any size other than 2 or 4 maps to 64 bits, and a type that is
// not 8 bytes wide then fails to compile at the bit cast.
template <class T>
using Bits =
    std::conditional_t<sizeof(T) == 2, std::uint16_t, std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;

template <class T>
Engine::Bytes Big(T value) {
    auto bits = std::bit_cast<Bits<T>>(value);
    Engine::Bytes bytes(sizeof(T));
    for (std::size_t i = sizeof(T); i-- > 0;) {
        bytes[i] = static_cast<std::uint8_t>(bits & 0xFF);
        bits = static_cast<Bits<T>>(bits >> 8);
    }
    return bytes;
}

// Works out the value from the first byte down, as in 00 00 01 02 giving 258 for a 4-byte type.
template <class T>
T Read(Engine::ByteView bytes, std::int32_t startIndex) {
    // The sign is tested first, because a negative index cast to `size_t` would become huge.
    // Ending exactly at the end is allowed: 4 bytes at 1 fit in 5.
    if (startIndex < 0 || static_cast<std::size_t>(startIndex) + sizeof(T) > bytes.size())
        throw Engine::Error("{} bytes at {} are beyond the {} given", sizeof(T), startIndex, bytes.size());
    Bits<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits = static_cast<Bits<T>>((bits << 8) | bytes[static_cast<std::size_t>(startIndex) + i]);
    return std::bit_cast<T>(bits);
}

}  // namespace

// The argument's type fixes the array's length: 1 gives 00 01 as `int16` but 00 00 00 01 as
// `int32`, so callers should cast to the width they want.
Engine::Bytes BitConverterExtend::GetBytes(std::int16_t value) { return Big(value); }
Engine::Bytes BitConverterExtend::GetBytes(std::uint16_t value) { return Big(value); }
Engine::Bytes BitConverterExtend::GetBytes(std::int32_t value) { return Big(value); }
Engine::Bytes BitConverterExtend::GetBytes(std::uint32_t value) { return Big(value); }
Engine::Bytes BitConverterExtend::GetBytes(std::int64_t value) { return Big(value); }
Engine::Bytes BitConverterExtend::GetBytes(std::uint64_t value) { return Big(value); }
// The bit pattern is sent, not a rounded number: 1.0f becomes 3F 80 00 00.
Engine::Bytes BitConverterExtend::GetBytes(float value) { return Big(value); }
Engine::Bytes BitConverterExtend::GetBytes(double value) { return Big(value); }

// The type read decides how the same bytes count: FF FF is -1 here and 65535 from `ToUInt16`.
std::int16_t BitConverterExtend::ToInt16(Engine::ByteView b, std::int32_t at) { return Read<std::int16_t>(b, at); }
std::uint16_t BitConverterExtend::ToUInt16(Engine::ByteView b, std::int32_t at) { return Read<std::uint16_t>(b, at); }
std::int32_t BitConverterExtend::ToInt32(Engine::ByteView b, std::int32_t at) { return Read<std::int32_t>(b, at); }
std::uint32_t BitConverterExtend::ToUInt32(Engine::ByteView b, std::int32_t at) { return Read<std::uint32_t>(b, at); }
std::int64_t BitConverterExtend::ToInt64(Engine::ByteView b, std::int32_t at) { return Read<std::int64_t>(b, at); }
std::uint64_t BitConverterExtend::ToUInt64(Engine::ByteView b, std::int32_t at) { return Read<std::uint64_t>(b, at); }
float BitConverterExtend::ToSingle(Engine::ByteView b, std::int32_t at) { return Read<float>(b, at); }
double BitConverterExtend::ToDouble(Engine::ByteView b, std::int32_t at) { return Read<double>(b, at); }

Engine::Bytes BitConverterExtend::CopyAndReverse(Engine::ByteView bytes, std::int32_t startIndex, std::int32_t len) {
    if (startIndex < 0 || len < 0 ||
        static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(len) > bytes.size())
        throw Engine::Error("{} bytes at {} are beyond the {} given", len, startIndex, bytes.size());
    // Walks backwards from the range's last byte. For 1 2 3 4 5 with start 1 and length 3, the
    // reverse offsets are 1 and 4, which gives 4 3 2. The check above keeps these unsigned
    // subtractions from wrapping.
    return Engine::Bytes(bytes.rbegin() + static_cast<std::ptrdiff_t>(bytes.size() - startIndex - len),
                         bytes.rbegin() + static_cast<std::ptrdiff_t>(bytes.size() - startIndex));
}
