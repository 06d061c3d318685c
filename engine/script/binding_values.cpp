// Values between Lua and C++: what bound calls receive from scripts and give back to them.

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/script/binding_boxes.h"
#include "engine/script/lua_reference.h"
#include "engine/script/vm_state.h"

namespace Engine::Detail {

// Converts values both ways across the Lua stack, switching on the value's kind going out and on
// the Lua type coming in. Tables and functions cross as `LuaReference` handles, not as copies of
// their contents, while objects, structs, enums and bytes come back out of userdata. The two
// directions are not exact mirrors: an Int64 pushed by `PushValue` is a Lua string, so `ReadValue`
// gives it back as text.
void PushValue(lua_State* L, const Value& value) {
    switch (value.kind()) {
        case ValueKind::None:
            lua_pushnil(L);
            return;
        case ValueKind::Bool:
            lua_pushboolean(L, value.AsBool());
            return;
        case ValueKind::Int32:
            lua_pushinteger(L, value.AsInt32());
            return;
        case ValueKind::Int64: {
            // 64-bit integers go out as decimal text, so that scripts never round them.
            const auto text = fmt::format_int(value.AsInt64());
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        case ValueKind::Float:
        case ValueKind::Double: {
            double number = 0;
            value.NumberIf(number);  // Inline, unlike the checked read.
            lua_pushnumber(L, number);
            return;
        }
        case ValueKind::Text: {
            const std::string& text = value.AsText();
            // The length is passed along, so text with zero bytes inside arrives whole.
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        case ValueKind::Bytes: {
            const Bytes& bytes = value.AsBytes();
            lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return;
        }
        case ValueKind::Enum:
            PushEnum(L, *value.type(), value.AsEnum());
            return;
        case ValueKind::Struct:
            PushStruct(L, *value.type(), value.StructData());
            return;
        case ValueKind::Object:
            PushObject(L, value.AsObject());
            return;
        case ValueKind::LuaTable:
        case ValueKind::LuaFunction: {
            // Another kind of `ScriptReference` has no Lua value to push, so the cast sorts it out
            // before `Push`.
            auto* reference = dynamic_cast<LuaReference*>(value.AsScript());
            if (!reference) throw Error("only Lua references can go to Lua");
            reference->Push(L);
            return;
        }
    }
}

// Lua keeps the integer 5 and the string "5" as different table keys. Pushed through `PushValue`,
// an Int64 key of 5 would become "5" and miss the entry stored under 5, so it goes out as an
// integer here.
void PushKey(lua_State* L, const Value& key) {
    if (key.kind() == ValueKind::Int64) {
        lua_pushinteger(L, key.AsInt64());
    } else {
        PushValue(L, key);
    }
}

Value ReadValue(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        // An index past the last argument reads the same as an explicit nil.
        case LUA_TNONE:
        case LUA_TNIL:
            return Value();
        case LUA_TBOOLEAN:
            return Value(static_cast<bool>(lua_toboolean(L, index)));
        case LUA_TNUMBER:
            // This tests how Lua stores the number, not whether it is whole: 3 becomes an Int32,
            // 3000000000 an Int64, and 3.0 stays a Double.
            if (lua_isinteger(L, index)) {
                const lua_Integer number = lua_tointeger(L, index);
                if (number >= INT32_MIN && number <= INT32_MAX) return Value(static_cast<std::int32_t>(number));
                return Value(static_cast<std::int64_t>(number));
            }
            return Value(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            return Value(std::string(text, length));
        }
        case LUA_TTABLE:
        case LUA_TFUNCTION:
            return Value(Ref<ScriptReference>(LuaReference::Make(L, index).get()));
        case LUA_TUSERDATA: {
            // Structs are tried before the general box, and are boxed by their own type's
            // operations from the storage found.
            if (const StructRef held = OurStruct(L, index)) {
                return held.type->structOps()->box(*held.type, held.storage);
            }
            Box* box = OurBox(L, index);
            // Userdata that is not one of ours leaves the switch for the error at the end.
            if (!box) break;
            // The tag decides which box type the pointer is cast to, so it must match what the box
            // really holds.
            switch (box->tag) {
                case BoxTag::Object:
                    return Value(Ref<Object>(static_cast<ObjectBox*>(box)->object));
                case BoxTag::Struct:  // Read above.
                    break;
                case BoxTag::Bytes:
                    return Value(static_cast<BytesBox*>(box)->bytes);
                case BoxTag::Enum:
                    return Value::Enum(*box->type, static_cast<EnumBox*>(box)->value);
                case BoxTag::Dead:
                    throw Error("the value has been released");
            }
            break;
        }
        default:
            break;
    }
    // Threads and light userdata end up here too, through the default case.
    throw Error("a Lua {} cannot be passed to the engine", luaL_typename(L, index));
}

}  // namespace Engine::Detail
