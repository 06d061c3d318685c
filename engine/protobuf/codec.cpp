/*
 * Converts between Lua tables and protobuf messages through reflection, so it needs no generated
 * classes. Encoder walks a type's fields, fetches each by name from the table and checks its kind
 * and range before setting it; a bad value throws an Error naming the field. Decoder goes the
 * other way, writing the fields that are present, plus defaults when the options ask for them.
 * Both recurse through their Message method for nested tables and keep working values on the Lua
 * stack, so pushes and pops have to balance in every loop. PushDeclaredDefault borrows Decoder's
 * formatting for 64-bit and enum defaults.
 */
#include "engine/protobuf/codec.h"

#include <lua5.3/lua.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/error.h"

namespace Engine::Protobuf {
namespace gp = google::protobuf;
namespace {

using Wide = __int128;  // Holds every value of both int64 and uint64, for range checks.

// Deeper tables are refused, so that a table that holds itself cannot exhaust the stack.
constexpr int maxDepth = 100;
// Lua stack slots that Message reserves for its own level. Encoding a map of strings takes four at
// once: the map's table, the key, the value and the copy that Text makes. Lua does not grow the
// stack on a push, so raise this if a step has to hold more.
constexpr int stackPerLevel = 6;

// The limits are Wide so that Integer compares them exactly. Compared as 64-bit numbers, a signed
// -1 would convert to the largest unsigned value and seem to exceed every limit.
constexpr Wide int32Min = std::numeric_limits<std::int32_t>::min();
constexpr Wide int32Max = std::numeric_limits<std::int32_t>::max();
constexpr Wide uint32Max = std::numeric_limits<std::uint32_t>::max();
constexpr Wide int64Min = std::numeric_limits<std::int64_t>::min();
constexpr Wide int64Max = std::numeric_limits<std::int64_t>::max();
constexpr Wide uint64Max = std::numeric_limits<std::uint64_t>::max();

// Decimal or "0x" hexadecimal, with an optional sign.
bool ParseInteger(std::string_view text, Wide& value) {
    // The sign comes off first because from_chars reads none into an unsigned number. A second
    // sign, as in "+-5", is therefore refused.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // Needs at least one character after the prefix. A bare "0x" stays decimal, stops at the 'x'
    // and is refused below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The whole text must be used up: "12a" stops at the 'a' and fails, and so does a magnitude
    // above 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    // Widening comes before negating, so "-0x10" gives -16 instead of wrapping around as an
    // unsigned number.
    value = negative ? -Wide(magnitude) : Wide(magnitude);
    return true;
}

// Fills a message tree from a Lua table. A throw leaves values on the Lua stack and the message
// partly filled, so the caller has to give up both; the module does so by raising a Lua error and
// destroying the message.
class Encoder {
public:
    explicit Encoder(lua_State* lua) : _lua(lua) {}

    // Goes by the type's fields, not by the table's keys, which is why unknown keys pass
    // unnoticed. Set calls it again for nested tables with depth one higher.
    void Message(int index, gp::Message& message, int depth) {
        const gp::Descriptor& type = *message.GetDescriptor();
        // The outermost table has depth 0, so depth 100 still passes and 101 throws.
        if (depth > maxDepth) throw Error("{}: tables nest deeper than {} levels", type.full_name(), maxDepth);
        luaL_checkstack(_lua, stackPerLevel, "pb.encode");
        // A relative index such as -1 would point at another value after the first push below.
        index = lua_absindex(_lua, index);
        for (int i = 0; i < type.field_count(); ++i) {
            const gp::FieldDescriptor& field = *type.field(i);
            // May run an __index metamethod, so a table can supply fields it inherits.
            lua_getfield(_lua, index, field.name().c_str());
            if (!lua_isnil(_lua, -1)) Field(message, field, lua_gettop(_lua), depth);
            lua_pop(_lua, 1);
        }
    }

private:
    // Splits a field by shape: a single value goes straight to Set, a map becomes one entry
    // message per pair, and a list becomes one Set per element. `index` must be absolute, because
    // values are pushed while it is in use.
    void Field(gp::Message& message, const gp::FieldDescriptor& field, int index, int depth) {
        if (!field.is_repeated()) return Set(message, field, field, index, false, depth);
        if (!lua_istable(_lua, index)) Wrong(field, index, "table");
        if (field.is_map()) {
            const gp::Descriptor& entryType = *field.message_type();
            // A nil key starts the traversal. Each lua_next takes the previous key and pushes the
            // next pair, or pushes nothing at the end.
            lua_pushnil(_lua);
            while (lua_next(_lua, index)) {
                // On the wire a map is a repeated field of entry messages with a key and a value,
                // so each pair adds one entry and fills both fields.
                gp::Message& entry = *message.GetReflection()->AddMessage(&message, &field);
                const int value = lua_gettop(_lua);
                // The entry's own fields decide the conversion, but errors name the map field,
                // which is the one the Lua author knows. The key lies just below its value.
                Set(entry, *entryType.map_key(), field, value - 1, false, depth);
                Set(entry, *entryType.map_value(), field, value, false, depth);
                // Removes only the value; lua_next needs the key to find its place.
                lua_pop(_lua, 1);
            }
            return;
        }
        // Honours a __len metamethod, as lua_geti below honours __index.
        const lua_Integer count = luaL_len(_lua, index);
        for (lua_Integer i = 1; i <= count; ++i) {
            lua_geti(_lua, index, i);
            // Holes are skipped and later elements close up: with a count of 3, {1, nil, 3}
            // encodes as the two values 1 and 3.
            if (!lua_isnil(_lua, -1)) Set(message, field, field, lua_gettop(_lua), true, depth);
            lua_pop(_lua, 1);
        }
    }

