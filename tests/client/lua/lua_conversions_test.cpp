/*
 * Converts data between JSON nodes, Hashtables, C++ objects and Lua tables against a live Lua VM.
 * The conversions aren't given a VM: they make tables and arrays through the functions in
 * LuaTableFactory::current(), which SetUp binds to the fixture's VM and TearDown clears. Call runs
 * a Lua function on converted values, so a test can see them as a script would and pass the result
 * back. Cyclic data must raise an error, while missing input gives an empty Value.
 */
#include <gtest/gtest.h>

#include "client/lua/convert/lua_same_property_object_util.h"
#include "client/lua/convert/lua_table_factory.h"
#include "client/lua/convert/same_property_object_util.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/client/test_types.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

using Engine::MakeRef;
using Engine::Value;

// The scripts' array object, as the tests' stand-in for the one the game's scripts define.
constexpr const char* arrayClass = R"(
    ArrayObject = {}
    ArrayObject.__index = ArrayObject
    function ArrayObject.new() return setmetatable({}, ArrayObject) end
    function ArrayObject:SetContent(content) self.content = content end
    function ArrayObject:Get(i) return self.content[i + 1] end
    function ArrayObject:Count() return #self.content end
    return ArrayObject
)";

class LuaConversions : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    void SetUp() override {
        // The chunk returns the class table itself, which is kept so that createArray can give
        // each new array that class.
        const auto cls = vm.DoString(arrayClass);
        arrayType = Engine::Ref<Engine::LuaTable>(static_cast<Engine::LuaTable*>(cls.at(0).AsScript()));
        LuaTableFactory::current().createTable = [this] { return Engine::Ref<Engine::ScriptReference>(vm.NewTable()); };
        // As the Lua host does: a new array object, filled through its method.
        const auto fill = vm.DoString("return function(array, content) array:SetContent(content) end").at(0);
        // fill is compiled once and captured by value, so the Lua function stays referenced as
        // long as the factory holds this callback.
        LuaTableFactory::current().createArray = [this, fill](const Engine::Ref<Engine::ScriptReference>& content) {
            // The list becomes a field of the new object, not the object itself, so scripts read
            // it through Get and Count. Get counts from 0 and adds 1 for Lua: Get(0) returns
            // content[1].
            Engine::Ref<Engine::LuaTable> array = vm.NewClassTable(*arrayType);
            const Value args[] = {Value(Engine::Ref<Engine::ScriptReference>(array)), Value(content)};
            fill.AsScript()->Call(args);
            return Value(Engine::Ref<Engine::ScriptReference>(array));
        };
    }
    // The factory outlives the fixture and its functions capture this, so leaving them in place
    // would let a later conversion reach a destroyed VM.
    void TearDown() override { LuaTableFactory::current() = {}; }

    // The source must return a function, which is then called with args. Only its first result is
    // kept, and a function that returns nothing gives an empty Value.
    Value Call(std::string_view source, std::span<const Value> args = {}) {
        const auto function = vm.DoString(source).at(0);
        const auto results = function.AsScript()->Call(args);
        return results.empty() ? Value() : results.front();
    }

    // Members are destroyed in reverse order, so the VM must be declared before arrayType, whose
    // reference has to be released while the VM still exists.
    Engine::LuaVM vm;
    Engine::Ref<Engine::LuaTable> arrayType;
};

TEST_F(LuaConversions, JsonReachesLuaWithoutRoundingAndComesBack) {
    const auto json = JSONNode::Parse(
        R"({"a":1,"b":2147483648,"c":1.5,"d":"x","e":true,"f":null,"g":1234567890123456789,"list":[1,null,{"k":3}]})");
    const Value direct = LuaSamePropertyObjectUtil::CopyJsonToLuaTable(json.get());
    const Value seen = Call(R"(return function(t)
        return table.concat({math.type(t.a), t.b, t.c, t.d, tostring(t.e), tostring(t.f), t.g,
                             t.list:Get(0), tostring(t.list:Get(1)), t.list:Get(2).k}, "|") end)",
                            std::vector<Value>{direct});
    // The null inside the list keeps its place: Get(1) is nil and Get(2) still finds the table
    // with k. The nineteen digits of g arrive complete, which a Lua float couldn't manage.
    EXPECT_EQ(seen.AsText(), "integer|2147483648|1.5|x|true|nil|1234567890123456789|1|nil|3");

    // JSON to a Hashtable, to Lua, changed there, and back to a Hashtable and JSON.
    auto table = MakeRef<Engine::Hashtable>();
    SamePropertyObjectUtil::CopyJsonToHashtable(json.get(), table.get(), false);
    const Value lua = LuaSamePropertyObjectUtil::CopyHashtableToLuaTable(table.get());
    const Value changed = Call(R"(return function(t)
        assert(t.g == "1234567890123456789") -- 64-bit integers reach Lua as text
        return { name = t.d, count = 3, half = 2.5, whole = 4.0, nested = { k = t.list:Get(2).k }, [1] = "first" }
        end)",
                               std::vector<Value>{lua});
    const Value back = LuaSamePropertyObjectUtil::CopyLuaTableToObj(changed);
    auto* result = dynamic_cast<Engine::Hashtable*>(back.AsObject());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Get(Value("name")), Value("x"));
    EXPECT_EQ(result->Get(Value("count")), Value(3));
    EXPECT_EQ(result->Get(Value("half")), Value(2.5));
    EXPECT_EQ(result->Get(Value("whole")), Value(std::int64_t{4}));  // A whole double becomes a 64-bit integer.
    EXPECT_EQ(result->Get(Value(1)), Value("first"));
    auto* nested = dynamic_cast<Engine::Hashtable*>(result->Get(Value("nested")).AsObject());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Get(Value("k")), Value(3));
    // The number key has been checked by now, and it is taken out before the table is written as
    // JSON, where member names are text.
    result->Remove(Value(1));
    // Lua hands the pairs over in its own order; each member is written in its compact form.
    const std::string text = SamePropertyObjectUtil::HashtableToJson(result)->ToString();
    for (const char* member : {R"("name":"x")", R"("count":3)", R"("half":2.5)", R"("whole":4)", R"("nested":{"k":3})"})
        EXPECT_NE(text.find(member), std::string::npos) << text;
}

