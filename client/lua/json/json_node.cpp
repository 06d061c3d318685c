/*
 * Converts JSON nodes to escaped text and to a little-endian binary form, reads that binary form
 * back, and turns node values into numbers and booleans. A container writes itself by calling the
 * same writer on its children, so one call on the root appends the whole tree to a single output.
 * Scalar conversions go through Value() unless a node kind overrides them. Objects keep members in
 * insertion order and add a hash index over their places once there are enough of them; each
 * change of the member list must keep that index in step or empty it. What the SerializeBinary
 * methods write, BinaryReader must read in the same order and with the same widths.
 */
#include "client/lua/json/json_node.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/base/error.h"
#include "engine/base/number_text.h"

namespace GameFrameWork {
namespace {

// Copies the value's own bytes, so an int32 of 5 becomes 05 00 00 00. BinaryReader::Take copies
// them back the same way, so the type used here fixes the width it must read.
template <class T>
void PutLittle(Engine::Bytes& out, T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));  // The machine is little-endian.
}

// The length counts bytes, not characters, and no terminator follows; BinaryReader::Text relies on
// both.
void PutText(Engine::Bytes& out, std::string_view text) {
    PutLittle(out, static_cast<std::int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

/// Truncates toward zero and holds the result within the range of `T`; not-a-number gives 0.
template <class T>
T Truncated(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    // For int64 the maximum turns into the double 2^63, one above the real maximum. Comparing with
    // >= therefore catches 2^63 itself, which the cast below could not represent.
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// `lower` must already be in lower case, as only `text` is folded. Only the letters A to Z are
// folded; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

/// The escape buffer of this thread, so that texts can be written on several threads at once.
std::string& EscapeBuffer() {
    thread_local std::string buffer;
    return buffer;
}

}  // namespace

// The tag decides the cast, so a caller can test the result for null instead of asking for the
// kind first.
JSONObject* JSONNode::AsObject() { return IsObject() ? static_cast<JSONObject*>(this) : nullptr; }
JSONArray* JSONNode::AsArray() { return IsArray() ? static_cast<JSONArray*>(this) : nullptr; }
const JSONObject* JSONNode::AsObject() const { return IsObject() ? static_cast<const JSONObject*>(this) : nullptr; }
const JSONArray* JSONNode::AsArray() const { return IsArray() ? static_cast<const JSONArray*>(this) : nullptr; }

// Text that does not parse gives 0, so a string node holding "abc" reads as 0 and one holding
// "2.5" as 2.5.
double JSONNode::AsDouble() const { return Engine::NumberText::ParseDouble(Value()).value_or(0.0); }
std::int32_t JSONNode::AsInt() const { return Truncated<std::int32_t>(AsDouble()); }
// Tries the text as an integer first, because a double holds whole numbers exactly only up to
// 2^53: a string node with "9007199254740993" keeps its last digit here, while going through the
// double would give ...992. Other text falls back to the truncated double, so "12.9" gives 12.
std::int64_t JSONNode::AsLong() const {
    const std::string text = Value();
    if (auto exact = Engine::NumberText::ParseInt64(text)) return *exact;
    return Truncated<std::int64_t>(AsDouble());
}
// The words are tried before the number, since neither parses as one. Any other text is true only
// if it reads as a number other than 0.
bool JSONNode::AsBool() const {
    const std::string text = Value();
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return AsDouble() != 0;
}

std::string JSONNode::ToString() const {
    std::string& buffer = EscapeBuffer();
    std::string saved;
    saved.swap(buffer);  // A node's text may be asked for while another is being written on this thread.
    buffer.clear();
    WriteToStringBuilder(buffer);
    // Copied out before the swap below puts the outer text back into the buffer.
    std::string text = buffer;
    buffer.swap(saved);
    return text;
}

// Copies unescaped stretches in one append each: `plain` is where the stretch not yet copied
// begins. For a"b, the quotation mark at 1 flushes "a" and moves `plain` to 2, and the append
// after the loop adds "b".
void JSONNode::Escape(std::string_view text, std::string& out) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that bytes above 127 do not turn negative and count as control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
}

// Object

std::size_t JSONObject::Find(std::string_view name) const {
    if (_members.size() < indexFrom) {
        for (std::size_t i = 0; i < _members.size(); ++i)
            if (_members[i].first == name) return i;
        return absent;
    }
    // Twice the members rounded up to a power of two: 8 members give 16 slots, 9 give 32. The
    // power of two lets `mask` stand in for a modulo.
    if (_index.empty()) BuildIndex(std::bit_ceil(2 * _members.size()));
    const std::size_t mask = _index.size() - 1;
    // Linear probing that wraps at the end. It stops because at least half of the slots are free,
    // so a 0 is met sooner or later.
    for (std::size_t at = std::hash<std::string_view>{}(name)&mask;; at = (at + 1) & mask) {
        const std::uint32_t slot = _index[at];
        if (slot == 0) return absent;
        if (_members[slot - 1].first == name) return slot - 1;
    }
}

// Takes the first free slot on the probe path that Find follows. It does not look for an equal
// name, so the member must not be indexed already.
void JSONObject::IndexMember(std::size_t place) const {
    const std::size_t mask = _index.size() - 1;
    std::size_t at = std::hash<std::string_view>{}(_members[place].first) & mask;
    while (_index[at] != 0) at = (at + 1) & mask;
    _index[at] = static_cast<std::uint32_t>(place + 1);
}

void JSONObject::BuildIndex(std::size_t slots) const {
    _index.assign(slots, 0);
    for (std::size_t i = 0; i < _members.size(); ++i) IndexMember(i);
}

void JSONObject::Append(std::string name, Engine::Ref<JSONNode> value) {
    _members.emplace_back(std::move(name), std::move(value));
    if (_index.empty()) return;  // Built when first needed.
    // The new member is already counted and in the list, so a rebuild indexes it too. With 16
    // slots, the ninth member makes 18 > 16 and the index grows to 32.
    if (2 * _members.size() > _index.size())
        BuildIndex(2 * _index.size());
    else
        IndexMember(_members.size() - 1);
}

// The pointer is borrowed: the object keeps the reference, and replacing or removing the member
// gives it up. Null means either no such member or a member holding a null reference.
JSONNode* JSONObject::Get(std::string_view name) const {
    const std::size_t place = Find(name);
    return place == absent ? nullptr : _members[place].second.get();
}

void JSONObject::Set(std::string_view name, Engine::Ref<JSONNode> value) {
    if (const std::size_t place = Find(name); place != absent)
        _members[place].second = std::move(value);
    else
        Append(std::string(name), std::move(value));
}

bool JSONObject::Remove(std::string_view name) {
    const std::size_t place = Find(name);
    if (place == absent) return false;
    _members.erase(_members.begin() + static_cast<std::ptrdiff_t>(place));
    // Erasing moves every later member down by one place, which leaves the stored places wrong.
    // The next look-up that needs the index builds it anew.
    _index.clear();
    return true;
}

void JSONObject::Clear() {
    _members.clear();
    _index.clear();
}

// A deep copy: children are cloned too, and a null reference stays null.
Engine::Ref<JSONNode> JSONObject::Clone() const {
    auto copy = Engine::MakeRef<JSONObject>();
    for (const Member& member : _members) copy->Set(member.first, member.second ? member.second->Clone() : nullptr);
    return copy;
}

void JSONObject::WriteToStringBuilder(std::string& out) const {
    out += '{';
    bool first = true;
    for (const Member& member : _members) {
        if (!first) out += ',';
        first = false;
        out += '"';
        Escape(member.first, out);
        out += "\":";
        if (member.second)
            member.second->WriteToStringBuilder(out);
        else
            out += "null";
    }
    out += '}';
}

// Kind byte, member count, then each name followed by its value. {"a":true} takes 12 bytes: 1 for
// the kind, 4 for the count, 5 for the name and 2 for the boolean.
void JSONObject::SerializeBinary(Engine::Bytes& out) const {
    out.push_back(static_cast<std::uint8_t>(JSONNodeType::Object));
    PutLittle(out, static_cast<std::int32_t>(_members.size()));
    for (const Member& member : _members) {
        PutText(out, member.first);
        if (member.second)
            member.second->SerializeBinary(out);
        else
            JSONNull().SerializeBinary(out);
    }
}

// Array

JSONNode* JSONArray::At(std::int32_t index) const {
    // The sign is checked before the cast below, which would turn a negative index into a huge
    // one.
    if (index < 0 || index >= Count()) return nullptr;
    return _elements[static_cast<std::size_t>(index)].get();
}

Engine::Ref<JSONNode> JSONArray::Clone() const {
    auto copy = Engine::MakeRef<JSONArray>();
    for (const auto& element : _elements) copy->Add(element ? element->Clone() : nullptr);
    return copy;
}

void JSONArray::WriteToStringBuilder(std::string& out) const {
    out += '[';
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        if (i) out += ',';
        if (_elements[i])
            _elements[i]->WriteToStringBuilder(out);
        else
            out += "null";
    }
    out += ']';
}

