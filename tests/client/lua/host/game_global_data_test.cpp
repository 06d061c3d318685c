/*
 * Checks the bridge through which C++ reads data from, and calls functions in, the scripts' global
 * data module. The fixture supplies that module as Lua text, and `initLuaData` must run before a
 * query finds anything. Dotted paths are then walked step by step through tables, hashtables and
 * object fields, and functions are called with their owner as self. The bridge and the formula
 * rule are singletons that outlive a test, so what a test sets on them is put back by hand.
 */
#include "tests/client/lua/host/host_fixture.h"
#include "tests/client/test_types.h"

namespace GameFrameWork {
namespace {

using Engine::Value;
using Engine::ValueKind;

// `fileRuns` lives outside the returned table and counts runs of the chunk, while `inits` counts
// calls of `Init`. The keys "1" and 1 exist side by side, both in `G` and in the hashtable, to
// show which one a path step finds.
constexpr const char* globalData = R"(
    fileRuns = (fileRuns or 0) + 1
    local G = { inits = 0 }
    function G.Init() G.inits = G.inits + 1 end
    G.CityData = { isMove = true }
    G.LoginData = {}
    function G.LoginData.SetLoginState(self, state) G.loginSelf = self == G.LoginData G.loginState = state end
    G.BaseDataManager = { Sub = {} }
    function G.BaseDataManager.Sub.Twice(self, a) return self == G.BaseDataManager and a * 2 end
    function G.BaseDataManager.GetLanguageInfoCS(self, id) return "lang" .. id end
    G.Table = Engine.Hashtable()
    G.Table:Add("k", "text")
    G.Table:Add(1, "one")
    G.List = Engine.ArrayList()
    G.List:Add(5)
    local hero = Test.Hero()
    hero.name = "Ann"
    G.Holder = { hero = hero }
    G["1"] = "text key"
    G[1] = "array element"
    G.Number = 5
    G.NotFun = { value = 3 }
    return G
)";

class GlobalData : public Testing::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // The text is registered under its module name before any test calls `initLuaData`, since
        // the loader looks modules up in this map.
        scripts["Logic.Datas.GameLuaGlobalData"] = globalData;
        Boot("function main() return {} end");
    }
    GameGlobalData& data = GameGlobalData::instance();
};

TEST_F(GlobalData, QueriesGiveNoneWithoutABridge) {
    EXPECT_TRUE(data.getLuaData("CityData.isMove").IsNone());
    data.initLuaData();
    EXPECT_TRUE(data.getLuaData("CityData.isMove").AsBool());
    // The VM is still running here, so the empty answers that follow come from the disposed bridge
    // and not from a lost module.
    data.DisposeLuaData();
    EXPECT_TRUE(data.getLuaData("CityData.isMove").IsNone());
    EXPECT_FALSE(data.getLuaFun("LoginData", "SetLoginState"));
    EXPECT_TRUE(data.callLuaFun("LoginData", "SetLoginState").IsNone());
}

TEST_F(GlobalData, PathsWalkTablesHashtablesAndFields) {
    data.initLuaData();
    const struct {
        const char* path;
        Value expected;
    } cases[] = {
        {"CityData.isMove", Value(true)},
        {"Table.k", Value("text")},
        {"Table.1", Value()},      // A step is text, never the number key.
        {"1", Value("text key")},  // Nor an array element.
        {"CityData..isMove", Value()},
        {"Holder.hero.name", Value("Ann")},
        {"Holder.hero.noSuchField", Value()},
        {"Missing.deeper", Value()},
        {"Number", Value(5)},
    };
    for (const auto& c : cases) EXPECT_EQ(data.getLuaData(std::string(c.path)), c.expected) << c.path;
    EXPECT_TRUE(dynamic_cast<Engine::ArrayList*>(data.getLuaData(std::string("List")).AsObject()));
    // Stepping into an ArrayList is an error with its own message, unlike a missing key or field,
    // which just gives none.
    try {
        data.getLuaData(std::string("List.0"));
        ADD_FAILURE() << "a step into an ArrayList went through";
    } catch (const Engine::Error& error) {
        EXPECT_STREQ(error.what(), "ArrayList不支持.操作");
    }
}

TEST_F(GlobalData, FunctionsAreFoundAndCalledMethodStyle) {
    data.initLuaData();
    const Value one[] = {Value(1)};
    EXPECT_TRUE(data.callLuaFun("LoginData", "SetLoginState", one).IsNone());
    const auto module = LuaManager::GetLuaTable_Static(std::string("Logic.Datas.GameLuaGlobalData"));
    // True only if `LoginData` itself arrived as the first argument: the owner is put in front of
    // the caller's arguments, and 1 becomes `state`.
    EXPECT_EQ(module->Get(Value("loginSelf")), Value(true));
    EXPECT_EQ(module->Get(Value("loginState")), Value(1));

    const Value twenty[] = {Value(20)};
    EXPECT_EQ(data.callLuaFun("BaseDataManager", "GetLanguageInfoCS", twenty), Value("lang20"));
    // The path leads into `Sub`, but self stays `BaseDataManager`, the table named first. The
    // function checks that and returns 20 * 2 = 40.
    EXPECT_EQ(data.callLuaFun("BaseDataManager", "Sub.Twice", twenty), Value(40));
    // An owner that is a number and a function that does not exist both give none instead of an
    // error.
    EXPECT_TRUE(data.callLuaFun("Number", "GetLanguageInfoCS", twenty).IsNone());
    EXPECT_TRUE(data.callLuaFun("BaseDataManager", "Nothing", twenty).IsNone());

    EXPECT_TRUE(data.getLuaFun("LoginData", "SetLoginState"));
    EXPECT_FALSE(data.getLuaFun("LoginData", "Nothing"));
    EXPECT_FALSE(data.getLuaFun("Number", "x"));
    // A member that exists but is no function throws, whereas a missing one gives an empty
    // reference.
    EXPECT_THROW(data.getLuaFun("NotFun", "value"), Engine::Error);
}

TEST_F(GlobalData, EveryBridgeRunsInitButTheFileRunsOncePerVM) {
    data.initLuaData();
    data.initLuaData();
    const auto module = LuaManager::GetLuaTable_Static(std::string("Logic.Datas.GameLuaGlobalData"));
    EXPECT_EQ(module->Get(Value("inits")), Value(2));
    // `Init` ran twice but the chunk once: the second call took the module from the cache. The
    // counter sits in the scope table, where chunks write their globals.
    EXPECT_EQ(LuaManager::scriptScopeTalbe->Get(Value("fileRuns")), Value(1));
}

TEST_F(GlobalData, ScriptsReachTheBridgeAndTheFormula) {
    Lua(R"(
        local data = Client.GameGlobalData.instance
        data:initLuaData()
        assert(data:getLuaData("CityData.isMove") == true)
        assert(data:callLuaFun("BaseDataManager", "GetLanguageInfoCS", 3) == "lang3")
        data.IsSceneMove = true
        Client.FormulaRule.instance:init(function(text) return tonumber(text) + 0.5 end)
        assert(Client.FormulaRule.instance:formulaByString("2") == 2.5)
    )");
    // The script set the flag through `instance`, and C++ sees it on the same object.
    EXPECT_TRUE(data.IsSceneMove);
    data.IsSceneMove = false;
    // The rule holds a function of this test's VM, which `TearDown` destroys, so the reference has
    // to go first.
    FormulaRule::instance()._formulaFun = nullptr;
}

}  // namespace
}  // namespace GameFrameWork