    // Sets (or for a repeated field adds) the value at `index`; errors name the field `named`.
    void Set(gp::Message& message, const gp::FieldDescriptor& field, const gp::FieldDescriptor& named, int index,
             bool add, int depth) {
        // The C++ type groups the wire types: sint32 and sfixed32 arrive as INT32, for example,
        // and bytes arrive as STRING. Each case checks the Lua value first, so a refused value
        // never reaches the message.
        const gp::Reflection& reflection = *message.GetReflection();
        switch (field.cpp_type()) {
            case gp::FieldDescriptor::CPPTYPE_INT32: {
                const auto value = static_cast<std::int32_t>(Integer(named, index, int32Min, int32Max));
                add ? reflection.AddInt32(&message, &field, value) : reflection.SetInt32(&message, &field, value);
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_UINT32: {
                const auto value = static_cast<std::uint32_t>(Integer(named, index, 0, uint32Max));
                add ? reflection.AddUInt32(&message, &field, value) : reflection.SetUInt32(&message, &field, value);
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_INT64: {
                const auto value = static_cast<std::int64_t>(Integer(named, index, int64Min, int64Max));
                add ? reflection.AddInt64(&message, &field, value) : reflection.SetInt64(&message, &field, value);
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_UINT64: {
                // Negative integers are taken as their 64-bit pattern: that is how large values decode.
                const auto value = static_cast<std::uint64_t>(Integer(named, index, int64Min, uint64Max));
                add ? reflection.AddUInt64(&message, &field, value) : reflection.SetUInt64(&message, &field, value);
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_DOUBLE: {
                const double value = Number(named, index);
                add ? reflection.AddDouble(&message, &field, value) : reflection.SetDouble(&message, &field, value);
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_FLOAT: {
                // Rounds to the nearest float, so 0.1 reads back from Lua as 0.10000000149011612.
                const auto value = static_cast<float>(Number(named, index));
                add ? reflection.AddFloat(&message, &field, value) : reflection.SetFloat(&message, &field, value);
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_BOOL: {
                // Lua's truthiness is not applied: 0 or "true" is an error here, not true.
                if (lua_type(_lua, index) != LUA_TBOOLEAN) Wrong(named, index, "boolean");
                const bool value = lua_toboolean(_lua, index);
                add ? reflection.AddBool(&message, &field, value) : reflection.SetBool(&message, &field, value);
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_ENUM: {
                const int value = EnumNumber(field, named, index);
                add ? reflection.AddEnumValue(&message, &field, value)
                    : reflection.SetEnumValue(&message, &field, value);
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_STRING: {
                std::string value = Text(named, index);
                add ? reflection.AddString(&message, &field, std::move(value))
                    : reflection.SetString(&message, &field, std::move(value));
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_MESSAGE: {
                if (!lua_istable(_lua, index)) Wrong(named, index, "table");
                // Creates the child before it is filled, so an empty Lua table still makes the
                // field present.
                gp::Message& child =
                    add ? *reflection.AddMessage(&message, &field) : *reflection.MutableMessage(&message, &field);
                Message(index, child, depth + 1);
                break;
            }
        }
    }

    // Takes a Lua number with a whole value (3.0 passes, 3.5 does not) or a text that ParseInteger
    // reads, then checks it against the field's limits. Text lets unsigned values above the int64
    // range be written, and takes back the 64-bit strings that Decoder produces.
    Wide Integer(const gp::FieldDescriptor& named, int index, Wide low, Wide high) {
        Wide value = 0;
        if (lua_type(_lua, index) == LUA_TNUMBER) {
            int exact = 0;
            value = lua_tointegerx(_lua, index, &exact);
            if (!exact) Wrong(named, index, "integer");
        } else if (lua_type(_lua, index) == LUA_TSTRING) {
            if (!ParseInteger(lua_tostring(_lua, index), value)) Wrong(named, index, "integer");
        } else {
            Wrong(named, index, "integer");
        }
        // The caller casts the result to a narrower type, so the range has to be settled here. For
        // a uint32 field, 4294967296 and -1 both throw instead of wrapping.
        if (value < low || value > high) {
            throw Error("field '{}': {} is out of range for {}", named.full_name(), Describe(index), named.type_name());
        }
        return value;
    }

    // Unlike Integer, it accepts no text; a Lua integer is converted to double.
    double Number(const gp::FieldDescriptor& named, int index) {
        if (lua_type(_lua, index) != LUA_TNUMBER) Wrong(named, index, "number");
        return lua_tonumber(_lua, index);
    }

    // A string is looked up as a value name only, so "1" does not stand for the number 1. A number
    // needs no matching name and just has to fit in 32 bits. The enum type comes from `field`,
    // since for a map `named` is the map itself.
    int EnumNumber(const gp::FieldDescriptor& field, const gp::FieldDescriptor& named, int index) {
        if (lua_type(_lua, index) == LUA_TSTRING) {
            const gp::EnumValueDescriptor* value = field.enum_type()->FindValueByName(lua_tostring(_lua, index));
            if (!value) {
                throw Error("field '{}': {} has no value named '{}'", named.full_name(), field.enum_type()->full_name(),
                            lua_tostring(_lua, index));
            }
            return value->number();
        }
        if (lua_type(_lua, index) != LUA_TNUMBER) Wrong(named, index, "enum name or number");
        return static_cast<int>(Integer(named, index, int32Min, int32Max));
    }

    // Strings, and numbers in their Lua text form.
    std::string Text(const gp::FieldDescriptor& named, int index) {
        const int type = lua_type(_lua, index);
        if (type != LUA_TSTRING && type != LUA_TNUMBER) Wrong(named, index, "string");
        lua_pushvalue(_lua, index);  // Converting a copy leaves a table key intact for lua_next.
        std::size_t size = 0;
        // The size is taken along because Lua strings may hold zero bytes, which bytes fields must
        // keep.
        const char* data = lua_tolstring(_lua, -1, &size);
        // Copied out before the pop, since Lua may free the string once it leaves the stack.
        std::string text(data, size);
        lua_pop(_lua, 1);
        return text;
    }

    // Renders the value for an error message: text in quotes, anything else as Lua's tostring
    // would show it. The stack is left as it was.
    std::string Describe(int index) {
        if (lua_type(_lua, index) == LUA_TSTRING) return fmt::format("'{}'", lua_tostring(_lua, index));
        std::string text = luaL_tolstring(_lua, index, nullptr);
        lua_pop(_lua, 1);
        return text;
    }

    // Never returns, which lets callers go on as if the kind had been checked.
    [[noreturn]] void Wrong(const gp::FieldDescriptor& named, int index, std::string_view wanted) {
        throw Error("field '{}': {} expected, got {}", named.full_name(), wanted, luaL_typename(_lua, index));
    }

    lua_State* _lua;
};

// Writes a message tree into Lua tables. Singular and Element each push exactly one value, and
// Message then stores it under the field's name or list position.
class Decoder {
public:
    Decoder(lua_State* lua, const DecodeOptions& options) : _lua(lua), _options(options) {}

    // Only adds to the table: a field that is left out does not erase what the table already holds
    // under that name.
    void Message(int index, const gp::Message& message) {
        luaL_checkstack(_lua, stackPerLevel, "pb.decode");
        index = lua_absindex(_lua, index);
        const gp::Descriptor& type = *message.GetDescriptor();
        const gp::Reflection& reflection = *message.GetReflection();
        const bool defaults = _options.defaults == DecodeOptions::Defaults::All ||
                              (_options.defaults == DecodeOptions::Defaults::Proto3 &&
                               type.file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO3);
        for (int i = 0; i < type.field_count(); ++i) {
            const gp::FieldDescriptor& field = *type.field(i);
            if (field.is_repeated()) {
                const int count = reflection.FieldSize(message, &field);
                // Empty lists and maps are left out, even when defaults are wanted.
                if (count == 0) continue;
                if (field.is_map()) {
                    lua_createtable(_lua, 0, count);
                    for (int j = 0; j < count; ++j) {
                        const gp::Message& entry = reflection.GetRepeatedMessage(message, &field, j);
                        Singular(entry, *field.message_type()->map_key());
                        Singular(entry, *field.message_type()->map_value());
                        // Takes the key and value just pushed. Should two entries have the same
                        // key, the later one replaces the earlier.
                        lua_settable(_lua, -3);
                    }
                } else {
                    lua_createtable(_lua, count, 0);
                    for (int j = 0; j < count; ++j) {
                        Element(message, field, j);
                        // Protobuf counts elements from 0 and Lua from 1.
                        lua_rawseti(_lua, -2, j + 1);
                    }
                }
            } else if (reflection.HasField(message, &field) ||
                       (defaults && field.cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE &&
                        !field.real_containing_oneof())) {
                // Reached for a present field or a wanted default; in the second case the getter
                // returns the default by itself. Absent messages are never filled in, since a type
                // that contains itself would have no end. Proto3 `optional` fields lie in a
                // synthetic oneof, which real_containing_oneof ignores, so they do get defaults.
                Singular(message, field);
            } else {
                continue;
            }
            // Pops the value and may run a __newindex metamethod of the caller's table.
            lua_setfield(_lua, index, field.name().c_str());
        }
    }

    // Also reads the key and value of a map entry, where an unset one comes out as its default.
    void Singular(const gp::Message& message, const gp::FieldDescriptor& field) {
        const gp::Reflection& reflection = *message.GetReflection();
        switch (field.cpp_type()) {
            case gp::FieldDescriptor::CPPTYPE_INT32:
                lua_pushinteger(_lua, reflection.GetInt32(message, &field));
                break;
            case gp::FieldDescriptor::CPPTYPE_UINT32:
                lua_pushinteger(_lua, reflection.GetUInt32(message, &field));
                break;
            case gp::FieldDescriptor::CPPTYPE_INT64:
                Int64(reflection.GetInt64(message, &field));
                break;
            case gp::FieldDescriptor::CPPTYPE_UINT64:
                UInt64(reflection.GetUInt64(message, &field));
                break;
            case gp::FieldDescriptor::CPPTYPE_DOUBLE:
                lua_pushnumber(_lua, reflection.GetDouble(message, &field));
                break;
            case gp::FieldDescriptor::CPPTYPE_FLOAT:
                lua_pushnumber(_lua, reflection.GetFloat(message, &field));
                break;
            case gp::FieldDescriptor::CPPTYPE_BOOL:
                lua_pushboolean(_lua, reflection.GetBool(message, &field));
                break;
            case gp::FieldDescriptor::CPPTYPE_ENUM:
                Enum(*field.enum_type(), reflection.GetEnumValue(message, &field));
                break;
            case gp::FieldDescriptor::CPPTYPE_STRING: {
                // Reflection may build the text in `scratch` and return a reference to it, so
                // `scratch` has to live until Lua has copied the bytes.
                std::string scratch;
                const std::string& text = reflection.GetStringReference(message, &field, &scratch);
                lua_pushlstring(_lua, text.data(), text.size());
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_MESSAGE:
                lua_newtable(_lua);
                // The new table is on top of the stack; Message makes -1 absolute before it pushes
                // anything, and leaves the table there for the caller.
                Message(-1, reflection.GetMessage(message, &field));
                break;
        }
    }

    // The counterpart of Singular for element `i` of a list, using the repeated getters. A change
    // in how a type appears in Lua has to be made in both. Maps do not come here.
    void Element(const gp::Message& message, const gp::FieldDescriptor& field, int i) {
        const gp::Reflection& reflection = *message.GetReflection();
        switch (field.cpp_type()) {
            case gp::FieldDescriptor::CPPTYPE_INT32:
                lua_pushinteger(_lua, reflection.GetRepeatedInt32(message, &field, i));
                break;
            case gp::FieldDescriptor::CPPTYPE_UINT32:
                lua_pushinteger(_lua, reflection.GetRepeatedUInt32(message, &field, i));
                break;
            case gp::FieldDescriptor::CPPTYPE_INT64:
                Int64(reflection.GetRepeatedInt64(message, &field, i));
                break;
            case gp::FieldDescriptor::CPPTYPE_UINT64:
                UInt64(reflection.GetRepeatedUInt64(message, &field, i));
                break;
            case gp::FieldDescriptor::CPPTYPE_DOUBLE:
                lua_pushnumber(_lua, reflection.GetRepeatedDouble(message, &field, i));
                break;
            case gp::FieldDescriptor::CPPTYPE_FLOAT:
                lua_pushnumber(_lua, reflection.GetRepeatedFloat(message, &field, i));
                break;
            case gp::FieldDescriptor::CPPTYPE_BOOL:
                lua_pushboolean(_lua, reflection.GetRepeatedBool(message, &field, i));
                break;
            case gp::FieldDescriptor::CPPTYPE_ENUM:
                Enum(*field.enum_type(), reflection.GetRepeatedEnumValue(message, &field, i));
                break;
            case gp::FieldDescriptor::CPPTYPE_STRING: {
                std::string scratch;
                const std::string& text = reflection.GetRepeatedStringReference(message, &field, i, &scratch);
                lua_pushlstring(_lua, text.data(), text.size());
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_MESSAGE:
                lua_newtable(_lua);
                Message(-1, reflection.GetRepeatedMessage(message, &field, i));
                break;
        }
    }

    void Enum(const gp::EnumDescriptor& type, int number) {
        // If several names share the number, protobuf returns the one declared first.
        const gp::EnumValueDescriptor* value = _options.enumsAsNames ? type.FindValueByNumber(number) : nullptr;
        if (value) {
            lua_pushlstring(_lua, value->name().data(), value->name().size());
        } else {
            lua_pushinteger(_lua, number);
        }
    }

    // As text, -255 becomes "-255" or "-0xff", both of which ParseInteger reads back.
    void Int64(std::int64_t value) {
        switch (_options.int64) {
            case DecodeOptions::Int64::Number:
                lua_pushinteger(_lua, value);
                return;
            case DecodeOptions::Int64::String:
                PushText(fmt::format("{}", value));
                return;
            case DecodeOptions::Int64::HexString: {
                // Negating in unsigned arithmetic also works for the smallest int64, whose
                // magnitude, 2 to the power 63, does not fit in an int64.
                const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
                PushText(fmt::format("{}0x{:x}", value < 0 ? "-" : "", magnitude));
                return;
            }
        }
    }

    void UInt64(std::uint64_t value) {
        switch (_options.int64) {
            case DecodeOptions::Int64::Number:
                // Lua integers are signed, so values from 2 to the power 63 upward turn negative:
                // 18446744073709551615 appears as -1. Encoding -1 gives the same bits back.
                lua_pushinteger(_lua, static_cast<lua_Integer>(value));
                return;
            case DecodeOptions::Int64::String:
                PushText(fmt::format("{}", value));
                return;
            case DecodeOptions::Int64::HexString:
                PushText(fmt::format("0x{:x}", value));
                return;
        }
    }

private:
    void PushText(const std::string& text) { lua_pushlstring(_lua, text.data(), text.size()); }

    lua_State* _lua;
    const DecodeOptions _options;  // A copy: Lua code run meanwhile may change the module's.
};

}  // namespace

// The table passed in counts as depth 0.
void EncodeTable(lua_State* lua, int index, gp::Message& message) { Encoder(lua).Message(index, message, 0); }

void DecodeInto(lua_State* lua, int index, const gp::Message& message, const DecodeOptions& options) {
    Decoder(lua, options).Message(index, message);
}

// Pushes exactly one value in every case, which callers that build fixed-width rows rely on.
// 64-bit integers and enums go through Decoder so that they look the same as decoded values.
void PushDeclaredDefault(lua_State* lua, const gp::FieldDescriptor& field, const DecodeOptions& options) {
    if (!field.has_default_value()) return lua_pushnil(lua);
    Decoder decoder(lua, options);
    switch (field.cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32:
            lua_pushinteger(lua, field.default_value_int32());
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT32:
            lua_pushinteger(lua, field.default_value_uint32());
            break;
        case gp::FieldDescriptor::CPPTYPE_INT64:
            decoder.Int64(field.default_value_int64());
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            decoder.UInt64(field.default_value_uint64());
            break;
        case gp::FieldDescriptor::CPPTYPE_DOUBLE:
            lua_pushnumber(lua, field.default_value_double());
            break;
        case gp::FieldDescriptor::CPPTYPE_FLOAT:
            lua_pushnumber(lua, field.default_value_float());
            break;
        case gp::FieldDescriptor::CPPTYPE_BOOL:
            lua_pushboolean(lua, field.default_value_bool());
            break;
        case gp::FieldDescriptor::CPPTYPE_ENUM:
            decoder.Enum(*field.enum_type(), field.default_value_enum()->number());
            break;
        case gp::FieldDescriptor::CPPTYPE_STRING:
            lua_pushlstring(lua, field.default_value_string().data(), field.default_value_string().size());
            break;
        case gp::FieldDescriptor::CPPTYPE_MESSAGE:
            lua_pushnil(lua);
            break;
    }
}

}  // namespace Engine::Protobuf