void JSONArray::SerializeBinary(Engine::Bytes& out) const {
    out.push_back(static_cast<std::uint8_t>(JSONNodeType::Array));
    PutLittle(out, static_cast<std::int32_t>(_elements.size()));
    for (const auto& element : _elements) {
        if (element)
            element->SerializeBinary(out);
        else
            JSONNull().SerializeBinary(out);
    }
}

// Scalars

Engine::Ref<JSONNode> JSONString::Clone() const { return Engine::MakeRef<JSONString>(_data); }
void JSONString::WriteToStringBuilder(std::string& out) const {
    out += '"';
    Escape(_data, out);
    out += '"';
}
void JSONString::SerializeBinary(Engine::Bytes& out) const {
    out.push_back(static_cast<std::uint8_t>(JSONNodeType::String));
    PutText(out, _data);
}

// Fifteen digits can drop the last bits of a double: 0.1 + 0.2 is written as 0.3. The binary form
// keeps all 8 bytes.
std::string JSONNumber::Value() const { return Engine::NumberText::General15(_data); }
void JSONNumber::SetValue(std::string_view text) {
    if (auto parsed = Engine::NumberText::ParseDouble(text)) _data = *parsed;
}
Engine::Ref<JSONNode> JSONNumber::Clone() const { return Engine::MakeRef<JSONNumber>(_data); }
void JSONNumber::WriteToStringBuilder(std::string& out) const { out += Value(); }
void JSONNumber::SerializeBinary(Engine::Bytes& out) const {
    out.push_back(static_cast<std::uint8_t>(JSONNodeType::Number));
    PutLittle(out, _data);
}

