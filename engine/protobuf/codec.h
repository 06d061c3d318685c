#pragma once

#include <google/protobuf/message.h>

struct lua_State;

namespace Engine::Protobuf {

/// How decoded values appear in Lua.
struct DecodeOptions {
    enum class Int64 { Number, String, HexString };
    /// Whether absent singular scalars outside a oneof appear with their default: never, always, or in messages of
    /// proto3 files only.
    enum class Defaults { None, All, Proto3 };

    bool enumsAsNames = true;     ///< Else as numbers. A number with no name stays a number.
    Int64 int64 = Int64::Number;  ///< 64-bit fields as Lua integers, or as decimal or "0x" hexadecimal text.
    Defaults defaults = Defaults::None;
};

/// Fills `message` from the Lua table at `index`. Keys that name no field are ignored, nil values leave a field
/// unset. Throws an `Error` naming the field whose value has the wrong kind or range.
void EncodeTable(lua_State* lua, int index, google::protobuf::Message& message);

/// Sets the fields of `message` into the Lua table at `index`.
void DecodeInto(lua_State* lua, int index, const google::protobuf::Message& message, const DecodeOptions& options);

/// Pushes a field's declared default value, or nil when it declares none.
void PushDeclaredDefault(lua_State* lua, const google::protobuf::FieldDescriptor& field, const DecodeOptions& options);

}  // namespace Engine::Protobuf
