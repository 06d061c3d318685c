/*
 * Checks the Lua protobuf module against the protoc command, which serves as the independent
 * reference for the wire format. For each test the fixture has protoc compile the schema, opens a
 * new Lua state with the module as the global pb, and loads the schema into it. Test bodies are
 * mostly Lua chunks passed to Run, where the helpers same and fails raise errors that Run turns
 * into test failures. Binary data goes from C++ to Lua through SetGlobal and comes back as the
 * string result of Run. Loaded types and options live on between chunks of one test, so the order
 * of the calls inside a test matters.
 */
#include "engine/protobuf/protobuf_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <lua5.3/lua.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The path is relative, so the tests have to run from the directory that contains it, with protoc
// reachable by the shell.
const char* const protoFolder = "tests/engine/protobuf";

// Compares decoded values with the expected ones, integers and floats apart.
const char* const helpers = R"lua(
function same(got, want, path)
    path = path or "value"
    if type(got) ~= type(want) or math.type(got) ~= math.type(want) then
        error(string.format("%s: got %s (%s), want %s (%s)", path, tostring(got), math.type(got) or type(got),
                            tostring(want), math.type(want) or type(want)), 0)
    end
    if type(want) ~= "table" then
        if got ~= want then error(string.format("%s: got %q, want %q", path, got, want), 0) end
        return
    end
    for key, value in pairs(want) do same(got[key], value, path .. "." .. tostring(key)) end
    for key in pairs(got) do
        if want[key] == nil then error(path .. "." .. tostring(key) .. ": not expected", 0) end
    end
end

function fails(f, fragment)
    local ok, message = pcall(f)
    if ok then error("no error, wanted one with: " .. fragment, 0) end
    if not tostring(message):find(fragment, 1, true) then
        error(string.format("error %q lacks %q", tostring(message), fragment), 0)
    end
end
)lua";

