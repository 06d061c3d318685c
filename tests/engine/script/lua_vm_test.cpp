/*
 * Exercises LuaVM from C++: running chunks, tables, module loading, several VMs at once, closing,
 * and errors that cross the language border. Most tests build a VM on the stack, run Lua source
 * through it and compare the Values that come back, while failures are turned into text by
 * ErrorOf. The types that scripts see under Test are registered by the base fixture before the
 * first test of the suite. Static members of Host carry state between a test and the C++ functions
 * its script calls, so a test sets them before running the script.
 */
#include <gmock/gmock.h>

#include <lua.hpp>

#include "engine/base/error.h"
#include "tests/engine/script/script_fixture.h"

namespace ScriptTest {
namespace {

using namespace Engine;
using testing::HasSubstr;

class LuaVMTest : public ScriptTestBase {};

// Only Error is caught, so an exception of another type escapes and fails the test. When nothing
// is thrown the fixed text "no error" comes back, which makes a missing throw show up as a
// readable mismatch.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(LuaVMTest, ChunksRunWithEnvironmentAndLength) {
    LuaVM vm;
    Ref<LuaTable> scope = vm.NewTableWithSetMeta(*vm.globals());
    // The first statement, "x = 40 + 2;", is exactly 11 characters long, the length passed to the
    // first run. Editing that statement means changing the number too.
    const std::string source = "x = 40 + 2; return x, math.floor(2.5), 'tail'";
    // A length stops the chunk early: only the first statement and nothing else runs.
    EXPECT_TRUE(vm.Run(AsBytes(source), "first", scope.get(), 11).empty());
    EXPECT_EQ(scope->Get(Value("x")), Value(42));
    EXPECT_TRUE(vm.globals()->Get(Value("x")).IsNone());  // assignments stay in the scope table
    // `math` is not stored in the scope table; it is found because the table falls back to the
    // globals. math.floor(2.5) gives the 2.
    EXPECT_EQ(vm.Run(AsBytes(source), "all", scope.get()), (std::vector<Value>{Value(42), Value(2), Value("tail")}));

