/*
 * Builds the Lua module table for loading protobuf schemas, converting messages and inspecting
 * types. Its functions run through Entry, which finds the State in their shared upvalue, keeps the
 * schema alive for the call and turns C++ exceptions into Lua errors. The State belongs to a
 * userdata, whose finalizer deletes it and leaves a null pointer for late callers to find. Library
 * log messages go to a process-wide handler, which adds them to the decode error being built on
 * that thread or else logs them. Type and field iterators read from copied rows, not from the
 * schema.
 */
#include "engine/protobuf/protobuf_module.h"

#include <google/protobuf/descriptor.pb.h>
#include <lua5.3/lua.hpp>

#include <mutex>
#include <string>
#include <string_view>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/protobuf/codec.h"
#include "engine/protobuf/schema.h"

namespace Engine {
namespace gp = google::protobuf;
namespace {

// What one VM has loaded and chosen. The module's functions share it as their first upvalue.
struct State {
    // Owns the descriptors behind the type and field pointers used below; they are not kept from
    // one call to the next.
    Protobuf::Schema schema;
    // Changed by `option`; read when decoding and when listing field defaults.
    Protobuf::DecodeOptions options;
};

using Body = int (*)(lua_State*, State&);

// The library's own messages: kept for the error being built while one is, and logged otherwise.
thread_local std::string* heardMessages = nullptr;

// Runs on the thread that caused the message, so the thread-local pointer keeps decodes on
// different threads apart. Several messages are joined with "; ".
void HearLibrary(gp::LogLevel, const char*, int, const std::string& message) {
    if (heardMessages) {
        *heardMessages += heardMessages->empty() ? "" : "; ";
        *heardMessages += message;
    } else {
        Console::LogWarning(fmt::format("pb: {}", message));
    }
}

// Collects library messages into a string for the length of a scope. The string must outlive it,
// and scopes must not nest, since the end of one clears the pointer instead of restoring an
// earlier one.
class HearingLibrary {
public:
    explicit HearingLibrary(std::string& messages) { heardMessages = &messages; }
    ~HearingLibrary() { heardMessages = nullptr; }
};

constexpr const char* stateMetatable = "Engine.pb.state";

// Every function is an error boundary: C++ exceptions become Lua errors here. Lua errors raised inside unwind through
// C++ frames, since Lua is built as C++, so nothing leaks either way.
template <Body body>
int Entry(lua_State* lua) {
    {
        std::string message;
        try {
            // The slot is null once CloseState has run. Other finalizers can still call these
            // functions while the VM shuts down, hence the check.
            auto* slot = static_cast<State**>(luaL_testudata(lua, lua_upvalueindex(1), stateMetatable));
            if (!slot || !*slot) throw Error("pb: the module is closed");
            // Any allocation may run a finalizer, which may clear the schema while this call still uses it.
            const std::shared_ptr<const void> keepAlive = (*slot)->schema.KeepAlive();
            // Lua's own errors are not std::exceptions, so they pass by the handler below and keep
            // their original error value.
            return body(lua, **slot);
        } catch (const std::exception& error) {
            message = error.what();
        }
        // Lua copies the text, so `message` can be destroyed at the end of this block, before
        // lua_error leaves the function.
        lua_pushlstring(lua, message.data(), message.size());
    }
    return lua_error(lua);
}

// The userdata's __gc. Clearing the slot makes a second run delete null, which does nothing.
int CloseState(lua_State* lua) {
    auto* slot = static_cast<State**>(luaL_testudata(lua, 1, stateMetatable));
    if (slot) {
        delete *slot;
        *slot = nullptr;
    }
    return 0;
}

// The view points into Lua's own string and holds only while that argument stays on the stack. A
// wrong type raises a Lua error directly, not an Error.
std::string_view CheckText(lua_State* lua, int index) {
    std::size_t size = 0;
    const char* data = luaL_checklstring(lua, index, &size);
    return {data, size};
}

void PushText(lua_State* lua, std::string_view text) { lua_pushlstring(lua, text.data(), text.size()); }
// Full names go to Lua with a leading dot: "game.Item" becomes ".game.Item".
void PushFullName(lua_State* lua, const std::string& name) { PushText(lua, "." + name); }

// Throws for an unknown name, unlike the query functions, which return nil. The reference lasts
// for the call, because Entry holds the schema.
const gp::Descriptor& CheckMessage(lua_State* lua, State& state, int index) {
    const std::string_view name = CheckText(lua, index);
    const gp::Descriptor* type = state.schema.FindMessage(name);
    if (!type) throw Error("unknown message type '{}'", name);
    return *type;
}

// Returns true, or false and a message, so a script can handle a bad schema without pcall. Only
// Error is reported this way; other exceptions go on to Entry and are raised.
int Load(lua_State* lua, State& state) {
    const std::string_view bytes = CheckText(lua, 1);
    std::string failure;
    try {
        state.schema.Load(bytes);
    } catch (const Error& error) {
        failure = error.what();
    }
    if (failure.empty()) {
        lua_pushboolean(lua, true);
        return 1;
    }
    lua_pushboolean(lua, false);
    PushText(lua, failure);
    return 2;
}

int Encode(lua_State* lua, State& state) {
    const gp::Descriptor& type = CheckMessage(lua, state, 1);
    luaL_checktype(lua, 2, LUA_TTABLE);
    // Held by a unique_ptr, so it is freed when a wrong value makes EncodeTable throw.
    const std::unique_ptr<gp::Message> message = state.schema.NewMessage(type);
    Protobuf::EncodeTable(lua, 2, *message);
    std::string bytes;
    // The partial form does not insist on required fields, so a message lacking some still
    // encodes. Protobuf cannot serialize 2 GB or more, which is what the error reports.
    if (!message->SerializePartialToString(&bytes)) throw Error("cannot encode {}: too large", type.full_name());
    PushText(lua, bytes);
    return 1;
}

// Takes a type name, the bytes and, optionally, a table to fill. Missing bytes count as an empty
// message.
int Decode(lua_State* lua, State& state) {
    const gp::Descriptor& type = CheckMessage(lua, state, 1);
    std::size_t size = 0;
    const char* data = luaL_optlstring(lua, 2, "", &size);
    if (lua_isnoneornil(lua, 3)) {
        lua_newtable(lua);
    } else {
        luaL_checktype(lua, 3, LUA_TTABLE);
        // Puts the given table on top, where a new one would be, so that the end of the function
        // can treat both alike.
        lua_pushvalue(lua, 3);
    }
    const std::unique_ptr<gp::Message> message = state.schema.NewMessage(type);
    std::string heard;
    bool parsed = false;
    // The parser takes its size as an int. Longer input is not parsed at all and ends in the error
    // below.
    if (size <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        // Ends with this block, so messages logged later go to the console again.
        const HearingLibrary hearing(heard);
        parsed = message->ParsePartialFromArray(data, static_cast<int>(size));
    }
    if (!parsed) {
        throw Error("cannot decode {}: the {} bytes are truncated or corrupt{}{}", type.full_name(), size,
                    heard.empty() ? "" : ": ", heard);
    }
    // Runs after the parse has succeeded, so corrupt bytes never leave the caller's table half
    // filled.
    Protobuf::DecodeInto(lua, -1, *message, state.options);
    return 1;
}

int Clear(lua_State* lua, State& state) {
    // An explicit nil clears everything, just like no argument.
    if (lua_isnoneornil(lua, 1)) {
        state.schema.Clear();
    } else {
        state.schema.Forget(CheckText(lua, 1));
    }
    return 0;
}

// Pushes full name, basename and kind; 3 values.
int PushTypeInfo(lua_State* lua, const gp::EnumDescriptor* enumType, const gp::Descriptor* messageType) {
    // `messageType` is read only when `enumType` is null, and must then be valid.
    if (enumType) {
        PushFullName(lua, enumType->full_name());
        PushText(lua, enumType->name());
        lua_pushliteral(lua, "enum");
    } else {
        PushFullName(lua, messageType->full_name());
        PushText(lua, messageType->name());
        // Protobuf makes a hidden entry type for each map field; these are told apart from
        // declared messages.
        if (messageType->options().map_entry()) {
            lua_pushliteral(lua, "map");
        } else {
            lua_pushliteral(lua, "message");
        }
    }
    return 3;
}

// Pushes name, number, type name, declared default, label and oneof name; 6 values.
int PushFieldInfo(lua_State* lua, const gp::FieldDescriptor& field, const Protobuf::DecodeOptions& options) {
    PushText(lua, field.name());
    lua_pushinteger(lua, field.number());
    if (field.message_type()) {
        PushFullName(lua, field.message_type()->full_name());
    } else if (field.enum_type()) {
        PushFullName(lua, field.enum_type()->full_name());
    } else {
        lua_pushstring(lua, field.type_name());
    }
    Protobuf::PushDeclaredDefault(lua, field, options);
    // Comes first because a packed field is also repeated. Map fields report "repeated".
    if (field.is_packed()) {
        lua_pushliteral(lua, "packed");
    } else if (field.is_repeated()) {
        lua_pushliteral(lua, "repeated");
    } else if (field.is_required()) {
        lua_pushliteral(lua, "required");
    } else {
        lua_pushliteral(lua, "optional");
    }
    // The synthetic oneof of a proto3 `optional` field does not count and gives nil.
    if (const gp::OneofDescriptor* oneof = field.real_containing_oneof()) {
        PushText(lua, oneof->name());
    } else {
        lua_pushnil(lua);
    }
    return 6;
}

// Iterators walk a snapshot, a sequence of rows of `width` values, so that loading or clearing while iterating is safe.
int NextRow(lua_State* lua) {
    // Upvalue 1 is the flat table of values, 2 the row width and 3 the next row, counted from 0.
    // With width 3, row 2 takes the values at 7, 8 and 9.
    const lua_Integer width = lua_tointeger(lua, lua_upvalueindex(2));
    const lua_Integer row = lua_tointeger(lua, lua_upvalueindex(3));
    // A nil in the first column marks the end, so each row must start with a value that is not
    // nil; here it is always a name. Other columns may be nil. The row number stays put, so
    // further calls return nil again.
    if (lua_rawgeti(lua, lua_upvalueindex(1), row * width + 1) == LUA_TNIL) return 1;
    lua_pop(lua, 1);
    lua_pushinteger(lua, row + 1);
    lua_replace(lua, lua_upvalueindex(3));
    luaL_checkstack(lua, static_cast<int>(width), "pb");
    for (lua_Integer i = 1; i <= width; ++i) lua_rawgeti(lua, lua_upvalueindex(1), row * width + i);
    return static_cast<int>(width);
}

// Turns the rows pushed by `push` (each call pushes `width` values and returns it) into an iterator.
template <class PushRows>
int PushIterator(lua_State* lua, int width, PushRows&& pushRows) {
    lua_newtable(lua);
    const int table = lua_gettop(lua);
    lua_Integer next = 1;
    pushRows([&](int count) {
        // Each store pops the top value, so the row is written from its last column back to its
        // first.
        for (int i = count; i >= 1; --i) lua_rawseti(lua, table, next + i - 1);
        // Counts the columns itself, because nil columns leave holes that would make the table's
        // length unreliable.
        next += count;
    });
    // Completes the three upvalues in the order NextRow expects. The table must be on top here, so
    // `pushRows` has to leave nothing behind.
    lua_pushinteger(lua, width);
    lua_pushinteger(lua, 0);
    lua_pushcclosure(lua, NextRow, 3);
    return 1;
}

// Looks for a message first and then for an enum; an unknown name gives nil.
int Type(lua_State* lua, State& state) {
    const std::string_view name = CheckText(lua, 1);
    if (const gp::Descriptor* type = state.schema.FindMessage(name)) return PushTypeInfo(lua, nullptr, type);
    if (const gp::EnumDescriptor* type = state.schema.FindEnum(name)) return PushTypeInfo(lua, type, nullptr);
    lua_pushnil(lua);
    return 1;
}

int Types(lua_State* lua, State& state) {
    return PushIterator(lua, 3, [&](auto store) {
        state.schema.ForEachType([&](const gp::EnumDescriptor* enumType, const gp::Descriptor* messageType) {
            // Reserves room for one row; storing it empties these slots again before the next
            // type.
            luaL_checkstack(lua, 3, "pb.types");
            store(PushTypeInfo(lua, enumType, messageType));
        });
    });
}

int Field(lua_State* lua, State& state) {
    const gp::Descriptor* type = state.schema.FindMessage(CheckText(lua, 1));
    const gp::FieldDescriptor* field = type ? type->FindFieldByName(std::string(CheckText(lua, 2))) : nullptr;
    if (!field) {
        lua_pushnil(lua);
        return 1;
    }
    return PushFieldInfo(lua, *field, state.options);
}

// Copies the rows when called, so defaults appear as the options stood then, even if they change
// during the loop. An unknown type gives nil instead of an iterator.
int Fields(lua_State* lua, State& state) {
    const gp::Descriptor* type = state.schema.FindMessage(CheckText(lua, 1));
    if (!type) {
        lua_pushnil(lua);
        return 1;
    }
    return PushIterator(lua, 6, [&](auto store) {
        for (int i = 0; i < type->field_count(); ++i) {
            luaL_checkstack(lua, 6, "pb.fields");
            store(PushFieldInfo(lua, *type->field(i), state.options));
        }
    });
}

// Translates both ways: a number gives its name and a string gives its number. Anything without a
// match gives nil.
int EnumValue(lua_State* lua, State& state) {
    const gp::EnumDescriptor* type = state.schema.FindEnum(CheckText(lua, 1));
    if (type && lua_type(lua, 2) == LUA_TNUMBER) {
        int exact = 0;
        const lua_Integer number = lua_tointegerx(lua, 2, &exact);
        // The range is checked before the cast: 4294967296 would otherwise be cut to 0 and find
        // the name of value 0.
        const gp::EnumValueDescriptor* value =
            exact && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                ? type->FindValueByNumber(static_cast<int>(number))
                : nullptr;
        if (value) {
            PushText(lua, value->name());
            return 1;
        }
    } else if (type && lua_type(lua, 2) == LUA_TSTRING) {
        if (const gp::EnumValueDescriptor* value = type->FindValueByName(lua_tostring(lua, 2))) {
            lua_pushinteger(lua, value->number());
            return 1;
        }
    }
    lua_pushnil(lua);
    return 1;
}

int Option(lua_State* lua, State& state) {
    using Options = Protobuf::DecodeOptions;
    // Pairs an option's name with the change it makes. The lambdas capture nothing, so they
    // convert to plain function pointers.
    struct Switch {
        std::string_view name;
        void (*apply)(Options&);
    };
    // Options that set the same member replace each other, so the last one called counts.
    static constexpr Switch switches[] = {
        {"enum_as_name", [](Options& o) { o.enumsAsNames = true; }},
        {"enum_as_value", [](Options& o) { o.enumsAsNames = false; }},
        {"int64_as_number", [](Options& o) { o.int64 = Options::Int64::Number; }},
        {"int64_as_string", [](Options& o) { o.int64 = Options::Int64::String; }},
        {"int64_as_hexstring", [](Options& o) { o.int64 = Options::Int64::HexString; }},
        {"use_default_values", [](Options& o) { o.defaults = Options::Defaults::All; }},
        {"no_default_values", [](Options& o) { o.defaults = Options::Defaults::None; }},
        {"auto_default_values", [](Options& o) { o.defaults = Options::Defaults::Proto3; }},
    };
    const std::string_view name = CheckText(lua, 1);
    for (const Switch& option : switches) {
        if (option.name == name) {
            option.apply(state.options);
            return 0;
        }
    }
    throw Error("pb.option: unknown option '{}'", name);
}

// Each Entry instantiation is a separate plain C function, as Lua requires. The null pair ends the
// list.
constexpr luaL_Reg functions[] = {
    {"load", Entry<Load>},      {"encode", Entry<Encode>}, {"decode", Entry<Decode>}, {"clear", Entry<Clear>},
    {"type", Entry<Type>},      {"types", Entry<Types>},   {"field", Entry<Field>},   {"fields", Entry<Fields>},
    {"enum", Entry<EnumValue>}, {"option", Entry<Option>}, {nullptr, nullptr},
};

}  // namespace

// Leaves the module table on the stack. Each call makes its own State, so schemas and options are
// not shared between openings.
int OpenProtobufModule(lua_State* lua) {
    static std::once_flag hooked;
    // The handler belongs to the whole process, so it is set once however many VMs open the
    // module.
    std::call_once(hooked, [] { gp::SetLogHandler(HearLibrary); });
    luaL_newlibtable(lua, functions);
    // Holds only a pointer, set to null at once, so the finalizer finds a defined value even if
    // creating the State fails.
    auto* slot = static_cast<State**>(lua_newuserdata(lua, sizeof(State*)));
    *slot = nullptr;
    luaL_newmetatable(lua, stateMetatable);
    lua_pushcfunction(lua, CloseState);
    lua_setfield(lua, -2, "__gc");
    // The finalizer is in place before the State exists, so no later Lua error can leak it.
    lua_setmetatable(lua, -2);
    {
        std::string failure;
        try {
            *slot = new State;  // Owned by the userdata from here on.
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!failure.empty()) {
            lua_pushlstring(lua, failure.data(), failure.size());
            return lua_error(lua);
        }
    }
    // Gives every function the userdata as its first upvalue and pops it. The functions then keep
    // the State alive, even if a script drops the module table.
    luaL_setfuncs(lua, functions, 1);
    return 1;
}

}  // namespace Engine