// Named after the module folder, so that a filter by folder name finds it.
class protobuf : public testing::Test {
protected:
    // The order is fixed: the schema must be compiled before it can be read, and it must be a Lua
    // global before the last chunk loads it. The helpers are defined here too, so every test can
    // call them.
    void SetUp() override {
        static int serial = 0;
        // The process id separates test processes running at the same time, and the counter
        // separates the tests within one process, so no two of them share a folder.
        _folder = fs::temp_directory_path() / ("pb-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        fs::create_directories(_folder);
        // The imported files go into the set as well, so a single pb.load brings in the
        // test.common types along with test.game.
        Protoc("--descriptor_set_out=" + (_folder / "schema.pb").string() + " --include_imports player.proto", "");
        _schema = Read(_folder / "schema.pb");

        _lua = luaL_newstate();
        luaL_openlibs(_lua);
        // The last argument also stores the module as the global pb. The call leaves a copy on the
        // stack, which the next line removes.
        luaL_requiref(_lua, "pb", Engine::OpenProtobufModule, 1);
        lua_pop(_lua, 1);
        SetGlobal("schema", _schema);
        Run(helpers);
        Run("assert(pb.load(schema))");
    }

    void TearDown() override {
        lua_close(_lua);
        fs::remove_all(_folder);
    }

    static std::string Read(const fs::path& path) {
        // Binary mode matters because the files hold serialized messages, whose bytes must arrive
        // unchanged.
        std::ifstream file(path, std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    // Runs the protocol compiler on the test schema with `input` as its standard input; returns its output.
    std::string Protoc(const std::string& arguments, const std::string& input) {
        // The stream is a temporary, destroyed at the end of this statement, so the input is
        // flushed and closed before protoc opens it.
        std::ofstream(_folder / "in", std::ios::binary) << input;
        const std::string command = "protoc --proto_path=" + std::string(protoFolder) + " " + arguments + " < " +
                                    (_folder / "in").string() + " > " + (_folder / "out").string();
        // A failing command is reported but does not end the test; the caller still gets whatever
        // the output file holds.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return Read(_folder / "out");
    }
    // Turns protobuf text format into wire bytes; ProtocDecode goes the other way.
    std::string ProtocEncode(const std::string& text) { return Protoc("--encode=test.game.Player player.proto", text); }
    std::string ProtocDecode(const std::string& bytes) {
        return Protoc("--decode=test.game.Player player.proto", bytes);
    }

    void SetGlobal(const char* name, const std::string& bytes) {
        // The length is passed explicitly because serialized messages may contain zero bytes, at
        // which a plain C string would end.
        lua_pushlstring(_lua, bytes.data(), bytes.size());
        lua_setglobal(_lua, name);
    }

    // Runs a chunk; a Lua error fails the test. Returns the chunk's first result as a string.
    std::string Run(const std::string& chunk) {
        std::string result;
        // The call is reached only if the chunk compiles. One result is requested, so a chunk that
        // returns nothing yields nil, and Run then returns an empty string, as it does for any
        // other result that is not a string.
        if (luaL_loadbuffer(_lua, chunk.data(), chunk.size(), "test") != LUA_OK || lua_pcall(_lua, 0, 1, 0) != LUA_OK) {
            ADD_FAILURE() << lua_tostring(_lua, -1) << "\nin: " << chunk;
        } else if (lua_type(_lua, -1) == LUA_TSTRING) {
            std::size_t size = 0;
            // The bytes are copied with their size, zero bytes included, while the value is still
            // on the stack; after the pop Lua may free them.
            const char* data = lua_tolstring(_lua, -1, &size);
            result.assign(data, size);
        }
        // Exactly one value is on the stack in every case, either the error message or the single
        // result, so one pop restores the balance.
        lua_pop(_lua, 1);
        return result;
    }

    fs::path _folder;
    std::string _schema;
    lua_State* _lua = nullptr;
};

// The same message as a Lua table and as the compiler's text, each in the form the other side decodes it to.
struct Case {
    // A table constructor as source text, which the tests paste into a chunk, so it must be a
    // complete Lua expression.
    const char* lua;
    const char* text;
};

// The values sit at edges. Lua integers are signed, so the unsigned stamp 18446744073709551615
// appears as -1. The serial 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour
// through floating point would show. The avatar bytes are decimal escapes in Lua and octal ones in
// the text, 255 being 377. The zero phone, the empty note and the empty item under key -1 must all
// survive decoding, not vanish as defaults. The floats are exact in binary, so they can be
// compared for equality.
const Case cases[] = {
    {R"({name = "Ann", gold = 1099511627776, debt = -42, stamp = -1, serial = 9007199254740993, level = -3,
         score = 4000000000, delta = -7, offset = math.mininteger, speed = 1.5, ratio = 0.25, online = true,
         avatar = "\0\1\255", rank = "GOLD"})",
     R"(name: "Ann" gold: 1099511627776 debt: -42 stamp: 18446744073709551615 serial: 9007199254740993 level: -3
        score: 4000000000 delta: -7 offset: -9223372036854775808 speed: 1.5 ratio: 0.25 online: true
        avatar: "\000\001\377" rank: GOLD)"},
    {R"({main = {id = 1, count = 2}, bag = {{id = 3}, {id = 4, count = 5}}, marks = {1, 2, 300},
         notes = {"a", "", "c"}, counters = {a = 1, b = 0}, items = {[7] = {id = 7}, [-1] = {}},
         ranks = {"GOLD", "NONE", "BRONZE"}})",
     R"(main { id: 1 count: 2 } bag { id: 3 } bag { id: 4 count: 5 } marks: 1 marks: 2 marks: 300
        notes: "a" notes: "" notes: "c" counters { key: "a" value: 1 } counters { key: "b" value: 0 }
        items { key: 7 value { id: 7 } } items { key: -1 value { } } ranks: GOLD ranks: NONE ranks: BRONZE)"},
    {R"({email = "ann@example.com"})", R"(email: "ann@example.com")"},
    {R"({gift = {id = 9}})", R"(gift { id: 9 })"},
    {R"({phone = 0})", R"(phone: 0)"},
    {R"({legacy = {id = 5, level = 7, plain = {1, 2}, dense = {3, 4}, color = "BLUE", flag = false}})",
     R"(legacy { id: 5 level: 7 color: BLUE plain: 1 plain: 2 dense: 3 dense: 4 flag: false })"},
};