    EXPECT_THAT(ErrorOf([&] { vm.DoString("return +", "broken"); }), HasSubstr("[string \"broken\"]:1:"));
    EXPECT_THAT(ErrorOf([&] { vm.Run(AsBytes(source), "long", nullptr, 1000); }), HasSubstr("shorter than 1000"));
    EXPECT_THAT(ErrorOf([&] { vm.DoString("error('bad thing')"); }), HasSubstr("bad thing"));
    // The chunk returns the handler function, whose result replaces the error text. Level 0 in the
    // error call below keeps Lua from adding a source position, so the whole message can be
    // compared exactly.
    vm.SetMessageHandler("return function(e) return 'handled: ' .. tostring(e) end");
    EXPECT_EQ(ErrorOf([&] { vm.DoString("error('bad thing', 0)"); }), "handled: bad thing");
}

TEST_F(LuaVMTest, TablesAndClassTables) {
    LuaVM vm;
    Ref<LuaTable> base = vm.NewTable();
    base->Set(Value("a"), Value(1));
    Ref<LuaTable> derived = vm.NewTableWithSetMeta(*base);
    derived->Set(Value("b"), Value(2));
    vm.globals()->Set(Value("derived"), Value(Ref<ScriptReference>(derived.get())));
    // `a` comes from base through the metatable and `b` from derived itself: 1 + 2 = 3. The next
    // check shows that the write of `b` did not pass through to base.
    EXPECT_EQ(Run(vm, "return derived.a + derived.b"), Value(3));
    EXPECT_TRUE(base->Get(Value("b")).IsNone());

    const Value cls = Run(vm, R"lua(
        local Base = {}
        function Base.new() return {kind = "made"} end
        return setmetatable({}, {__index = Base})   -- new() is found through the metatable
    )lua");
    // NewClassTable hands back what the class's new() returned, hence the `kind` check. The cast
    // is unchecked and relies on the chunk returning a table.
    Ref<LuaTable> made = vm.NewClassTable(*static_cast<LuaTable*>(cls.AsScript()));
    EXPECT_EQ(made->Get(Value("kind")), Value("made"));

    Ref<LuaTable> list = static_cast<LuaTable*>(Run(vm, "return {10, 20, k = 'v'}").AsScript());
    // Length covers just the sequence 10, 20, while ForEach also visits the key `k`, giving 3
    // pairs.
    EXPECT_EQ(list->Length(), 2);
    int pairs = 0;
    list->ForEach([&](const Value&, const Value&) { ++pairs; });
    EXPECT_EQ(pairs, 3);
}

TEST_F(LuaVMTest, LoadersAndBuiltinModules) {
    LuaVM vm;
    std::vector<std::string> asked;
    // The loader has three outcomes: bytes are run as the module's chunk, a thrown Error reaches
    // the caller of require with its message, and nullopt means the module is unknown here. Inside
    // the chunk, `...` is the module name.
    vm.AddLoader([&](std::string_view name) -> std::optional<Bytes> {
        asked.emplace_back(name);
        if (name == "Logic.Main") return ToBytes("return {answer = 42, name = ...}");
        if (name == "Logic.Broken") throw Error("LuaLoader Error Can't Find Lua,luaRequireName: {}", name);
        return std::nullopt;
    });
    EXPECT_EQ(Run(vm, "return require('Logic.Main').answer"), Value(42));
    EXPECT_EQ(Run(vm, "return require('Logic.Main').name"), Value("Logic.Main"));
    EXPECT_THAT(ErrorOf([&] { vm.DoString("require('Logic.Broken')"); }),
                HasSubstr("LuaLoader Error Can't Find Lua,luaRequireName: Logic.Broken"));
    EXPECT_THAT(ErrorOf([&] { vm.DoString("require('Logic.Missing')"); }),
                HasSubstr("module 'Logic.Missing' not found"));

    EXPECT_EQ(Run(vm, "return require('cjson').encode({a = 1})"), Value("{\"a\":1}"));
    EXPECT_EQ(Run(vm, "return type(require('socket').gettime())"), Value("number"));
    EXPECT_EQ(Run(vm, "return type(require('socket.core').tcp)"), Value("function"));
    EXPECT_EQ(Run(vm, "return type(require('pb').encode)"), Value("function"));
    // The opener leaves one value on the Lua stack and returns 1, the number of results; that
    // value is what require yields.
    vm.AddBuiltinModule("answer", [](lua_State* L) {
        lua_pushinteger(L, 7);
        return 1;
    });
    EXPECT_EQ(Run(vm, "return require('answer')"), Value(7));
    // Every name the loader was asked for is in `asked`, so these checks prove that cjson and pb
    // were resolved without consulting it.
    for (const std::string& name : asked) {
        EXPECT_NE(name, "cjson");
        EXPECT_NE(name, "pb");
    }
}

TEST_F(LuaVMTest, TwoVMsAtOnceKeepTheirOwnValues) {
    LuaVM first, second;
    Ref<Node> shared = MakeRef<Node>("shared");
    first.globals()->Set(Value("n"), Value(shared));
    second.globals()->Set(Value("n"), Value(shared));
    // `n` is one C++ object seen by both VMs, so the new name shows in the second. `x` is a global
    // of the first VM and stays there.
    Run(first, "n.name = 'from first'; x = 1");
    EXPECT_EQ(Run(second, "return n.name"), Value("from first"));
    EXPECT_TRUE(Run(second, "return x").IsNone());
    Ref<LuaTable> table = first.NewTable();
    EXPECT_THAT(ErrorOf([&] { second.globals()->Set(Value("t"), Value(Ref<ScriptReference>(table.get()))); }),
                HasSubstr("another VM"));
    first.Close();
    EXPECT_EQ(Run(second, "return n.name"), Value("from first"));
    // Closing the first VM released its reference, leaving two of the three holders.
    EXPECT_EQ(shared->refCount(), 2);  // ours and the second VM's
}

TEST_F(LuaVMTest, ReferencesBecomeInertWhenTheirVMCloses) {
    std::vector<std::string> warnings;
    const int hook = Console::AddHook([&](std::string_view message, std::string_view, LogType type) {
        if (type == LogType::Warning) warnings.emplace_back(message);
    });
    // These are declared outside the block so that they outlive the VM and can be used after it is
    // gone.
    Ref<LuaTable> table;
    Value function;
    Delegate<int(int)> delegate;
    Event<void(std::int32_t)> event;
    int cppCalls = 0;
    {
        LuaVM vm;
        table = vm.NewTable();
        function = Run(vm, "return function(n) return n + 1 end");
        delegate = Convert<Delegate<int(int)>>::From(function);
        event.Add(Convert<Delegate<void(std::int32_t)>>::From(function));
        event.Add([&](std::int32_t) { ++cppCalls; });
        EXPECT_TRUE(table->alive());
        EXPECT_EQ(delegate(1), 2);
    }
    EXPECT_FALSE(table->alive());
    // A value of a closed VM reads as none; table operations and calls do nothing.
    EXPECT_TRUE(function.IsNone());
    EXPECT_EQ(function.kind(), ValueKind::None);
    ASSERT_NE(function.AsScript(), nullptr);  // The inert reference itself, for callers that skip the kind check.
    EXPECT_TRUE(function.Script().Call({}).empty());
    EXPECT_TRUE(table->Get(Value("a")).IsNone());
    table->Set(Value("a"), Value(1));
    EXPECT_EQ(table->Length(), 0);
    // A delegate tests false and calls as a no-op; an event drops the handler and still calls the others.
    EXPECT_FALSE(delegate);
    EXPECT_EQ(delegate(1), 0);
    EXPECT_FALSE(Convert<Delegate<int(int)>>::From(function));
    // Both handlers were added while the VM lived. This call skips and removes the Lua one and
    // runs the C++ one, so cppCalls becomes 1 and one handler remains.
    event.Invoke(3);
    EXPECT_EQ(cppCalls, 1);
    EXPECT_EQ(event.count(), 1u);
    // Converting the dead function gives an empty delegate, and adding that leaves the count
    // unchanged.
    event.Add(Convert<Delegate<void(std::int32_t)>>::From(function));
    EXPECT_EQ(event.count(), 1u);
    // Another VM sees nil where the value is pushed.
    LuaVM other;
    other.globals()->Set(Value("kept"), Value(Ref<ScriptReference>(table.get())));
    EXPECT_EQ(Run(other, "return kept == nil"), Value(true));
    // One warning for each reference, however often it was met.
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings, testing::Each(HasSubstr("closed VM")));
    Console::RemoveHook(hook);
}