// Text other than the two words leaves the value as it was.
void JSONBool::SetValue(std::string_view text) {
    if (EqualsIgnoringCase(text, "true"))
        _data = true;
    else if (EqualsIgnoringCase(text, "false"))
        _data = false;
}
Engine::Ref<JSONNode> JSONBool::Clone() const { return Engine::MakeRef<JSONBool>(_data); }
void JSONBool::WriteToStringBuilder(std::string& out) const { out += _data ? "true" : "false"; }
void JSONBool::SerializeBinary(Engine::Bytes& out) const {
    out.push_back(static_cast<std::uint8_t>(JSONNodeType::Boolean));
    out.push_back(_data ? 1 : 0);
}

Engine::Ref<JSONNode> JSONNull::Clone() const { return Engine::MakeRef<JSONNull>(); }
void JSONNull::SerializeBinary(Engine::Bytes& out) const {
    out.push_back(static_cast<std::uint8_t>(JSONNodeType::NullValue));
}

// 64-bit integer

std::string JSONLong::Value() const { return Engine::NumberText::Integer(m_Data); }
void JSONLong::SetValue(std::string_view text) {
    if (auto parsed = Engine::NumberText::ParseInt64(text)) m_Data = *parsed;
}
void JSONLong::SetAsDouble(double value) { m_Data = Truncated<std::int64_t>(value); }
Engine::Ref<JSONNode> JSONLong::Clone() const { return Engine::MakeRef<JSONLong>(m_Data); }
void JSONLong::SerializeBinary(Engine::Bytes& out) const {
    out.push_back(static_cast<std::uint8_t>(JSONNodeType::Long));
    PutLittle(out, m_Data);
}

bool JSONLong::Equals(const JSONNode* node) const {
    if (!node) return false;
    if (node == this) return true;
    if (node->Tag() != JSONNodeType::Long) return false;
    return static_cast<const JSONLong*>(node)->m_Data == m_Data;
}

bool JSONLong::Equals(const Engine::Value& number) const {
    using Engine::ValueKind;
    switch (number.kind()) {
        case ValueKind::Int32:
        case ValueKind::Int64:
            return number.AsInt64() == m_Data;
        case ValueKind::Float:
        case ValueKind::Double: {
            // So 2.5 equals a node of 2, and 3.5 equals a node of 4.
            const double rounded = std::nearbyint(number.AsDouble());  // Half to even in the default rounding mode.
            // The lower bound, -2^63, fits an int64 and is allowed; 2^63 does not and is refused.
            // Writing the test as a negation also sends not-a-number to the error, since its
            // comparisons are false.
            if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
                throw Engine::Error("the number {} is outside the 64-bit range",
                                    Engine::NumberText::General15(number.AsDouble()));
            return static_cast<std::int64_t>(rounded) == m_Data;
        }
        case ValueKind::Object:
            // An object that is no JSON node makes the cast give null, and the answer is false.
            if (auto* node = dynamic_cast<const JSONNode*>(number.AsObject())) return Equals(node);
            return false;
        default:
            return false;
    }
}