// Both sides are compared as protoc's own reading of the bytes, not byte by byte, so encodings
// that differ only in the order of fields still match.
TEST_F(protobuf, EncodesWhatTheCompilerDecodes) {
    for (const Case& item : cases) {
        const std::string bytes = Run(std::string("return pb.encode('test.game.Player', ") + item.lua + ")");
        EXPECT_EQ(ProtocDecode(bytes), ProtocDecode(ProtocEncode(item.text))) << item.lua;
    }
}

// The type name has a leading dot here and none in the encoding test; the module has to accept
// both. The helper same also rejects extra keys, so a field that was not sent must not appear in
// the result.
TEST_F(protobuf, DecodesWhatTheCompilerEncodes) {
    for (const Case& item : cases) {
        SetGlobal("input", ProtocEncode(item.text));
        Run(std::string("same(pb.decode('.test.game.Player', input), ") + item.lua + ")");
    }
}

TEST_F(protobuf, WireFormsOfRepeatedFields) {
    // A tag is the field number times 8 plus the wire type, written as a varint. The packed field
    // marks, number 18, gives 18 * 8 + 2 = 146, or 92 01, then the length 3 and the values.
    // Unpacked, its tag is 144, or 90 01, before each value. In Legacy, plain is number 5: 28
    // unpacked and 2a packed.
    Run(R"(
        -- Repeated scalars are packed by default in proto3 and only when asked in proto2.
        same(pb.encode("test.game.Player", {marks = {1, 2, 3}}), "\x92\x01\x03\x01\x02\x03")
        same(pb.encode("test.common.Legacy", {id = 1, plain = {1, 2}}), "\x08\x01\x28\x01\x28\x02")
        same(pb.encode("test.common.Legacy", {id = 1, dense = {1, 2}}), "\x08\x01\x32\x02\x01\x02")
        -- Either form decodes into either kind of field.
        same(pb.decode("test.common.Legacy", "\x08\x01\x2a\x02\x01\x02").plain, {1, 2})
        same(pb.decode("test.game.Player", "\x90\x01\x01\x90\x01\x02").marks, {1, 2})
        -- Enums are accepted by number, floats with no fraction and text as integers, unknown keys are ignored.
        same(pb.encode("test.game.Player", {rank = 5, level = 2.0, gold = "-0x10", stamp = "18446744073709551615",
                                            nonsense = 1, [1] = 2}),
             pb.encode("test.game.Player", {rank = "GOLD", level = 2, gold = -16, stamp = -1}))
        same(pb.encode("test.game.Player", {}), "")
        -- A number with no name is kept, in closed (proto2) enums too.
        same(pb.encode("test.common.Legacy", {id = 1, color = 99}), "\x08\x01\x20\x63")
        same(pb.decode("test.game.Player", pb.encode("test.game.Player", {rank = 7})), {rank = 7})
    )");
}

// An option stays in force for later calls, so the chunk switches each one back or replaces it
// before the next group of checks.
TEST_F(protobuf, DecodeOptions) {
    SetGlobal("input", ProtocEncode("stamp: 18446744073709551615 offset: -9223372036854775808 gold: 255 rank: GOLD"));
    // As strings, the unsigned stamp prints its full value while the signed offset keeps its minus
    // sign, in hexadecimal too; as numbers, the stamp wraps to -1. With use_default_values the
    // Legacy message gets its declared defaults, such as level 7, while auto_default_values fills
    // in Player but leaves Legacy alone. The checks with a given target come after
    // no_default_values, since filled-in defaults would be extra keys that same rejects.
    Run(R"(
        local P = "test.game.Player"
        pb.option("int64_as_string")
        same(pb.decode(P, input), {stamp = "18446744073709551615", offset = "-9223372036854775808", gold = "255",
                                   rank = "GOLD"})
        pb.option("int64_as_hexstring")
        same(pb.decode(P, input), {stamp = "0xffffffffffffffff", offset = "-0x8000000000000000", gold = "0xff",
                                   rank = "GOLD"})
        pb.option("int64_as_number")
        pb.option("enum_as_value")
        same(pb.decode(P, input), {stamp = -1, offset = math.mininteger, gold = 255, rank = 5})
        pb.option("enum_as_name")

        pb.option("use_default_values")
        same(pb.decode("test.common.Legacy", pb.encode("test.common.Legacy", {id = 3})),
             {id = 3, title = "untitled", level = 7, color = "GREEN", ratio = 1.5, flag = true, big = -5})
        -- Messages and oneof members stay absent.
        same(pb.decode("test.game.Player", ""),
             {name = "", gold = 0, debt = 0, stamp = 0, serial = 0, level = 0, score = 0, delta = 0, offset = 0,
              speed = 0.0, ratio = 0.0, online = false, avatar = "", rank = "NONE"})
        pb.option("auto_default_values")
        same(pb.decode("test.game.Player", pb.encode("test.game.Player", {legacy = {id = 3}})).legacy, {id = 3})
        same(pb.decode("test.game.Player", "").rank, "NONE")
        pb.option("no_default_values")
        same(pb.decode("test.common.Legacy", pb.encode("test.common.Legacy", {id = 3})), {id = 3})
        same(pb.decode("test.game.Player", ""), {})

        -- A given table is filled and returned; its other keys stay.
        local target = {keep = true}
        assert(pb.decode(P, input, target) == target)
        same(target, {keep = true, stamp = -1, offset = math.mininteger, gold = 255, rank = "GOLD"})
        fails(function() pb.option("no_such_option") end, "unknown option 'no_such_option'")
    )");
}

