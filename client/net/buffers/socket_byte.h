#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork::Tolvik {

/// A growable byte buffer with a read/write position and a count of valid bytes from the start. Integers and floats
/// are big-endian, texts raw UTF-8. Reads never pass the valid bytes; writes never grow the storage (only `CopyIn`
/// does). The valid length is the furthest byte ever written, so overwriting does not expose stale bytes. Negative
/// positions and lengths are errors. One thread at a time.
class SocketByte final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SocketByte>& type);

    explicit SocketByte(std::int32_t size = 0);

    /// The scratch array small reads return (10 bytes).
    Engine::Bytes& tempByte() { return _tempByte; }
    const Engine::Bytes& srcBuf() const { return _buf; }
    /// The storage, for a C++ owner that transforms bytes in place; the valid length stays as it is.
    std::uint8_t* mutableData() { return _buf.data(); }
    std::int32_t position() const { return _pos; }
    void SetPosition(std::int32_t position);
    std::int32_t maxSize() const { return _maxSize; }
    std::int32_t realLength() const { return _realLength; }

    /// New storage of `size` bytes; position and valid length 0.
    void ReNew(std::int32_t size);
    /// Position and valid length 0; the storage stays.
    void Clear() { _pos = _realLength = 0; }
    /// Adopts the bytes as the storage: capacity, valid length and position all become their length.
    void SetBytesData(Engine::Bytes bytes);
    /// Copies `bytesLength` bytes of `dataBytes` from `dataPos` into the storage at `startIndex`, growing it to twice
    /// the end when needed. The position becomes the end of the copy.
    void CopyIn(Engine::ByteView dataBytes, std::int32_t startIndex, std::int32_t bytesLength, std::int32_t dataPos);
    /// Grows the storage as `CopyIn` does, so that `end` bytes fit; for a C++ owner about to write them itself.
    void Reserve(std::int64_t end) {
        if (end > _maxSize) Grow(end);
    }
    /// The `len` valid bytes at `pos`. Up to 9 non-text bytes come in the shared scratch array (the rest of it stale);
    /// otherwise in a new array of exactly `len` bytes.
    const Engine::Bytes& GetData(std::int32_t pos, std::int32_t len, bool isString);
    /// The bytes from 0 up to the position.
    Engine::Bytes GetAllData() const;
    static void ArrayReverse(Engine::Bytes& bytes);
    void AddRealLength(std::int32_t length) {
        if (length < 0 || static_cast<std::int64_t>(_realLength) + length > _maxSize) [[unlikely]]
            RefuseLength(length);
        _realLength += length;
    }

    std::int16_t ReadShort();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    std::uint8_t ReadByte();
    std::int8_t ReadSByte();
    bool ReadBoolean();
    std::string ReadString(std::int32_t len);

    void WriteShort(std::int16_t value);
    void WriteInt(std::int32_t value);
    void WriteLong(std::int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteByte(std::uint8_t value);
    void WriteBoolean(bool value);
    void WriteString(std::string_view text);

private:
    // The buffer's own calls keep their checks inline and their growing and errors out of line.
    void Grow(std::int64_t end);
    [[noreturn, gnu::cold]] static void RefuseLength(std::int32_t length);
    /// `width` valid bytes at the position, or the read error `what`.
    const std::uint8_t* Take(std::int32_t width, const char* what);
    void Put(const std::uint8_t* bytes, std::int32_t width);

    Engine::Bytes _tempByte;
    Engine::Bytes _buf;
    Engine::Bytes _result;  // What `GetData` hands back when it does not use the scratch array.
    std::int32_t _pos = 0;
    std::int32_t _maxSize = 0;
    std::int32_t _realLength = 0;
};

/// A fixed-size byte array with a position; its whole storage counts. Anything that would reach beyond the storage,
/// or a negative position or length, is an error that changes nothing.
class SocketStream final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SocketStream>& type);

    SocketStream() = default;

    const Engine::Bytes& srcBuf() const { return _buf; }
    std::int32_t position() const { return _pos; }
    void SetPosition(std::int32_t position);
    std::int32_t Length() const { return static_cast<std::int32_t>(_buf.size()); }

    /// New storage of `size` bytes, or none for 0 or less.
    void InitStream(std::int32_t size);
    /// Copies `length` bytes (all for 0) from the start of `dataBytes` to `index`, making storage of
    /// `index + length` bytes when there is none.
    void CopyIn(Engine::ByteView dataBytes, std::int32_t index, std::int32_t length);
    /// As `CopyIn` at 0 from native memory; for C++ callers only.
    void CopyInByIntPtr(const void* address, std::int32_t size);
    Engine::Bytes GetData(std::int32_t pos, std::int32_t len) const;

    std::string ReadString(std::int32_t len);
    std::int16_t ReadShort();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDoubld();
    std::uint8_t ReadByte();
    std::int8_t ReadSByte();
    bool ReadBoolean();

    void WriteShort(std::int16_t value);
    void WriteInt(std::int32_t value);
    void WriteLong(std::int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteByte(std::uint8_t value);
    void WriteBoolean(bool value);
    void WriteString(std::string_view text);

private:
    const std::uint8_t* Take(std::int32_t width);
    void Put(const std::uint8_t* bytes, std::int32_t width);

    Engine::Bytes _buf;
    std::int32_t _pos = 0;
};

}  // namespace GameFrameWork::Tolvik
