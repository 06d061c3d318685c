#pragma once

struct lua_State;

namespace Engine {

/// Opens the Lua module "pb" and leaves its table on the stack; returns 1, as a `lua_CFunction` opener does.
///
/// The module encodes Lua tables to protocol buffer messages and back, after `pb.load` of a serialized descriptor
/// set (as the protocol compiler writes with `--descriptor_set_out --include_imports`). Each VM that opens it gets
/// its own schema and options, freed when the VM closes. No input, however wrong, crashes: bad calls raise Lua
/// errors.
///
///     pb.load(bytes)                    true, or false and an error text
///     pb.encode(type, table)            bytes
///     pb.decode(type, bytes [, table])  the table, filled from the message
///     pb.clear([type])                  forgets one type, or every loaded schema
///     pb.type(name), pb.types()         full name, basename, "message" | "enum" | "map"
///     pb.field(type, name), pb.fields(type)
///                                       name, number, type, default, label, oneof
///     pb.enum(type, nameOrNumber)       the number of a name or the name of a number
///     pb.option(name)                   "enum_as_name" | "enum_as_value", "int64_as_number" | "int64_as_string" |
///                                       "int64_as_hexstring", "use_default_values" | "no_default_values" |
///                                       "auto_default_values" (proto3 messages only)
///
/// Type names may be given with or without the leading ".".
int OpenProtobufModule(lua_State* lua);

}  // namespace Engine
