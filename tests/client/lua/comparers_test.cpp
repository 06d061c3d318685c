/*
 * Checks the comparers that sort script collections, and the small hash, enum and collection
 * helpers beside them. A comparer reduces each operand to a 32-bit key and returns the difference
 * of the keys, so results are distances and not just signs. Some tests call the classes directly
 * with Value operands; another sorts lists from Lua, where a comparer can also be a script
 * function that errs or contradicts itself.
 */
#include <gtest/gtest.h>

#include "client/lua/api/comparers.h"
#include "client/lua/api/extension_helpers.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/client/test_types.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

using Engine::MakeRef;
using Engine::Value;

class Comparers : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
};

// An empty Value gives a table without the "sort" entry, which is how the tests build a row that
// lacks its key.
Engine::Ref<Engine::Hashtable> Sorted(Value key) {
    auto table = MakeRef<Engine::Hashtable>();
    if (!key.IsNone()) table->Set(Value("sort"), key);
    return table;
}

TEST_F(Comparers, KeysDifferencesAndCastErrors) {
    const IntCompare ints;
    EXPECT_EQ(ints.Compare(Value(2.5), Value(2)), 0);  // 2.5 rounds to 2.
    // Text is parsed before subtracting: 10 - 3 = 7. In the next check no value counts as 0, so 0
    // - 1 = -1.
    EXPECT_EQ(ints.Compare(Value("10"), Value(3)), 7);
    EXPECT_EQ(ints.Compare(Value(), Value(1)), -1);
    // Far-apart keys keep their order instead of wrapping.
    EXPECT_EQ(ints.Compare(Value(2147483647), Value(-2147483647 - 1)), 2147483647);
    // The true difference, -2147483649, does not fit in 32 bits and stops at the lowest value.
    EXPECT_EQ(ints.Compare(Value(-2147483647 - 1), Value(1)), -2147483647 - 1);
    EXPECT_THROW(ints.Compare(Value("ten"), Value(1)), Engine::Error);
    // Only the difference is limited to the range; a key that is itself outside 32 bits is an
    // error, just like text that is no number.
    EXPECT_THROW(ints.Compare(Value(1e12), Value(1)), Engine::Error);

    const HastableCompare tables;
    // A missing "sort" entry counts as 0, so the result is 0 - 5 = -5. An operand that is no table
    // raises an error instead.
    EXPECT_EQ(tables.Compare(Value(Sorted({})), Value(Sorted(Value(5)))), -5);
    EXPECT_THROW(tables.Compare(Value(Sorted({})), Value("text")), Engine::Error);

    auto a = MakeRef<ClientTest::Hero>();
    auto b = MakeRef<ClientTest::Hero>();
    a->SetRank(3);
    b->SetRank(1);
    const auto byRank = ArrayListCompare::setSort("rank");
    EXPECT_EQ(byRank->Compare(Value(a), Value(b)), 2);
    LogCapture log;
    // Neither hero has this member, so both sides count as 0 and compare equal; the problem is
    // logged and nothing is thrown.
    EXPECT_EQ(ArrayListCompare::setSort("nothing")->Compare(Value(a), Value(b)), 0);
    EXPECT_EQ(byRank->Compare(Value(a), Value(5)), 3);  // Only the second lacks it.
    // The two compares together log two errors, although in the first one both operands lack the
    // member.
    EXPECT_EQ(log.errors().size(), 2u);
    // Without a member name the items themselves are the keys: 4 - 1 = 3.
    EXPECT_EQ(ArrayListCompare().Compare(Value(4), Value(1)), 3);
}

TEST_F(Comparers, FnvHashSignExtendsBytes) {
    EXPECT_EQ(HashAlgorithms::fnvHash(Engine::AsBytes("abc")), -34757373);
    EXPECT_EQ(HashAlgorithms::fnvHash({}), -1494218850);
    // ASCII bytes such as "abc" hash alike with or without sign extension. A byte with its top bit
    // set tells the two apart: 0x80 enters the hash as -128, not as 128.
    const std::uint8_t high[] = {0x80};
    EXPECT_EQ(HashAlgorithms::fnvHash(high), -2139158025);
}