// Equal 64-bit nodes hash alike, but different values may collide: 0 and -1 both give 0, as the
// two halves of -1 cancel out.
std::int32_t JSONLong::GetHashCode() const {
    const auto bits = static_cast<std::uint64_t>(m_Data);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

// Binary form

namespace {

// A cursor over the bytes. `at` never passes the end of `data`, because each read checks what is
// left before moving it; so `data.size() - at` cannot wrap around.
struct BinaryReader {
    Engine::ByteView data;
    std::size_t at = 0;

    template <class T>
    T Take() {
        if (data.size() - at < sizeof(T)) throw Engine::Error("the binary JSON is cut short at byte {}", at);
        T value;
        // Copied instead of read through a cast pointer, as values lie at any offset without
        // alignment.
        std::memcpy(&value, data.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    std::string Text() {
        const auto length = Take<std::int32_t>();
        // The negative case must be tested first, before the length is converted to an unsigned
        // size.
        if (length < 0 || data.size() - at < static_cast<std::size_t>(length))
            throw Engine::Error("the binary JSON has a bad text length at byte {}", at);
        std::string text(reinterpret_cast<const char*>(data.data() + at), static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
        return text;
    }
    // The count is not checked against the bytes left. Callers reserve nothing from it, and every
    // node takes at least one byte, so a count that is too large ends in the cut-short error of
    // Take.
    std::int32_t Count() {
        const auto count = Take<std::int32_t>();
        if (count < 0) throw Engine::Error("the binary JSON has a bad count at byte {}", at);
        return count;
    }
    // Recurses once per level of nesting, so `maxDepth` also bounds the native stack used. The
    // root is at depth 0.
    Engine::Ref<JSONNode> Node(int depth) {
        if (depth > JSONNode::maxDepth) throw Engine::Error("the binary JSON is nested too deeply");
        switch (static_cast<JSONNodeType>(Take<std::uint8_t>())) {
            case JSONNodeType::Array: {
                auto array = Engine::MakeRef<JSONArray>();
                for (std::int32_t n = Count(); n > 0; --n) array->Add(Node(depth + 1));
                return array;
            }
            case JSONNodeType::Object: {
                auto object = Engine::MakeRef<JSONObject>();
                for (std::int32_t n = Count(); n > 0; --n) {
                    // Read in a statement of its own because the name comes before the value in
                    // the data, and C++ does not fix the order in which call arguments are
                    // evaluated.
                    std::string name = Text();
                    // Set and not Append, as the data may repeat a name: the last value then wins
                    // in the first one's place.
                    object->Set(name, Node(depth + 1));
                }
                return object;
            }
            case JSONNodeType::String:
                return Engine::MakeRef<JSONString>(Text());
            case JSONNodeType::Number:
                return Engine::MakeRef<JSONNumber>(Take<double>());
            case JSONNodeType::Boolean:
                return Engine::MakeRef<JSONBool>(Take<std::uint8_t>() != 0);
            case JSONNodeType::NullValue:
                return Engine::MakeRef<JSONNull>();
            case JSONNodeType::Long:
                return Engine::MakeRef<JSONLong>(Take<std::int64_t>());
            default:
                // Take has already moved past the kind byte, so the offset reported is one back.
                throw Engine::Error("the binary JSON has an unknown node kind at byte {}", at - 1);
        }
    }
};

}  // namespace

// The data must hold exactly one node with its children. Empty data fails on the first kind byte,
// and bytes left over are an error too. Unlike Parse, this opens no ReadingScope, so the nodes are
// allocated one by one.
Engine::Ref<JSONNode> JSONNode::DeserializeBinary(Engine::ByteView data) {
    BinaryReader reader{data};
    Engine::Ref<JSONNode> node = reader.Node(0);
    if (reader.at != data.size()) throw Engine::Error("the binary JSON has bytes after its end");
    return node;
}

}  // namespace GameFrameWork