TEST_F(LuaVMTest, CloseFromInsideACallWaitsForItToReturn) {
    Ref<ScriptReference> kept;
    {
        LuaVM vm;
        // Host::CloseVM, called by the script, closes the VM through this pointer.
        Host::vm = &vm;
        kept = Run(vm, "return {}").AsScript();
        const std::vector<Value> results = vm.DoString(R"lua(
            Test.Host.CloseVM()
            local still = Test.Node("alive")    -- the VM still works until the outer call returns
            return still.name
        )lua");
        EXPECT_EQ(results, std::vector<Value>{Value("alive")});
        EXPECT_TRUE(vm.closed());
        EXPECT_FALSE(kept->alive());
        // Running code on a closed VM throws, unlike operations on its leftover references, which
        // do nothing.
        EXPECT_THAT(ErrorOf([&] { vm.DoString("return 1"); }), HasSubstr("closed"));
        // The pointer is static and would otherwise dangle once `vm` is destroyed at the end of
        // the block.
        Host::vm = nullptr;
    }
}

TEST_F(LuaVMTest, ErrorsCrossLuaAndCppInACoroutineWithTheirMessage) {
    LuaVM vm;
    // The counter is static, so it is reset to make the final count belong to this test alone.
    Host::guardsDestroyed = 0;
    const Value result = Run(vm, R"lua(
        local co = coroutine.wrap(function()
            -- Lua raises inside a C++ call made from Lua...
            local ok, e = pcall(Test.Host.CallBack, function() error("inner boom") end, 1)
            assert(not ok and e:find("inner boom"), e)
            -- ...and C++ raises inside Lua called from C++, two levels deep.
            local ok2, e2 = pcall(Test.Host.CallBack, function(n)
                return Test.Host.CallBack(function() Test.Host.Raise("deep " .. n) end, n)
            end, 5)
            assert(not ok2 and e2:find("deep 5"), e2)
            coroutine.yield(Test.Host.CallBack(function(n) return n * 2 end, 21))
            return "done"
        end)
        return co() .. "," .. co()
    )lua");
    // CallBack has already returned 21 * 2 = 42 when the coroutine yields it; the second co()
    // resumes after the yield and gets "done".
    EXPECT_EQ(result, Value("42,done"));
    // CallBack is entered four times: once for "inner boom", twice for the nested "deep 5" and
    // once for the doubling. A count of 4 shows that destructors ran in the calls left by an error
    // as well.
    EXPECT_EQ(Host::guardsDestroyed, 4);
}

}  // namespace
}  // namespace ScriptTest
