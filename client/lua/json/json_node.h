#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/base/value.h"

namespace GameFrameWork {

/// The kind of a JSON node, with the numbers the binary form stores.
enum class JSONNodeType : std::uint8_t {
    Array = 1,
    Object = 2,
    String = 3,
    Number = 4,
    NullValue = 5,
    Boolean = 6,
    None = 7,
    Long = 8,
    Custom = 255,
};

class JSONArray;
class JSONObject;
class JSONReader;

/// A node of the scripts' JSON tree: object, array, string, number (a double), boolean, null, or `JSONLong` (a 64-bit
/// integer). Any node answers every query; a query that does not fit its kind gives a neutral answer (no members,
/// 0, false) instead of an error.
///
/// `Parse` is lenient: true, false and null are recognised in any letter case, and unquoted text that is no number is
/// a string. Unbalanced brackets, a member without a name, an unfinished string or text, nesting deeper than
/// `maxDepth` and text after the end are errors (`Engine::Error`, with the offset).
/// `ToString` writes the compact form: no white space; names and strings escape backslash, quotation mark, line
/// feed, carriage return, tab, backspace and form feed with a backslash and any other character below 32 as \uXXXX
/// (upper-case hex); everything else, characters above 127 included, is written as it is.
class JSONNode : public Engine::RefCounted {
public:
    static constexpr int maxDepth = 512;

    /// Reads a whole text. A text that is no object or array gives a single scalar node.
    static Engine::Ref<JSONNode> Parse(std::string_view text);
    /// Reads the binary form of `SerializeBinary`.
    static Engine::Ref<JSONNode> DeserializeBinary(Engine::ByteView data);

    virtual JSONNodeType Tag() const = 0;
    bool IsArray() const { return Tag() == JSONNodeType::Array; }
    bool IsObject() const { return Tag() == JSONNodeType::Object; }
    bool IsString() const { return Tag() == JSONNodeType::String; }
    bool IsBoolean() const { return Tag() == JSONNodeType::Boolean; }
    bool IsNull() const { return Tag() == JSONNodeType::NullValue; }
    /// True for numbers and 64-bit nodes.
    virtual bool IsNumber() const { return false; }
    JSONObject* AsObject();
    JSONArray* AsArray();
    const JSONObject* AsObject() const;
    const JSONArray* AsArray() const;

    /// Its text: a number in the 15-digit general form, "true", "false", "null", a 64-bit node's digits.
    virtual std::string Value() const { return {}; }
    virtual void SetValue(std::string_view) {}

    virtual double AsDouble() const;
    virtual void SetAsDouble(double) {}
    /// The double converted, truncated toward zero (and held within the type's range).
    std::int32_t AsInt() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    virtual std::int64_t AsLong() const;
    virtual void SetAsLong(std::int64_t) {}
    virtual std::uint64_t AsULong() const { return static_cast<std::uint64_t>(AsLong()); }
    virtual void SetAsULong(std::uint64_t value) { SetAsLong(static_cast<std::int64_t>(value)); }
    virtual bool AsBool() const;

    /// Members of an object or elements of an array.
    virtual std::int32_t Count() const { return 0; }
    /// The element at `index`, or null.
    virtual JSONNode* At(std::int32_t) const { return nullptr; }
    /// The member named `name`, or null.
    virtual JSONNode* Get(std::string_view) const { return nullptr; }

    virtual void Clear() {}
    virtual Engine::Ref<JSONNode> Clone() const = 0;

    /// Appends the compact text.
    virtual void WriteToStringBuilder(std::string& out) const = 0;
    /// The compact text.
    std::string ToString() const;
    virtual void SerializeBinary(Engine::Bytes& out) const = 0;

    /// Appends `text` escaped as the writer escapes names and strings.
    static void Escape(std::string_view text, std::string& out);

    /// The nodes of a text being read are placed side by side in blocks that belong to that text's tree and go when
    /// its last node does; a node made by hand lives on its own. Either way it frees itself on its last release.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory) noexcept;

protected:
    JSONNode() noexcept : RefCounted(MadeByNew{MadeHere(this)}) {}
    JSONNode(const JSONNode&) noexcept : JSONNode() {}  // A copy starts with no owners of its own.
    JSONNode& operator=(const JSONNode&) noexcept = default;

private:
    /// Whether `operator new` made the node being built at `node`.
    static bool MadeHere(const JSONNode* node) noexcept;
};

class JSONObject final : public JSONNode {
public:
    using Member = std::pair<std::string, Engine::Ref<JSONNode>>;

    JSONNodeType Tag() const override { return JSONNodeType::Object; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(_members.size()); }
    JSONNode* Get(std::string_view name) const override;
    /// Sets a member; an existing name keeps its place and takes the new value.
    void Set(std::string_view name, Engine::Ref<JSONNode> value);
    bool Remove(std::string_view name);
    const std::vector<Member>& Members() const { return _members; }
    void Clear() override;
    Engine::Ref<JSONNode> Clone() const override;
    void WriteToStringBuilder(std::string& out) const override;
    void SerializeBinary(Engine::Bytes& out) const override;

private:
    friend class JSONReader;
    static constexpr std::size_t indexFrom = 8;  // Members from which name look-ups use a hash index.
    static constexpr std::size_t absent = ~std::size_t(0);

    /// The place of the member named `name`, or `absent`.
    std::size_t Find(std::string_view name) const;
    /// Adds a member whose name is not present yet.
    void Append(std::string name, Engine::Ref<JSONNode> value);
    void IndexMember(std::size_t place) const;
    void BuildIndex(std::size_t slots) const;

