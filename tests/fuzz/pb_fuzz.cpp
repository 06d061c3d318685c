// The scripts' protocol buffer module: server payloads decoded into Lua tables against a loaded schema, encoded back
// and decoded again, and schemas themselves as a server or a bundle may hand them over. The first byte picks the
// decoding options, or (bit 7) that the rest is a descriptor set to load.
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>
#include <lua5.3/lua.hpp>

#include <cstdlib>

#include "engine/protobuf/protobuf_module.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

// Every kind of field a game protocol uses: scalars of each width, text, bytes, enums, nested and repeated messages,
// packed numbers, maps, a oneof and proto3 defaults.
constexpr const char* schemaText = R"(
file {
  name: "fuzz.proto" package: "fuzz" syntax: "proto3"
  enum_type { name: "Kind" value { name: "NONE" number: 0 } value { name: "CITY" number: 1 } }
  message_type {
    name: "Root"
    field { name: "i32" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "i64" number: 2 label: LABEL_OPTIONAL type: TYPE_INT64 }
    field { name: "u64" number: 3 label: LABEL_OPTIONAL type: TYPE_UINT64 }
    field { name: "s32" number: 4 label: LABEL_OPTIONAL type: TYPE_SINT32 }
    field { name: "f64" number: 5 label: LABEL_OPTIONAL type: TYPE_FIXED64 }
    field { name: "d" number: 6 label: LABEL_OPTIONAL type: TYPE_DOUBLE }
    field { name: "f" number: 7 label: LABEL_OPTIONAL type: TYPE_FLOAT }
    field { name: "b" number: 8 label: LABEL_OPTIONAL type: TYPE_BOOL }
    field { name: "text" number: 9 label: LABEL_OPTIONAL type: TYPE_STRING }
    field { name: "raw" number: 10 label: LABEL_OPTIONAL type: TYPE_BYTES }
    field { name: "kind" number: 11 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".fuzz.Kind" }
    field { name: "child" number: 12 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".fuzz.Root" }
    field { name: "children" number: 13 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".fuzz.Root" }
    field { name: "numbers" number: 14 label: LABEL_REPEATED type: TYPE_SINT64 }
    field { name: "kinds" number: 15 label: LABEL_REPEATED type: TYPE_ENUM type_name: ".fuzz.Kind" }
    field { name: "names" number: 16 label: LABEL_REPEATED type: TYPE_STRING }
    field { name: "table" number: 17 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".fuzz.Root.TableEntry" }
    field { name: "id" number: 18 label: LABEL_OPTIONAL type: TYPE_INT32 oneof_index: 0 }
    field { name: "name" number: 19 label: LABEL_OPTIONAL type: TYPE_STRING oneof_index: 0 }
    nested_type {
      name: "TableEntry"
      field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_INT64 }
      field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".fuzz.Root" }
      options { map_entry: true }
    }
    oneof_decl { name: "choice" }
  }
}
)";

constexpr const char* options[][2] = {
    {"enum_as_name", "enum_as_value"},
    {"int64_as_number", "int64_as_string"},
    {"no_default_values", "use_default_values"},
};

// Decodes `payload` as a Root, encodes the table back and decodes that again; every step may fail with a Lua error.
constexpr const char* roundTrip = R"(
local payload = ...
local ok, message = pcall(pb.decode, "fuzz.Root", payload)
if not ok or type(message) ~= "table" then return end
local encoded = pb.encode("fuzz.Root", message)
pb.decode(".fuzz.Root", encoded)
)";

constexpr const char* loadSchema = R"(
local set = ...
if pb.load(set) then
    for name, basename, kind in pb.types() do
        if kind == "message" then
            pb.fields(name)
            pcall(pb.decode, name, set)
        end
    end
end
pb.clear()
)";

lua_State* OpenVm() {
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    luaL_requiref(lua, "pb", &Engine::OpenProtobufModule, 1);
    lua_pop(lua, 1);
    return lua;
}

std::string Schema() {
    google::protobuf::FileDescriptorSet set;
    if (!google::protobuf::TextFormat::ParseFromString(schemaText, &set)) std::abort();
    return set.SerializeAsString();
}

void Run(lua_State* lua, const char* chunk, std::string_view argument) {
    if (luaL_loadstring(lua, chunk) != LUA_OK) std::abort();
    lua_pushlstring(lua, argument.data(), argument.size());
    lua_pcall(lua, 1, 0, 0);  // A Lua error is the module refusing the input: fine.
    lua_settop(lua, 0);
}

}  // namespace

FUZZ_TARGET(pb) {
    if (input.empty()) return;
    const std::uint8_t choice = input[0];
    const std::string_view rest = Fuzz::Text(input.subspan(1));
    lua_State* lua = OpenVm();
    if (choice & 0x80) {
        Run(lua, loadSchema, rest);
    } else {
        Run(lua, "pb.load(...)", Schema());
        for (std::size_t option = 0; option < std::size(options); ++option)
            Run(lua, "pb.option(...)", options[option][(choice >> option) & 1]);
        Run(lua, roundTrip, rest);
    }
    lua_close(lua);
}