TEST_F(Comparers, ScriptsSortWithTheirOwnComparers) {
    Engine::LuaVM vm;
    // The descending function returns y - x, so for 3 and 9 it gives 6 and puts 3 after 9. The
    // chaotic comparer alternates between 1 and -1 whatever it is given, and the chunk then counts
    // the distinct values left in the list, as any resulting order is acceptable.
    const auto results = vm.DoString(R"(
        local list = Engine.ArrayList()
        for _, v in ipairs({5, 3, 9, 1, 3}) do list:Add(v) end
        local byFunction = Client.DelegateCompare()
        byFunction.fun = function(x, y) return y - x end   -- descending
        list:Sort(byFunction)
        local sorted = {}
        for i = 0, list.Count - 1 do sorted[#sorted + 1] = list[i] end

        -- A comparer that never says "equal" and contradicts itself still ends in a permutation.
        local chaos = Client.DelegateCompare()
        local flip = 1
        chaos.fun = function(x, y) flip = -flip return flip end
        local many = Engine.ArrayList()
        for i = 1, 200 do many:Add(i) end
        many:Sort(chaos)
        local seen, total = {}, 0
        for i = 0, many.Count - 1 do if not seen[many[i]] then seen[many[i]] = true total = total + 1 end end

        local tables = Engine.ArrayList()
        for _, v in ipairs({2, 7, 4}) do local t = Engine.Hashtable() t:Add("sort", v) tables:Add(t) end
        tables:Sort(Client.HastableCompare())

        local failing = Client.DelegateCompare()
        failing.fun = function() error("no order") end
        local kept = Engine.ArrayList()
        kept:Add(2) kept:Add(1)
        local ok = pcall(function() kept:Sort(failing) end)
        return table.concat(sorted, ","), total, tables[0]:getIntItemByString("sort"), ok, kept[0],
               Client.HashAlgorithms.fnvHash("abc")
    )");
    EXPECT_EQ(results.at(0), Value("9,5,3,3,1"));
    // All 200 distinct values are still there, so nothing was lost or doubled on the way.
    EXPECT_EQ(results.at(1), Value(200));
    EXPECT_EQ(results.at(2), Value(2));
    // The error raised in the comparer passes through Sort and reaches the script's pcall.
    EXPECT_EQ(results.at(3), Value(false));
    EXPECT_EQ(results.at(4), Value(2));  // A failed sort leaves the list as it was.
    // Scripts get the same hash for "abc" as the direct C++ call, so values from either side can
    // be compared.
    EXPECT_EQ(results.at(5), Value(-34757373));
}

TEST_F(Comparers, EnumDescriptionsAndCollectionHelpers) {
    EXPECT_TRUE(EnumHelper::GetEnumDescription(Value()).IsNone());
    const Engine::Type& rarity = *Engine::TypeOf<ClientTest::Rarity>();
    EXPECT_EQ(EnumHelper::GetEnumDescription(Value::Enum(rarity, 1)), Value("seen everywhere"));
    EXPECT_EQ(EnumHelper::GetEnumDescription(Value::Enum(rarity, 2)), Value("Rare"));
    // This value comes back as its number in text, not as an error or as no value.
    EXPECT_EQ(EnumHelper::GetEnumDescription(Value::Enum(rarity, 3)), Value("3"));

    Engine::Hashtable table;
    HashtableExtension::setIntItemByString(table, "n", 5);
    HashtableExtension::setItem(table, Value("s"), Value("text"));
    // The entry exists but holds a number: the text getter gives no value for it and does not
    // convert. The integer getter has no such way out, so a missing or wrongly typed entry makes
    // it throw.
    EXPECT_TRUE(HashtableExtension::getStringItemByString(table, "n").IsNone());
    EXPECT_EQ(HashtableExtension::getIntItemByString(table, "n"), 5);
    EXPECT_THROW(HashtableExtension::getIntItemByString(table, "missing"), Engine::Error);
    EXPECT_THROW(HashtableExtension::getIntItemByString(table, "s"), Engine::Error);
    EXPECT_TRUE(HashtableExtension::getItem(table, Value("none")).IsNone());

    Engine::ArrayList list{Value("a"), Value(1)};
    EXPECT_EQ(ArrayListExtension::getStringItem(list, 0), Value("a"));
    EXPECT_TRUE(ArrayListExtension::getStringItem(list, 1).IsNone());
    // The list has two items, so index 2 is one past its end.
    EXPECT_THROW(ArrayListExtension::getItem(list, 2), Engine::Error);

    auto hero = MakeRef<ClientTest::Hero>();
    EXPECT_FALSE(ObjectExtension::IsNull(Value(hero)));
    EXPECT_FALSE(ObjectExtension::IsNull(Value(3)));
    EXPECT_TRUE(ObjectExtension::IsNull(Value()));
    // The reference still points to the object, so a plain pointer check would pass; IsNull has to
    // look at the destroyed mark.
    hero->MarkDestroyed();
    EXPECT_TRUE(ObjectExtension::IsNull(Value(hero)));
}

}  // namespace
}  // namespace GameFrameWork