    std::vector<Member> _members;
    // Open-addressed places plus one (0 is a free slot) of the members by name, a power of two in size and at most
    // half full. Built on the first look-up that needs it, so reading a text pays for no index it never uses.
    mutable std::vector<std::uint32_t> _index;
};

class JSONArray final : public JSONNode {
public:
    JSONNodeType Tag() const override { return JSONNodeType::Array; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(_elements.size()); }
    JSONNode* At(std::int32_t index) const override;
    void Add(Engine::Ref<JSONNode> value) { _elements.push_back(std::move(value)); }
    const std::vector<Engine::Ref<JSONNode>>& Elements() const { return _elements; }
    void Clear() override { _elements.clear(); }
    Engine::Ref<JSONNode> Clone() const override;
    void WriteToStringBuilder(std::string& out) const override;
    void SerializeBinary(Engine::Bytes& out) const override;

private:
    friend class JSONReader;
    std::vector<Engine::Ref<JSONNode>> _elements;
};

class JSONString final : public JSONNode {
public:
    explicit JSONString(std::string text = {}) : _data(std::move(text)) {}
    JSONNodeType Tag() const override { return JSONNodeType::String; }
    std::string Value() const override { return _data; }
    const std::string& Text() const { return _data; }
    void SetValue(std::string_view text) override { _data = text; }
    void Clear() override { _data.clear(); }
    Engine::Ref<JSONNode> Clone() const override;
    void WriteToStringBuilder(std::string& out) const override;
    void SerializeBinary(Engine::Bytes& out) const override;

private:
    std::string _data;
};

class JSONNumber final : public JSONNode {
public:
    explicit JSONNumber(double value = 0) : _data(value) {}
    JSONNodeType Tag() const override { return JSONNodeType::Number; }
    bool IsNumber() const override { return true; }
    std::string Value() const override;
    /// Text that is no number leaves the value.
    void SetValue(std::string_view text) override;
    double AsDouble() const override { return _data; }
    void SetAsDouble(double value) override { _data = value; }
    void SetAsLong(std::int64_t value) override { _data = static_cast<double>(value); }
    void Clear() override { _data = 0; }
    Engine::Ref<JSONNode> Clone() const override;
    void WriteToStringBuilder(std::string& out) const override;
    void SerializeBinary(Engine::Bytes& out) const override;

private:
    double _data;
};

class JSONBool final : public JSONNode {
public:
    explicit JSONBool(bool value = false) : _data(value) {}
    JSONNodeType Tag() const override { return JSONNodeType::Boolean; }
    std::string Value() const override { return _data ? "true" : "false"; }
    void SetValue(std::string_view text) override;
    bool AsBool() const override { return _data; }
    double AsDouble() const override { return _data ? 1 : 0; }
    void Clear() override { _data = false; }
    Engine::Ref<JSONNode> Clone() const override;
    void WriteToStringBuilder(std::string& out) const override;
    void SerializeBinary(Engine::Bytes& out) const override;

private:
    bool _data;
};

class JSONNull final : public JSONNode {
public:
    JSONNodeType Tag() const override { return JSONNodeType::NullValue; }
    std::string Value() const override { return "null"; }
    bool AsBool() const override { return false; }
    Engine::Ref<JSONNode> Clone() const override;
    void WriteToStringBuilder(std::string& out) const override { out += "null"; }
    void SerializeBinary(Engine::Bytes& out) const override;
};

/// A 64-bit integer node: what the tree makes of every 32- and 64-bit integer written into it, and what the reader
/// makes of an integer too long for a double to hold exactly.
class JSONLong final : public JSONNode {
public:
    explicit JSONLong(std::int64_t value = 0) : m_Data(value) {}
    /// Parsed as `SetValue` does.
    explicit JSONLong(std::string_view text) { SetValue(text); }

    JSONNodeType Tag() const override { return JSONNodeType::Long; }
    bool IsNumber() const override { return true; }
    std::string Value() const override;
    /// Decimal digits with white space around and a sign; other text leaves the value.
    void SetValue(std::string_view text) override;
    double AsDouble() const override { return static_cast<double>(m_Data); }
    /// Truncated toward zero.
    void SetAsDouble(double value) override;
    std::int64_t AsLong() const override { return m_Data; }
    void SetAsLong(std::int64_t value) override { m_Data = value; }
    std::uint64_t AsULong() const override { return static_cast<std::uint64_t>(m_Data); }
    void SetAsULong(std::uint64_t value) override { m_Data = static_cast<std::int64_t>(value); }
    bool AsBool() const override { return m_Data != 0; }
    void Clear() override { m_Data = 0; }
    Engine::Ref<JSONNode> Clone() const override;
    void WriteToStringBuilder(std::string& out) const override { out += Value(); }
    /// The kind byte 8, then the value as 8 bytes, least significant first.
    void SerializeBinary(Engine::Bytes& out) const override;

    /// The same node, another 64-bit node of the same value, or a number that rounds (half to even) to the value.
    /// A number outside the 64-bit range is an overflow error.
    bool Equals(const JSONNode* node) const;
    bool Equals(const Engine::Value& number) const;
    /// The low 32 bits XOR the high 32 bits.
    std::int32_t GetHashCode() const;

private:
    std::int64_t m_Data = 0;
};

}  // namespace GameFrameWork
