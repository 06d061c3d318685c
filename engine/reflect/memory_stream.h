#pragma once

#include <cstdint>

#include "engine/base/bytes.h"
#include "engine/base/object.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// A growable byte stream in memory with a read and write position, for the scripts' and the client's byte
/// plumbing. Lua: `Engine.MemoryStream()`, `Engine.MemoryStream(bytes)`, `s:Write(bytes)`, `s:Read(count)`,
/// `s:ToArray()`, `s.Position`, `s.Length`.
class MemoryStream final : public Object {
public:
    static void Reflect(TypeBuilder<MemoryStream>& type);

    MemoryStream() = default;
    /// A stream over a copy of `bytes`, positioned at its start.
    explicit MemoryStream(Bytes bytes) : _bytes(std::move(bytes)) {}

    /// Writes at the position, growing the stream, and moves past what it wrote.
    void Write(ByteView bytes);
    /// Up to `count` bytes from the position; fewer at the end, none past it. A negative count throws.
    Bytes Read(std::int32_t count);
    void Flush() {}

    std::int64_t Position() const { return static_cast<std::int64_t>(_position); }
    /// Moves the position; past the end reads give nothing and a write pads with zeros. Negative throws.
    void SetPosition(std::int64_t position);
    std::int64_t Length() const { return static_cast<std::int64_t>(_bytes.size()); }
    /// Every byte of the stream, whatever the position.
    const Bytes& ToArray() const { return _bytes; }

private:
    Bytes _bytes;
    std::size_t _position = 0;
};

}  // namespace Engine