TEST_F(protobuf, BadInputRaisesErrors) {
    // The malformed inputs end early in different places: a string announces five bytes and has
    // two, and 10 ff is a varint whose last byte says that another follows. The lone 07 carries
    // wire type 7, which does not exist. In the table of wrong values an empty message marks the
    // one case that must succeed, an integer used as a string map key. The limits are probed one
    // step outside: 1 << 31 is one above the largest int32, and 18446744073709551616 is 2^64.
    // Unlike encode and decode, pb.load reports failure through its return values.
    Run(R"(
        local P = "test.game.Player"
        local whole = pb.encode(P, {name = "Ann", main = {id = 300}, marks = {1, 2}})
        for _, input in ipairs({whole:sub(1, -2), whole:sub(1, 3), "\x0a\x05ab", "\x10\xff", "\xff\xff\xff", "\x07"}) do
            fails(function() pb.decode(P, input) end, "cannot decode test.game.Player")
        end
        fails(function() pb.encode("no.Such", {}) end, "unknown message type 'no.Such'")
        fails(function() pb.decode("no.Such", "") end, "unknown message type 'no.Such'")
        fails(function() pb.encode(P, "text") end, "table expected")

        local wrong = {
            {{level = "x"}, "field 'test.game.Player.level': integer expected, got string"},
            {{level = 1.5}, "field 'test.game.Player.level': integer expected, got number"},
            {{level = 1 << 31}, "field 'test.game.Player.level': 2147483648 is out of range for int32"},
            {{score = -1}, "field 'test.game.Player.score': -1 is out of range for uint32"},
            {{stamp = "18446744073709551616"}, "field 'test.game.Player.stamp': integer expected"},
            {{online = 1}, "field 'test.game.Player.online': boolean expected, got number"},
            {{speed = "fast"}, "field 'test.game.Player.speed': number expected, got string"},
            {{name = {}}, "field 'test.game.Player.name': string expected, got table"},
            {{main = 5}, "field 'test.game.Player.main': table expected, got number"},
            {{marks = 5}, "field 'test.game.Player.marks': table expected, got number"},
            {{marks = {1, "two"}}, "field 'test.game.Player.marks': integer expected, got string"},
            {{rank = "PLATINUM"}, "field 'test.game.Player.rank': test.game.Player.Rank has no value named 'PLATINUM'"},
            {{counters = {a = "x"}}, "field 'test.game.Player.counters': integer expected, got string"},
            {{counters = {[1] = 1}}, ""},
            {{items = {x = {}}}, "field 'test.game.Player.items': integer expected, got string"},
            {{bag = {{id = true}}}, "field 'test.game.Player.Item.id': integer expected, got boolean"},
        }
        for _, case in ipairs(wrong) do
            if case[2] == "" then pb.encode(P, case[1]) else fails(function() pb.encode(P, case[1]) end, case[2]) end
        end

        -- A Lua error raised while encoding passes through.
        fails(function() pb.encode(P, setmetatable({}, {__index = function() error("from a metamethod") end})) end,
              "from a metamethod")
        fails(function() pb.decode(P, "\x0a\x01\xff") end, "invalid UTF-8")

        local loop = {value = 1}
        loop.child = loop
        fails(function() pb.encode("test.game.Node", loop) end, "nest deeper than 100 levels")

        local ok, message = pb.load("not a descriptor set")
        assert(ok == false and message:find("not a serialized descriptor set"), message)
        -- The module still works after every error.
        same(pb.decode(P, whole), {name = "Ann", main = {id = 300}, marks = {1, 2}})
    )");
}

