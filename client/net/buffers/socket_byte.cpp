/*
 * Keeps two in-memory byte buffers that read and write big-endian numbers and raw text at a moving
 * position. Public reads go through `Take` and public writes through `Put`; each checks its range
 * before moving the position, so a refused call leaves it alone. `SocketByte` also tracks how many
 * bytes are valid and can enlarge its storage, while `SocketStream` treats its whole storage as
 * readable. Both share one position between reading and writing, so it must be set back before
 * written bytes can be read.
 */
#include "client/net/buffers/socket_byte.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/base/error.h"

namespace GameFrameWork::Tolvik {
namespace {

// One more than the longest slice that `GetData` returns through the scratch array, which is 9
// bytes.
constexpr std::int32_t scratchSize = 10;

// Shifts the bytes in, most significant first: 01 02 gives 0x01, then 0x0102, which is 258. The
// work is done in an unsigned type of the same width, and the final bit cast brings back the sign
// or the floating-point form, so FF FE read as `int16` is -2.
template <class T>
T FromBigEndian(const std::uint8_t* bytes) {
    using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                 std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits = static_cast<U>((bits << 8) | bytes[i]);
    return std::bit_cast<T>(bits);
}

// The inverse of `FromBigEndian`: the lowest byte is peeled off into the last free place, so 258
// stores 2 at index 1 and then 1 at index 0.
template <class T>
std::array<std::uint8_t, sizeof(T)> ToBigEndian(T value) {
    using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                 std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    U bits = std::bit_cast<U>(value);
    std::array<std::uint8_t, sizeof(T)> bytes{};
    // The index is unsigned, so it is tested before it is decremented; a test for `i >= 0` would
    // never end.
    for (std::size_t i = sizeof(T); i-- > 0;) {
        bytes[i] = static_cast<std::uint8_t>(bits & 0xFF);
        bits = static_cast<U>(bits >> 8);
    }
    return bytes;
}

[[noreturn, gnu::cold]] void Negative(std::int32_t value, const char* what) {
    throw Engine::Error("{} cannot be negative ({})", what, value);
}

// Every call of the buffer checks its numbers: the check stays one comparison where it is made.
inline void CheckNotNegative(std::int32_t value, const char* what) {
    if (value < 0) [[unlikely]]
        Negative(value, what);
}

}  // namespace

// SocketByte

SocketByte::SocketByte(std::int32_t size) { ReNew(size); }

// There is no upper check here: a position past the valid bytes is accepted, and a later read or
// write of a number there fails instead.
void SocketByte::SetPosition(std::int32_t position) {
    CheckNotNegative(position, "a buffer position");
    _pos = position;
}

void SocketByte::ReNew(std::int32_t size) {
    CheckNotNegative(size, "a buffer size");
    _buf.assign(static_cast<std::size_t>(size), 0);
    _maxSize = size;
    _pos = _realLength = 0;
}

// The position ends up behind the data, so a reader must call `SetPosition(0)` first. `Clear` will
// not do for that, as it also sets the valid length to 0.
void SocketByte::SetBytesData(Engine::Bytes bytes) {
    _buf = std::move(bytes);
    // The size is taken from `_buf`, since `bytes` has just been moved from.
    _maxSize = _realLength = _pos = static_cast<std::int32_t>(_buf.size());
}

void SocketByte::CopyIn(Engine::ByteView dataBytes, std::int32_t startIndex, std::int32_t bytesLength,
                        std::int32_t dataPos) {
    // A null, empty view does nothing at all, not even move the position. An empty view with an
    // address goes on and sets the position to `startIndex`.
    if (dataBytes.data() == nullptr && dataBytes.empty()) return;
    CheckNotNegative(startIndex, "a start index");
    CheckNotNegative(bytesLength, "a length");
    CheckNotNegative(dataPos, "a source position");
    // Both numbers are known not to be negative by now, and the sum is taken in `size_t`, where
    // two `int32` values cannot overflow.
    if (static_cast<std::size_t>(dataPos) + static_cast<std::size_t>(bytesLength) > dataBytes.size())
        throw Engine::Error("{} bytes from {} are beyond the {} given", bytesLength, dataPos, dataBytes.size());
    const std::int64_t end = static_cast<std::int64_t>(startIndex) + bytesLength;
    // This must come before the copy, as growing may move the storage. It also bounds `end`:
    // either it fits the present capacity or `Grow` has accepted it, so the cast to `int32` below
    // loses nothing.
    Reserve(end);
    std::copy_n(dataBytes.data() + dataPos, bytesLength, _buf.data() + startIndex);
    _pos = static_cast<std::int32_t>(end);
    // Copying over earlier bytes keeps the later ones valid: with 10 valid bytes, 4 copied to
    // index 2 put the position at 6 and leave the length at 10.
    _realLength = std::max(_realLength, _pos);
}

// Doubles the end asked for, not the old capacity: 6 bytes copied to index 8 of a 10-byte buffer
// end at 14 and give 28 bytes. Ends above 1073741823 are refused before anything changes. Old
// contents are kept and new bytes are zero, but pointers into the storage may no longer hold.
void SocketByte::Grow(std::int64_t end) {
    const std::int64_t grown = end * 2;
    if (grown > std::numeric_limits<std::int32_t>::max())
        throw Engine::Error("a buffer of {} bytes is too large", grown);
    _buf.resize(static_cast<std::size_t>(grown), 0);
    _maxSize = static_cast<std::int32_t>(grown);
}

// The reference points to a member that a later call overwrites, so a caller that needs the bytes
// longer must copy them. For a short non-text slice the array still has 10 elements, and only the
// first `len` belong to the result.
const Engine::Bytes& SocketByte::GetData(std::int32_t pos, std::int32_t len, bool isString) {
    if (pos < 0 || len < 0 || static_cast<std::int64_t>(pos) + len > _realLength)
        throw Engine::Error("GetData 读取越界");
    if (len <= scratchSize - 1 && !isString) {
        // `tempByte()` hands out the array for writing, so its size may have changed since the
        // last call.
        if (_tempByte.size() != scratchSize) _tempByte.assign(scratchSize, 0);
        std::copy_n(_buf.data() + pos, len, _tempByte.data());
        return _tempByte;
    }
    _result.assign(_buf.begin() + pos, _buf.begin() + pos + len);
    return _result;
}

Engine::Bytes SocketByte::GetAllData() const {
    // The position may lie beyond the storage, so it is capped; valid bytes behind the position
    // are left out.
    const std::size_t end = std::min(static_cast<std::size_t>(_pos), _buf.size());
    return Engine::Bytes(_buf.begin(), _buf.begin() + static_cast<std::ptrdiff_t>(end));
}

void SocketByte::ArrayReverse(Engine::Bytes& bytes) { std::reverse(bytes.begin(), bytes.end()); }

// Reached from `AddRealLength` for either of two reasons: a negative length gets its own message,
// and otherwise the sum is above the capacity.
void SocketByte::RefuseLength(std::int32_t length) {
    CheckNotNegative(length, "a length");
    throw Engine::Error("SetRealLength 设置长度超过最大上限");
}

// The pointer leads straight into the storage and holds only until that is replaced or grown, so
// callers decode or copy at once. `width` must not be negative, or the position would move
// backwards.
const std::uint8_t* SocketByte::Take(std::int32_t width, const char* what) {
    if (static_cast<std::int64_t>(_pos) + width > _realLength) throw Engine::Error("{}", what);
    const std::uint8_t* bytes = _buf.data() + _pos;
    _pos += width;
    return bytes;
}

// Bounded by the capacity, not the valid length, so a writer must make room beforehand with
// `ReNew`, `Reserve` or the constructor.
void SocketByte::Put(const std::uint8_t* bytes, std::int32_t width) {
    if (static_cast<std::int64_t>(_pos) + width > _maxSize) throw Engine::Error("SetRealLength 设置长度超过最大上限");
    std::copy_n(bytes, width, _buf.data() + _pos);
    _pos += width;
    _realLength = std::max(_realLength, _pos);
}

std::int16_t SocketByte::ReadShort() { return FromBigEndian<std::int16_t>(Take(2, "ReadShort 读取越界")); }
std::int32_t SocketByte::ReadInt() { return FromBigEndian<std::int32_t>(Take(4, "ReadInt 读取越界")); }
std::int64_t SocketByte::ReadLong() { return FromBigEndian<std::int64_t>(Take(8, "ReadLong 读取越界")); }
float SocketByte::ReadFloat() { return FromBigEndian<float>(Take(4, "ReadFloat 读取越界")); }
double SocketByte::ReadDouble() { return FromBigEndian<double>(Take(8, "ReadDouble 读取越界")); }
std::uint8_t SocketByte::ReadByte() { return *Take(1, "ReadSByte 读取越界"); }
std::int8_t SocketByte::ReadSByte() { return static_cast<std::int8_t>(*Take(1, "ReadSByte 读取越界")); }
// Any byte but 0 reads as true, though `WriteBoolean` writes only 1 or 0.
bool SocketByte::ReadBoolean() { return *Take(1, "ReadBoolean 读取越界") != 0; }
std::string SocketByte::ReadString(std::int32_t len) {
    // `Take` does not test for a negative width, so it is done here.
    CheckNotNegative(len, "a text length");
    const auto* bytes = reinterpret_cast<const char*>(Take(len, "ReadString 读取越界"));
    return std::string(bytes, static_cast<std::size_t>(len));
}

// The temporary array lives until the end of the full expression, so its pointer is good for the
// whole of `Put`.
void SocketByte::WriteShort(std::int16_t value) { Put(ToBigEndian(value).data(), 2); }
void SocketByte::WriteInt(std::int32_t value) { Put(ToBigEndian(value).data(), 4); }
void SocketByte::WriteLong(std::int64_t value) { Put(ToBigEndian(value).data(), 8); }
void SocketByte::WriteFloat(float value) { Put(ToBigEndian(value).data(), 4); }
void SocketByte::WriteDouble(double value) { Put(ToBigEndian(value).data(), 8); }
void SocketByte::WriteByte(std::uint8_t value) { Put(&value, 1); }
void SocketByte::WriteBoolean(bool value) {
    const std::uint8_t byte = value ? 1 : 0;
    Put(&byte, 1);
}
// No length or terminator is written; the reader has to know the byte count to pass to
// `ReadString`.
void SocketByte::WriteString(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw Engine::Error("SetRealLength 设置长度超过最大上限");
    Put(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::int32_t>(text.size()));
}

// SocketStream

void SocketStream::SetPosition(std::int32_t position) {
    CheckNotNegative(position, "a stream position");
    _pos = position;
}

// Replaces the contents with zeros. With a size of 0 or less the stream stays empty, and the next
// `CopyIn` then sets its size.
void SocketStream::InitStream(std::int32_t size) {
    _buf.assign(size > 0 ? static_cast<std::size_t>(size) : 0, 0);
    _pos = 0;
}

void SocketStream::CopyIn(Engine::ByteView dataBytes, std::int32_t index, std::int32_t length) {
    if (dataBytes.data() == nullptr && dataBytes.empty()) return;
    CheckNotNegative(index, "a stream index");
    CheckNotNegative(length, "a length");
    if (length == 0) length = static_cast<std::int32_t>(dataBytes.size());
    if (static_cast<std::size_t>(length) > dataBytes.size())
        throw Engine::Error("{} bytes are more than the {} given", length, dataBytes.size());
    const std::int64_t end = static_cast<std::int64_t>(index) + length;
    // Only an empty stream gets storage here: 4 bytes at index 2 make 6, the first two zero.
    // Afterwards the size is fixed, so 4 bytes at index 6 of an 8-byte stream end at 10 and are
    // refused.
    if (_buf.empty()) _buf.assign(static_cast<std::size_t>(end), 0);
    if (end > Length()) throw Engine::Error("{} bytes at {} are beyond a stream of {}", length, index, Length());
    std::copy_n(dataBytes.data(), length, _buf.data() + index);
    _pos = static_cast<std::int32_t>(end);
}

void SocketStream::CopyInByIntPtr(const void* address, std::int32_t size) {
    if (!address) throw Engine::Error("no memory to copy from");
    CheckNotNegative(size, "a length");
    CopyIn(Engine::ByteView(static_cast<const std::uint8_t*>(address), static_cast<std::size_t>(size)), 0, size);
}

// Returns a separate copy and leaves the position alone.
Engine::Bytes SocketStream::GetData(std::int32_t pos, std::int32_t len) const {
    if (pos < 0 || len < 0 || static_cast<std::int64_t>(pos) + len > Length())
        throw Engine::Error("{} bytes at {} are beyond a stream of {}", len, pos, Length());
    return Engine::Bytes(_buf.begin() + pos, _buf.begin() + pos + len);
}

const std::uint8_t* SocketStream::Take(std::int32_t width) {
    // `ReadString` passes its length on unchecked, so negative widths are caught here.
    if (width < 0 || static_cast<std::int64_t>(_pos) + width > Length())
        throw Engine::Error("reading {} bytes at {} passes the end of a stream of {}", width, _pos, Length());
    const std::uint8_t* bytes = _buf.data() + _pos;
    _pos += width;
    return bytes;
}

void SocketStream::Put(const std::uint8_t* bytes, std::int32_t width) {
    if (static_cast<std::int64_t>(_pos) + width > Length())
        throw Engine::Error("writing {} bytes at {} passes the end of a stream of {}", width, _pos, Length());
    std::copy_n(bytes, width, _buf.data() + _pos);
    _pos += width;
}

std::string SocketStream::ReadString(std::int32_t len) {
    const auto* bytes = reinterpret_cast<const char*>(Take(len));
    return std::string(bytes, static_cast<std::size_t>(len));
}
std::int16_t SocketStream::ReadShort() { return FromBigEndian<std::int16_t>(Take(2)); }
std::int32_t SocketStream::ReadInt() { return FromBigEndian<std::int32_t>(Take(4)); }
std::int64_t SocketStream::ReadLong() { return FromBigEndian<std::int64_t>(Take(8)); }
float SocketStream::ReadFloat() { return FromBigEndian<float>(Take(4)); }
double SocketStream::ReadDoubld() { return FromBigEndian<double>(Take(8)); }
std::uint8_t SocketStream::ReadByte() { return *Take(1); }
std::int8_t SocketStream::ReadSByte() { return static_cast<std::int8_t>(*Take(1)); }
bool SocketStream::ReadBoolean() { return *Take(1) != 0; }

void SocketStream::WriteShort(std::int16_t value) { Put(ToBigEndian(value).data(), 2); }
void SocketStream::WriteInt(std::int32_t value) { Put(ToBigEndian(value).data(), 4); }
void SocketStream::WriteLong(std::int64_t value) { Put(ToBigEndian(value).data(), 8); }
void SocketStream::WriteFloat(float value) { Put(ToBigEndian(value).data(), 4); }
void SocketStream::WriteDouble(double value) { Put(ToBigEndian(value).data(), 8); }
void SocketStream::WriteByte(std::uint8_t value) { Put(&value, 1); }
void SocketStream::WriteBoolean(bool value) {
    const std::uint8_t byte = value ? 1 : 0;
    Put(&byte, 1);
}
void SocketStream::WriteString(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw Engine::Error("a text of {} bytes is too long", text.size());
    Put(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::int32_t>(text.size()));
}

}  // namespace GameFrameWork::Tolvik
