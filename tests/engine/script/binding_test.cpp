/*
 * Checks how C++ classes look to Lua scripts: spelling, conversions, overloads, ownership and
 * error messages. A test puts a Node into the VM's globals, runs a chunk and compares either the
 * returned Value or the Node's C++ members. Where an error is expected, the chunk catches it with
 * pcall and hands the message back as text. Globals last from one Run to the next within a VM, and
 * locals of a chunk do not.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "tests/engine/script/script_fixture.h"
#include "tests/support/log_capture.h"

namespace ScriptTest {
namespace {

using namespace Engine;
using testing::HasSubstr;

// GoogleTest builds a new fixture for each test, so every test starts with a VM and globals of its
// own. The nodes a test holds in local Refs are let go before the VM is, which may leave the VM
// with the last reference to them.
class BindingTest : public ScriptTestBase {
protected:
    LuaVM vm;
};

// Every row of the spelling table, as scripts write it.
TEST_F(BindingTest, ScriptsSpellEveryKindOfMember) {
    // The script renames this node early on, and later lines build on that: Join(",") gives
    // "renamed,renamed" because its count defaults to 2.
    Ref<Node> node = MakeRef<Node>("root");
    vm.globals()->Set(Value("node"), Value(node));
    // The blocks of this script share state, so their order matters. The numbers list, for
    // example, goes from 10, 20 to 10, 25, then to 5, 10, 25 after the insert at 0, and to 5, 10
    // after RemoveAt(2). The position is set from v while v is (4,5,6); neither v.x = 100 nor p.x
    // = 50 reaches it, as structs are copied both ways. The long id is 2^53 + 1, which a double
    // cannot hold exactly, so it travels as text. The second Fire adds nothing to `heard`, because
    // its handler was removed before it.
    const Value result = Run(vm, R"lua(
        -- Class tables at their dotted names, short names where unique, nested types inside their class.
        assert(Client.GameFrameWork.LuaManager == Client.LuaManager)
        assert(Client.GameFrameWork.EventManager.EventHandler.Code() == 42)
        assert(Test.Vector3 and Client.LuaBehaviour)

        -- Constructors, statics, static fields.
        local v = Test.Vector3(1, 2, 3)
        assert(v.x == 1 and v.y == 2 and v.z == 3)
        assert(Client.LuaManager.Greet("you") == "hello you")
        assert(Client.LuaManager.isShowLog == true)
        Client.LuaManager.progress = 7
        assert(Client.LuaManager.progress == 7)
        assert(Client.LuaManager.isInitLua == true and not pcall(function() Client.LuaManager.isInitLua = false end))
        local made = Test.Node("made")
        assert(made.name == "made" and Test.Node().name == "node")

        -- Methods and fields; structs copy, and their methods change the userdata in place.
        v:Set(4, 5, 6)
        assert(v.z == 6 and v.magnitude > 8.7)
        node.position = v
        v.x = 100
        assert(node.position.x == 4)
        local p = node.position
        p.x = 50
        assert(node.position.x == 4)
        assert(tostring(Test.Vector3(1, 2, 3) + Test.Vector3(1, 1, 1)) == "(2, 3, 4)")
        assert((-Test.Vector3(1, 0, 0)).x == -1)
        assert(Test.Vector3(1, 2, 3) == Test.Vector3(1, 2, 3))
        node.name = "renamed"
        assert(node.name == "renamed")
        assert(node:Describe() == "node renamed")      -- an extension, as a method

        -- Overloads: by count, then by kind; defaults; varargs; out parameters after the result.
        assert(node:Count(3) == "int 3")
        assert(node:Count(2.5) == "double 2.500000")
        assert(node:Join(",") == "renamed,renamed")
        assert(node:Join("-", 3) == "renamed-renamed-renamed")
        assert(node:Total(1, 2, 3.5) == 6.5 and node:Total() == 0)
        assert(node:Total(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11) == 66)
        local ok, child, depth = node:TryFind("kid")
        assert(ok == true and child.name == "kid" and depth == 2)
        assert(node:TryFind("") == false)

        -- Enums: distinct values with names; an integer where no integer overload exists.
        assert(Client.AudioType.BGM ~= Client.AudioType.Sound)
        assert(tostring(Client.AudioType.Sound) == "Sound")
        assert(node:Play(Client.AudioType.BGM) == "music")
        assert(node:Play(2) == "sound")
        assert(node:Play("boom") == "clip boom")
        node.audio = Client.AudioType.Sound
        assert(node.audio == Client.AudioType.Sound)
        assert(Client.AudioType.BGM < Client.AudioType.Sound)

        -- 64-bit integers: out as decimal text, in as text or integer.
        node.id = "9007199254740993"
        assert(node.id == "9007199254740993")
        node.id = 5
        assert(node.id == "5")

        -- Bytes: Lua strings; Engine.Bytes where text and bytes overloads collide.
        node.data = "a\0b"
        assert(node.data == "a\0b" and #node.data == 3)
        assert(node:Take("xy") == "text xy")
        assert(node:Take(Engine.Bytes("xyz")) == "bytes 3")

        -- Lists and maps: live, shared, from 0, with #, Count and pairs; a Lua sequence as a copy.
        local numbers = node.numbers
        numbers:Add(10)
        numbers:Add(20)
        assert(#numbers == 2 and numbers.Count == 2 and numbers[0] == 10 and numbers[1] == 20)
        numbers[1] = 25
        assert(node.numbers[1] == 25)
        local seen = {}
        for i, n in pairs(numbers) do seen[#seen + 1] = i .. "=" .. n end
        assert(table.concat(seen, " ") == "0=10 1=25")
        assert(numbers:Contains(25) and numbers:IndexOf(10) == 0)
        numbers:Insert(0, 5)
        numbers:RemoveAt(2)
        assert(numbers[0] == 5 and numbers[1] == 10 and #numbers == 2)
        assert(node:SumList({1, 2, 3}) == 6)
        local sounds = Engine.List(Client.AudioType)
        sounds:Add(2)
        assert(sounds[0] == Client.AudioType.Sound and not pcall(function() sounds:Add("x") end))
        local nodes = Engine.List(Test.Node)
        nodes:Add(node)
        assert(nodes[0] == node and not pcall(function() nodes:Add(Test.Vector3(0, 0, 0)) end))
        local list = Engine.List(Test.Vector3)
        list:Add(Test.Vector3(1, 1, 1))
        assert(list[0].y == 1 and #list == 1)
        local map = node.table
        map.color = "red"
        map[1] = "one"
        map:Add("size", 3)
        assert(map.color == "red" and map[1] == "one" and map.Count == 3 and map:ContainsKey("size"))
        local found, value = map:TryGetValue("size")
        assert(found and value == 3)
        local keys = {}
        for k, v in pairs(map) do keys[#keys + 1] = tostring(k) end
        assert(table.concat(keys, ",") == "color,1,size")
        local h = Engine.Hashtable()
        h.x = 1
        assert(h.x == 1 and Engine.ArrayList().Count == 0)
        local untyped = Engine.List()
        untyped:Add("a")
        untyped:Add(1)
        assert(untyped[1] == 1)
        assert(Engine.Dictionary().Count == 0 and #Engine.Hashtable() == 0)
        local typed = Engine.Dictionary(Engine.String, Engine.Int32)
        typed.k = 2.0
        assert(math.type(typed.k) == "integer" and not pcall(function() typed.j = "x" end))

        -- Callbacks and events.
        local heard = {}
        node.callback = function(text) heard[#heard + 1] = text end
        node:Call("hi")
        local function onClick(n) heard[#heard + 1] = "click " .. n end
        node.onClick:Add(onClick)
        node:Fire(1)
        node.onClick:Remove(onClick)
        node:Fire(2)
        node:Each(2, function(i) heard[#heard + 1] = "each " .. i end)
        assert(table.concat(heard, ",") == "hi,click 1,each 0,each 1")

        -- A type as argument: the class table, whose UnderlyingSystemType is the type.
        assert(Client.LuaBehaviour.UnderlyingSystemType.FullName == "Client.LuaBehaviour")
        local behaviour = node:AddComponent(Client.LuaBehaviour)
        behaviour.label = "lb"
        assert(behaviour:GetType().Name == "LuaBehaviour")

        -- Identity: one Lua value per object; destroyed objects stay non-nil and raise on use.
        local again = node:AddComponent(Test.Component)
        assert(again ~= behaviour)
        made:Destroy()
        assert(made ~= nil)
        assert(not pcall(function() return made.name end))
        return behaviour
    )lua");
    // The script returns the behaviour it added. An ASSERT stops the test here if it is anything
    // else, since the next line reads the value as an object.
    ASSERT_EQ(result.kind(), ValueKind::Object);
    // The behaviour was added before the plain Test.Component, so it is the component at index 0.
    // Comparing addresses shows that Lua handed back the very object and no copy.
    EXPECT_EQ(result.AsObject(), node->components.at(0).get());
    EXPECT_EQ(node->components.at(0)->label, "lb");
    // These C++ members must hold what the script left behind, which proves that it worked on the
    // node itself. The position is still the one assigned before v and p were changed.
    EXPECT_EQ(node->position, (Vector3{4, 5, 6}));
    EXPECT_EQ(node->id, 5);
    EXPECT_EQ(node->numbers->items, (std::vector<std::int32_t>{5, 10}));
    EXPECT_EQ(node->table->Get(Value("color")), Value("red"));
    // The same object is the same Lua value.
    vm.globals()->Set(Value("again"), Value(node));
    // The node now sits under two global names, set by separate calls, and both must still compare
    // equal in Lua.
    EXPECT_EQ(Run(vm, "return node == again"), Value(true));
}

TEST_F(BindingTest, DelegatesFromOneLuaFunctionAreEqual) {
    Ref<Node> node = MakeRef<Node>();
    Ref<Node> other = MakeRef<Node>();
    vm.globals()->Set(Value("a"), Value(node));
    vm.globals()->Set(Value("b"), Value(other));
    // `f` is a local shared by both assignments within this chunk. `c` is a global, because the
    // next Run needs it and would not see a local.
    Run(vm, "local f = function() end; a.callback = f; b.callback = f; c = function() end");
    // Each assignment makes its own delegate on a different node, so equality has to come from the
    // Lua function behind them.
    EXPECT_EQ(node->callback, other->callback);
    Run(vm, "b.callback = c");
    EXPECT_FALSE(node->callback == other->callback);
}

// Clear errors for what scripts get wrong; none of them may crash.
TEST_F(BindingTest, MistakesGiveClearErrors) {
    Ref<Node> node = MakeRef<Node>("n");
    vm.globals()->Set(Value("node"), Value(node));
    // Each row pairs a snippet with a part of its message, so a message may hold more than is
    // listed. All rows share one node, and the last one releases that node's userdata: a row added
    // after it that uses `node` would only see "bad self".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"node:Join(1)", "bad argument #1 to 'Join' (String expected, got number)"},
        {"node:Join()", "wrong number of arguments to 'Join' (0 given); expected Join(String, Int32 = default)"},
        {"node:Count('x')", "no overload of Count for the arguments (text); candidates: Count(Int32), Count(Double)"},
        {"node.name = 5", "cannot set Test.Node.name: text expected, got int32"},
        {"node.nothing = 1", "Test.Node has no field or property named 'nothing'"},
        {"return node.numbers[3]", "index 3 is out of range for a list of 0"},
        {"node.Join(5, 'x')", "calling 'Join' on bad self (Test.Node expected, got number)"},
        {"Test.Vector3.Set(node, 1, 2, 3)", "calling 'Set' on bad self (Test.Vector3 expected, got Test.Node)"},
        {"local d = Test.Node(); d:Destroy(); d:Join(',')", "the Test.Node has been destroyed but is still being used"},
        {"local d = Test.Node(); d:Destroy(); d.name = 'x'", "the Test.Node has been destroyed"},
        {"node:AddComponent({})", "bad argument #1 to 'AddComponent' (Type expected, got table)"},
        {"node:AddComponent(Test.Node)", "Test.Node is not a component"},
        {"node:Play(coroutine.create(print))", "a Lua thread cannot be passed to the engine"},
        {"node:Take(io.stdout)", "a Lua userdata cannot be passed to the engine"},
        {"Client.LuaManager.progress = 'x'", "cannot set Client.GameFrameWork.LuaManager.progress"},
        {"Engine.Bytes(5)", "bad argument #1 to 'Engine.Bytes' (string expected, got number)"},
        // Methods of numbers only read their arguments ahead; a numeric string is still no number.
        {"Test.Vector3(0, 0, 0):Set(1, 2, '3')", "bad argument #3 to 'Set' (Single expected, got string)"},
        {"return node:SumList(nil)", "the reference is not set to an object"},  // C++ that takes nil as an object
        {"getmetatable(node).__gc(node); return node.name", "bad self"},
    };
    for (const auto& [code, expected] : cases) {
        // If the snippet does not fail, `ok or e` returns true and not a text, and the ASSERT on
        // the kind below reports it. The wrapping function also lets a snippet contain a return of
        // its own.
        const Value message = Run(vm, "local ok, e = pcall(function() " + code + " end); return ok or e");
        ASSERT_EQ(message.kind(), ValueKind::Text) << code;
        EXPECT_THAT(message.AsText(), HasSubstr(expected)) << code;
    }
}

// A static of plain numbers is called straight from the Lua stack; whatever it does not take exactly goes the
// general way, so results, conversions and messages are those of any other call.
TEST_F(BindingTest, StaticsOfPlainNumbersCallAsAnyOther) {
    // Kept as a global so that the short snippets below can call it by one name in later runs.
    Run(vm, "Scale = Client.GameFrameWork.EventManager.EventHandler.Scale");
    // The function multiplies its first two arguments and negates the product when the third is
    // true, so (2, 3, true) gives -6. The result is a float even for two integers, which the
    // math.type row checks.
    const std::vector<std::pair<std::string, Value>> results = {
        {"return Scale(1.5, 2, false)", Value(3.0)},
        {"return Scale(2, 3, true)", Value(-6.0)},
        {"return math.type(Scale(2, 3, false))", Value("float")},
        {"return Scale(1.5, 2.0, false)", Value(3.0)},  // A whole float converts to the int32.
    };
    for (const auto& [code, expected] : results) EXPECT_EQ(Run(vm, code), expected) << code;

    // Conversion is strict about kind. The text '1' is no number, 2.5 has a fraction and cannot
    // become an int32, and 0 does not stand for false. In the last row all the arguments fit, so
    // the error comes from the C++ function itself.
    const std::vector<std::pair<std::string, std::string>> errors = {
        {"Scale('1', 2, false)", "bad argument #1 to 'Scale' (Single expected, got string)"},
        {"Scale(1, 2.5, false)", "bad argument #2 to 'Scale'"},
        {"Scale(1, 2, 0)", "bad argument #3 to 'Scale'"},
        {"Scale(1, 2)", "wrong number of arguments to 'Scale' (2 given)"},
        {"Scale(1, -1, false)", "times is negative"},  // A C++ exception is a Lua error.
    };
    for (const auto& [code, expected] : errors) {
        const Value message = Run(vm, "local ok, e = pcall(function() " + code + " end); return ok or e");
        ASSERT_EQ(message.kind(), ValueKind::Text) << code;
        EXPECT_THAT(message.AsText(), HasSubstr(expected)) << code;
    }
}

// Overloads of statics on plain numbers: the overload chosen for a shape of arguments is kept and called straight
// from the Lua stack the next times, with the same results, conversions and messages as the first call.
TEST_F(BindingTest, OverloadsOnPlainNumbersChooseAsAnyOther) {
    // Clip returns the smaller of its two arguments and has an integer and a float overload, so
    // the type of the result tells which one ran.
    Run(vm, "Clip = Client.GameFrameWork.EventManager.EventHandler.Clip");
    // One float argument is enough to select the float overload, as with (2, 5.5), which gives
    // 2.0. In Lua 2^40 is itself a float, and it lies far above the int32 limit of 2147483647, so
    // the integer overload cannot take it.
    const std::vector<std::pair<std::string, Value>> results = {
        {"return Clip(7, 5)", Value(5)},
        {"return math.type(Clip(7, 5))", Value("integer")},
        {"return Clip(7.5, 5.5)", Value(5.5)},
        {"return math.type(Clip(7.0, 5.5))", Value("float")},
        {"return Clip(2, 5.5)", Value(2.0)},
        {"return Clip(2^40, 1)", Value(1.0)},  // Beyond int32: the float overload.
        {"return Clip(-3, 0)", Value(-3)},
    };
    // In (7.0, 5) the first argument leans to the float overload and the second to the integer
    // one, so neither wins. In (2, 5.5) above, the fraction rules the integer overload out and the
    // call is clear. A negative second argument is refused by the function, not by the choice of
    // overload.
    const std::vector<std::pair<std::string, std::string>> errors = {
        {"Clip(1, -1)", "most is negative"},     {"Clip(7.0, 5)", "ambiguous call of Clip"},
        {"Clip('1', 2)", "no overload of Clip"}, {"Clip(1, nil)", "no overload of Clip"},
        {"Clip(1)", "no overload of Clip"},      {"Clip(1, 2, 3)", "no overload of Clip"},
    };
    // The overload a member called last is kept for every VM: a second one calling in turn with other kinds gets
    // its own results.
    LuaVM other;
    Run(other, "Clip = Client.GameFrameWork.EventManager.EventHandler.Clip");
    // The first round makes the choices and the later ones meet a choice that was already kept, so
    // a wrong reuse would show up as a failure in call 1 or 2.
    for (int round = 0; round < 3; ++round) {
        for (const auto& [code, expected] : results) {
            EXPECT_EQ(Run(vm, code), expected) << code << ", call " << round;
            // This call from the second VM switches the kept overload to the float one after every
            // row. The next row, often with integers, must not be led astray by it.
            EXPECT_EQ(Run(other, "return Clip(7.5, 5.5)"), Value(5.5)) << "after " << code;
        }
        for (const auto& [code, expected] : errors) {
            const Value message = Run(vm, "local ok, e = pcall(function() " + code + " end); return ok or e");
            ASSERT_EQ(message.kind(), ValueKind::Text) << code;
            EXPECT_THAT(message.AsText(), HasSubstr(expected)) << code << ", call " << round;
            // Here the second VM uses the integer overload, so that the error rows too run right
            // after a successful call of another shape.
            EXPECT_EQ(Run(other, "return Clip(7, 5)"), Value(5)) << "after " << code;
        }
    }
}

TEST_F(BindingTest, ListMembersAreLiveViewsOfTheMember) {
    Ref<Node> node = MakeRef<Node>("n");
    // One element from C++ comes first, so the script's Add(2) has to extend the member's own list
    // and not start a new one.
    node->scores = {1};
    vm.globals()->Set(Value("node"), Value(node));
    Run(vm, R"lua(
        assert(node.scores == node.scores and rawequal(node.scores, node.scores))
        node.scores:Add(2)
        node.points:Add(Test.Vector3(1, 2, 3))
        node.tagList:Add("a")
        node.tagList:Insert(0, "b")
        assert(#node.scores == 2 and node.scores[1] == 2 and node.points[0].y == 2)
        -- Whole-list assignment still works, from a table or from another list (itself included).
        node.points = {Test.Vector3(4, 5, 6), Test.Vector3(7, 8, 9)}
        node.scores = node.scores
        node.scores[0] = 10
    )lua");
    // The list went from {1} to {1, 2}. Assigning it to itself had to keep both elements, and
    // writing index 0 afterwards gave {10, 2}. Clearing the target before copying would have lost
    // everything.
    EXPECT_EQ(node->scores, (std::vector<std::int32_t>{10, 2}));
    // Assigning the table replaced the point added before it, so there are two points and not
    // three. The ASSERT guards the index on the next line.
    ASSERT_EQ(node->points.size(), 2u);
    EXPECT_EQ(node->points[1].z, 9);
    // Scripts call this member `tagList`. "b" comes first because it was inserted at index 0.
    EXPECT_EQ(node->tags, (std::vector<std::string>{"b", "a"}));

    // A view keeps its owner: the list outlives the script's last reference to the object.
    const Value kept = Run(vm, "local list = node.scores; node = nil; collectgarbage(); return list");
    // Together with the reset of `node` and the collection below, this removes the other
    // references to the node, so that `kept` alone has to keep it alive.
    vm.globals()->Set(Value("node"), Value());
    node = nullptr;
    Run(vm, "collectgarbage()");
    // The view is handled through the list interface from here on. The cast gives null if the
    // returned object is no list.
    auto* list = dynamic_cast<IList*>(kept.AsObject());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 2);
    // Reading the 10 written earlier shows that the list still looks at the member's storage and
    // that the storage is still there.
    EXPECT_EQ(list->Get(0), Value(10));
}

TEST_F(BindingTest, AMissingTextReachesTheMemberAsEmpty) {
    Ref<Node> node = MakeRef<Node>("n");
    vm.globals()->Set(Value("node"), Value(node));
    // Echo receives a nil as an empty text, while Maybe can tell the two apart and answers "none"
    // for nil only. In Pick a nil would fit both the text and the object overload, and the object
    // one is taken.
    const Value result = Run(vm, R"lua(
        assert(node:Echo(nil) == "[]")
        assert(node:Maybe(nil) == "none" and node:Maybe("") == "text ")
        -- nil ranks below every other fit: the object overload wins, a text still reaches the text one.
        assert(node:Pick(nil) == "no node" and node:Pick("x") == "text x" and node:Pick(node) == "node n")
        assert(node:Join(nil) == node:Join(""))
        node.name = nil
        return node.name
    )lua");
    // Assigning nil to the name is no error, and it reads back as a text value, not as nil.
    EXPECT_EQ(result, Value(""));
}

TEST_F(BindingTest, ObjectsOffTheHeapReachScriptsAsCopies) {
    Ref<Node> node = MakeRef<Node>("n");
    // A value that differs from those used in the script, so that a write through the copy would
    // be noticed at the end.
    node->record.code = 7;
    vm.globals()->Set(Value("node"), Value(node));
    // The callback stores a record that lived on the C++ stack and is gone once SendRecord
    // returns, so `seen` can be read afterwards only because it is a copy. The result packs both
    // values into one number: 42 * 100 + 8 = 4208. LastSealed shows the other outcome, an error
    // for an object that cannot be handed over in this way.
    const Value result = Run(vm, R"lua(
        local seen
        node.onRecord = function(record) seen = record end
        node:SendRecord(42)          -- a record on the C++ stack
        local copy = node:LastRecord()
        copy.code = 8                -- a copy: the member keeps its value
        local ok, e = pcall(node.LastSealed, node)
        assert(not ok and e:find("lives on the stack or inside another object"), e)
        collectgarbage()
        return seen.code * 100 + copy.code
    )lua");
    EXPECT_EQ(result, Value(4208));
    EXPECT_EQ(node->record.code, 7);

    // Counting an object made off the heap never frees it.
    Record local;
    { Ref<Record> counted(&local); }
    // The inner braces above let the only Ref go while the record is still in scope, so its count
    // has already fallen back by the time of this check.
    EXPECT_FALSE(local.onHeap());
    EXPECT_TRUE(MakeRef<Record>()->onHeap());
    // A plain `new` is recognised as well, so being on the heap does not depend on MakeRef.
    EXPECT_TRUE(Ref<Record>(new Record())->onHeap());
}

TEST_F(BindingTest, ReleasedUserdataCannotBeRevived) {
    Ref<Node> node = MakeRef<Node>("n");
    vm.globals()->Set(Value("node"), Value(node));
    // The script calls the finalizer by hand while the global still holds the userdata. Using it
    // afterwards must raise an error and not reach the node.
    const Value message = Run(vm, R"lua(
        getmetatable(node).__gc(node)
        local ok, e = pcall(function() return node:Join(",") end)
        return e
    )lua");
    EXPECT_THAT(message.AsText(), HasSubstr("bad self"));
    // Only the C++ Ref is left, so the finalizer gave up the userdata's reference exactly once. A
    // second release would have taken the count to zero.
    EXPECT_EQ(node->refCount(), 1);
}

TEST_F(BindingTest, ForgedStructUserdataIsNoStruct) {
    Ref<Node> node = MakeRef<Node>("n");
    vm.globals()->Set(Value("node"), Value(node));
    // A vector's userdata is the bare struct, its type kept beside it; the debug library can change what is beside
    // it, but never into a struct of another size or an object.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"local v = Test.Vector3(1, 2, 3); debug.setuservalue(v, nil); return v.x", "bad self"},
        {"local v = Test.Vector3(1, 2, 3); debug.setuservalue(v, (select(2, debug.getupvalue(node.Join, 1)))); return "
         "v.x",
         "bad self"},
        {"local f = io.tmpfile(); debug.setuservalue(f, debug.getuservalue(Test.Vector3(1, 2, 3)));"
         "debug.setmetatable(f, getmetatable(Test.Vector3(1, 2, 3))); return f.x",
         "bad self"},
        {"local v = Test.Vector3(1, 2, 3); debug.setuservalue(v, nil); return Test.Vector3(1, 2, 3) + v",
         "a Lua userdata cannot be passed to the engine"},
    };
    // The rows try a vector without its user value, a vector given an upvalue of a bound method,
    // and a file handle dressed with a vector's user value and metatable. All three are refused as
    // self. In the last row the altered vector is an operand on the right, so it is checked as an
    // argument and the message differs.
    for (const auto& [code, expected] : cases) {
        const Value message = Run(vm, "local ok, e = pcall(function() " + code + " end); return ok or e");
        ASSERT_EQ(message.kind(), ValueKind::Text) << code;
        EXPECT_THAT(message.AsText(), HasSubstr(expected)) << code;
    }
    // An object given a vector's user value stays the object.
    const Value joined = Run(vm, R"lua(
        debug.setuservalue(node, debug.getuservalue(Test.Vector3(1, 2, 3)))
        return node:Join(",", 2)
    )lua");
    // Join repeats the node's name as often as its second argument says, so "n,n" shows that the
    // userdata is still taken for the Node.
    EXPECT_EQ(joined, Value("n,n"));
}

}  // namespace
}  // namespace ScriptTest