// Names may be given with or without the leading dot, but results and the keys of pb.types always
// carry it.
TEST_F(protobuf, DescribesLoadedTypes) {
    // Several results are packed into a table so that same can compare them at once. Where nil is
    // expected, as for the default of id, the slot is still checked: a value there would be a key
    // that the expected table lacks. Labels tell packed from repeated, and a member of a oneof has
    // the oneof's name as a sixth result. pb.enum works both ways, from name to number and from
    // number to name, and gives nil for a number without a name, such as 2.
    Run(R"(
        same({pb.type("test.game.Player")}, {".test.game.Player", "Player", "message"})
        same({pb.type(".test.game.Player.Rank")}, {".test.game.Player.Rank", "Rank", "enum"})
        same({pb.type("test.game.Player.CountersEntry")}, {".test.game.Player.CountersEntry", "CountersEntry", "map"})
        assert(pb.type("test.game.Nothing") == nil)

        local kinds = {}
        for name, basename, kind in pb.types() do kinds[name] = kind end
        same(kinds["test.common.Color"], nil)
        same(kinds[".test.common.Color"], "enum")
        same(kinds[".test.common.Legacy"], "message")
        same(kinds[".test.game.Node"], "message")
        same(kinds[".test.game.Player.ItemsEntry"], "map")

        same({pb.field("test.common.Legacy", "title")}, {"title", 2, "string", "untitled", "optional"})
        same({pb.field("test.common.Legacy", "id")}, {"id", 1, "int32", nil, "required"})
        same({pb.field("test.common.Legacy", "color")}, {"color", 4, ".test.common.Color", "GREEN", "optional"})
        same({pb.field("test.common.Legacy", "plain")}, {"plain", 5, "int32", nil, "repeated"})
        same({pb.field("test.game.Player", "marks")}, {"marks", 18, "int32", nil, "packed"})
        same({pb.field("test.game.Player", "gift")}, {"gift", 24, ".test.game.Player.Item", nil, "optional", "contact"})
        same({pb.field("test.game.Player", "stamp")}, {"stamp", 4, "fixed64", nil, "optional"})
        assert(pb.field("test.game.Player", "nothing") == nil)
        assert(pb.field("test.game.Nothing", "name") == nil)

        local names = {}
        for name, number, typeName, default, label, oneof in pb.fields("test.game.Node") do
            names[#names + 1] = name .. "=" .. number .. ":" .. typeName
        end
        same(names, {"child=1:.test.game.Node", "value=2:int32"})

        same(pb.enum("test.game.Player.Rank", "GOLD"), 5)
        same(pb.enum("test.game.Player.Rank", 1), "BRONZE")
        same(pb.enum(".test.common.Color", "RED"), 0)
        assert(pb.enum("test.game.Player.Rank", 2) == nil and pb.enum("test.game.Player.Rank", "X") == nil)
        assert(pb.enum("test.game.Nothing", 1) == nil)
    )");
}

// pb.clear with a name drops that one type and leaves others, such as Node, usable; without
// arguments it drops everything.
TEST_F(protobuf, ClearsAndLoadsAgain) {
    // In the last part the metamethods clear the schema while a call is under way. Encoding asks
    // for the absent gold, which fires __index, and must still write level: field 6 gives the tag
    // 6 * 8 = 48, or 30, then 03. Decoding fires __newindex for each key the target lacks, and
    // rawset has to store the value or the table would stay empty. The check that pb.type returns
    // nil afterwards proves that the clearing really happened, and the schema is then loaded again
    // for the next step.
    Run(R"(
        assert(pb.load(schema))  -- A file loaded twice is taken as it is.
        pb.clear("test.game.Player")
        assert(pb.type("test.game.Player") == nil)
        fails(function() pb.encode("test.game.Player", {}) end, "unknown message type")
        same(pb.encode("test.game.Node", {value = 1}), "\x10\x01")
        for name in pb.types() do assert(name ~= ".test.game.Player", name) end
        assert(pb.load(schema))
        same(pb.decode("test.game.Player", pb.encode("test.game.Player", {level = 2})), {level = 2})

        -- The iterator walks what was loaded when it started.
        local count = 0
        for name in pb.types() do
            pb.clear()
            count = count + 1
        end
        assert(count > 5, count)
        assert(pb.type("test.game.Node") == nil and pb.types()() == nil)
        assert(pb.load(schema))
        same({pb.type("test.game.Node")}, {".test.game.Node", "Node", "message"})

        -- Lua code run in the middle of a call may clear the schema; the call finishes with what it started with.
        local P = "test.game.Player"
        local clearing = setmetatable({level = 3}, {__index = function(_, key)
            if key == "gold" then pb.clear() end
        end})
        same(pb.encode(P, clearing), "\x30\x03")
        assert(pb.type(P) == nil and pb.load(schema))
        local bytes = pb.encode(P, {name = "a", level = 2, main = {id = 1}, marks = {1}})
        local target = setmetatable({}, {__newindex = function(t, key, value)
            pb.clear()
            rawset(t, key, value)
        end})
        same(pb.decode(P, bytes, target), {name = "a", level = 2, main = {id = 1}, marks = {1}})
        assert(pb.type(P) == nil and pb.load(schema))
    )");
}

TEST_F(protobuf, RefusesAConflictingFile) {
    // Same file name, other content.
    const std::string other = Protoc("--descriptor_set_out=/dev/stdout common.proto", "");
    // protoc writes to its standard output, which the command redirects to a file, so the
    // descriptor set comes back as Protoc's return value. It is built without imports and holds
    // common.proto alone.
    SetGlobal("other", other);
    // After the clear, common.proto is loaded by itself and then met again inside the full schema.
    // The identical file must be accepted, so that sets sharing an import can be loaded one after
    // the other.
    Run(R"(
        pb.clear()
        assert(pb.load(other))
        assert(pb.load(schema))
    )");
    std::string altered = _schema;
    const std::size_t at = altered.find("untitled");
    // Without this stop, a missing text would make the replace below throw for a position out of
    // range.
    ASSERT_NE(at, std::string::npos);
    // The new text has the same eight bytes as the old, so the length prefixes around it stay
    // valid. The set still parses and differs only in a default value, so the refusal comes from
    // the conflict and not from broken data.
    altered.replace(at, 8, "renamed!");
    SetGlobal("altered", altered);
    // The schema loaded by the chunk before is still present, and that is what the altered
    // common.proto clashes with. The error has to name the file.
    Run(R"(
        local ok, message = pb.load(altered)
        assert(not ok and message:find("common.proto"), message)
    )");
}

// The module's functions keep their shared state as an upvalue, which the debug library can read
// and replace. A call must therefore check what it finds there and raise a Lua error when the
// state is finalized or is another kind of value.
TEST_F(protobuf, SurvivesTamperingThroughTheDebugLibrary) {
    // The finalizer is run by hand, first on a number, which must leave the module working, and
    // then on the real state. The state object itself lives on until TearDown closes Lua.
    // Replacing the upvalue of pb.encode does not touch pb.decode, since each C function has its
    // own upvalues.
    Run(R"(
        local _, state = debug.getupvalue(pb.decode, 1)
        local finalize = getmetatable(state).__gc
        finalize(5)  -- Not the module's state: nothing happens.
        same(pb.decode("test.game.Node", "\x10\x01"), {value = 1})
        finalize(state)  -- The state is gone; the module says so instead of crashing.
        fails(function() pb.decode("test.game.Node", "") end, "the module is closed")
        debug.setupvalue(pb.encode, 1, "not the state")
        fails(function() pb.encode("test.game.Node", {}) end, "the module is closed")
    )");
}

}  // namespace