TEST_F(LuaConversions, CyclesAndMissingValuesAreHandled) {
    // The table contains itself, so a copy that didn't watch for cycles would recurse without end.
    const Value cyclic = Call("return function() local t = {} t.self = t return t end");
    EXPECT_THROW(LuaSamePropertyObjectUtil::CopyLuaTableToObj(cyclic), Engine::Error);

    auto table = MakeRef<Engine::Hashtable>();
    table->Set(Value("me"), Value(table));
    EXPECT_THROW(LuaSamePropertyObjectUtil::CopyHashtableToLuaTable(table.get()), Engine::Error);
    table->Remove(Value("me"));  // Counted references in a ring would never be freed.

    LogCapture log;
    EXPECT_TRUE(LuaSamePropertyObjectUtil::CopyObjToLuaTable(Value()).IsNone());
    EXPECT_TRUE(LuaSamePropertyObjectUtil::CopyJsonToLuaTable(nullptr).IsNone());
    // Each of the two calls above has to log once as well as return an empty Value.
    EXPECT_EQ(log.Count("没有实例化"), 2u);
    EXPECT_TRUE(LuaSamePropertyObjectUtil::CopyLuaTableToObj(Value()).IsNone());

    // The fixture's VM is still alive here. What is gone are the functions that make tables, and
    // the conversion answers that with an empty Value.
    LuaTableFactory::current() = {};  // No VM host: nothing is made.
    EXPECT_TRUE(LuaSamePropertyObjectUtil::CopyHashtableToLuaTable(MakeRef<Engine::Hashtable>().get()).IsNone());
}

TEST_F(LuaConversions, ScriptsFillObjectsAndConvertThem) {
    // The Hashtable gives level as the text "8" and rank as a number, and both must land in the
    // object as numbers. Call drops the second result, so copy is made only to show that
    // converting a filled object raises no error.
    const Value hero = Call(R"(return function()
        local hero = Test.Hero()
        local data = Engine.Hashtable()
        data:Add("name", "Cy")
        data:Add("level", "8")
        data:Add("rank", 4)
        Client.SamePropertyObjectUtil.CopyHashtableToLO(data, hero)
        local copy = Client.LuaSamePropertyObjectUtil.CopyObjToLuaTable(hero)
        return hero, copy
    end)");
    auto* filled = dynamic_cast<ClientTest::Hero*>(hero.AsObject());
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->name, "Cy");
    EXPECT_EQ(filled->level, 8);
    EXPECT_EQ(filled->rank(), 4);

    // The id is set as text and must come back with all eighteen digits, more than a Lua float
    // holds exactly. The empty tags list arrives as an array object with a count of 0, not as nil.
    // GetDataLua has to give a table whose fields can be read directly, as copy.k does.
    const Value asTable = Call(R"(return function()
        local hero = Test.Hero()
        hero.id = "123456789012345678"
        local t = Client.LuaSamePropertyObjectUtil.CopyObjToLuaTable(hero)
        local stored = Engine.Hashtable()
        stored:Add("k", "v")
        local copy = Client.LocalData.instance():GetDataLua(stored)
        return t.name .. "|" .. t.id .. "|" .. t.tags:Count() .. "|" .. copy.k
    end)");
    EXPECT_EQ(asTable.AsText(), "hero|123456789012345678|0|v");
}

}  // namespace
}  // namespace GameFrameWork
