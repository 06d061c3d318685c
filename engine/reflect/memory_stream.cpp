/*
 * Reads and writes share one position over one growing byte array, so reading back what was just
 * written needs the position set back first.
 */
#include "engine/reflect/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "engine/base/error.h"
#include "engine/reflect/type_builder.h"

namespace Engine {

void MemoryStream::Write(ByteView bytes) {
    const std::size_t end = _position + bytes.size();
    // The new bytes are zeros: writing 2 bytes at position 10 of a 4-byte stream makes it 12 long,
    // with bytes 4 to 9 zero.
    if (end > _bytes.size()) _bytes.resize(end);
    // An empty view may carry a null pointer, which memcpy must not be given even for no bytes.
    if (!bytes.empty()) std::memcpy(_bytes.data() + _position, bytes.data(), bytes.size());
    _position = end;
}

Bytes MemoryStream::Read(std::int32_t count) {
    if (count < 0) throw Error("MemoryStream.Read: the count {} is negative", count);
    // Without this test the unsigned subtraction below would wrap once the position is past the
    // end.
    if (_position >= _bytes.size()) return {};
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(count), _bytes.size() - _position);
    Bytes read(_bytes.begin() + static_cast<std::ptrdiff_t>(_position),
               _bytes.begin() + static_cast<std::ptrdiff_t>(_position + length));
    _position += length;
    return read;
}

void MemoryStream::SetPosition(std::int64_t position) {
    if (position < 0) throw Error("MemoryStream.Position: {} is negative", position);
    _position = static_cast<std::size_t>(position);
}

void MemoryStream::Reflect(TypeBuilder<MemoryStream>& type) {
    type.Base<Object>()
        .Factory([] { return MakeRef<MemoryStream>(); })
        .Factory([](const Bytes& bytes) { return MakeRef<MemoryStream>(bytes); })
        .Property("Position", &MemoryStream::Position, &MemoryStream::SetPosition)
        .Property("Length", &MemoryStream::Length)
        .Method(
            "Write", +[](MemoryStream& self, const Bytes& bytes) { self.Write(bytes); })
        .Method("Read", &MemoryStream::Read)
        .Method("Flush", &MemoryStream::Flush)
        .Method("ToArray", &MemoryStream::ToArray);
}

}  // namespace Engine
