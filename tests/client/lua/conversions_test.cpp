/*
 * Covers the conversions between JSON, script collections and typed objects, all reached through
 * SamePropertyObjectUtil. Data moves in three directions: JSON into tables and objects, values out
 * to JSON text, and tables into objects by member name. Targets are filled in place, so the tests
 * look at what was there before as well as at what was added. Values that cannot be converted
 * throw, while null arguments are logged.
 */
#include <gtest/gtest.h>

#include "client/lua/basedata/base_data_manager.h"
#include "client/lua/convert/same_property_object_util.h"
#include "tests/client/client_registry.h"
#include "tests/client/test_types.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

using Engine::MakeRef;
using Engine::Value;
using Engine::ValueKind;

class Conversions : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
};

TEST_F(Conversions, JsonMergesIntoHashtablesWithExactNumbers) {
    const auto json = JSONNode::Parse(
        R"({"a":1,"b":2147483648,"c":1.5,"d":"x","e":true,"f":null,"g":1234567890123456789,"h":1E+20})");
    auto table = MakeRef<Engine::Hashtable>();
    SamePropertyObjectUtil::CopyJsonToHashtable(json.get(), table.get(), false);
    EXPECT_EQ(table->Get(Value("a")), Value(1));
    // 2147483648 is one more than a 32-bit integer can hold, so the value widens to 64 bits
    // instead of wrapping.
    EXPECT_EQ(table->Get(Value("b")), Value(std::int64_t{2147483648}));
    EXPECT_EQ(table->Get(Value("c")), Value(1.5));  // The fraction is kept.
    EXPECT_EQ(table->Get(Value("d")), Value("x"));
    EXPECT_EQ(table->Get(Value("e")), Value(true));
    // A JSON null keeps its key with an empty value, so a null entry can be told from an absent
    // one.
    EXPECT_TRUE(table->ContainsKey(Value("f")));
    EXPECT_TRUE(table->Get(Value("f")).IsNone());
    // This number is beyond 2^53, where a double would lose its last digits, so it must be read as
    // an integer throughout.
    EXPECT_EQ(table->Get(Value("g")), Value(std::int64_t{1234567890123456789}));
    EXPECT_EQ(table->Get(Value("h")), Value(1e20));

    auto texts = MakeRef<Engine::Hashtable>();
    // With the last argument true the same numbers arrive as text.
    SamePropertyObjectUtil::CopyJsonToHashtable(json.get(), texts.get(), true);
    EXPECT_EQ(texts->Get(Value("b")), Value("2147483648"));
    EXPECT_EQ(texts->Get(Value("c")), Value("1.5"));

    // Merging keeps what the table holds.
    auto nested = MakeRef<Engine::Hashtable>();
    nested->Set(Value("x"), Value(1));
    auto merged = MakeRef<Engine::Hashtable>();
    merged->Set(Value("k"), Value(nested));
    auto list = MakeRef<Engine::ArrayList>(std::vector<Value>{Value(1), Value(2), Value(3)});
    merged->Set(Value("l"), Value(list));
    SamePropertyObjectUtil::CopyJsonToHashtable(JSONNode::Parse(R"({"k":{"y":2},"l":[5],"m":[[1,2],{"a":1}]})").get(),
                                                merged.get(), false);
    // The check goes through the original reference: "y" was added beside "x" in the existing
    // table, not in a replacement.
    EXPECT_EQ(nested->Count(), 2);
    // Lists merge by position: [5] overwrites the first item and the two behind it stay.
    EXPECT_EQ(list->items, (std::vector<Value>{Value(5), Value(2), Value(3)}));
    // Nothing was stored under "m", so new collections are made, a list for the array and a table
    // for the object inside it.
    auto* made = dynamic_cast<Engine::ArrayList*>(merged->Get(Value("m")).AsObject());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Engine::ArrayList*>(made->items[0].AsObject()), nullptr);
    EXPECT_NE(dynamic_cast<Engine::Hashtable*>(made->items[1].AsObject()), nullptr);

    LogCapture log;
    SamePropertyObjectUtil::CopyJsonToHashtable(json.get(), nullptr, false);
    SamePropertyObjectUtil::CopyJsonToHashtable(nullptr, table.get(), false);
    // A missing target and a missing source are each logged once, and neither throws.
    EXPECT_EQ(log.Count("没有实例化"), 2u);
}

TEST_F(Conversions, JsonFillsObjectsByMemberName) {
    auto hero = MakeRef<ClientTest::Hero>();
    SamePropertyObjectUtil::CopyJsonValue(
        JSONNode::Parse(R"({"name":"Ann","level":7,"id":"9007199254740993","ratio":0.5,"alive":false,"rank":3,
                           "tags":["a",2],"stats":{"hp":10},"numbers":[4,5],"unknown":1})")
            .get(),
        Value(hero), false);
    EXPECT_EQ(hero->name, "Ann");
    EXPECT_EQ(hero->level, 7);
    // 9007199254740993 is 2^53 + 1, which no double can hold, so the text has to be parsed
    // straight into an integer. The extra name "unknown" in the same JSON is skipped.
    EXPECT_EQ(hero->id, 9007199254740993);
    EXPECT_EQ(hero->ratio, 0.5f);
    EXPECT_FALSE(hero->alive);
    EXPECT_EQ(hero->rank(), 3);
    EXPECT_EQ(hero->tags->items, (std::vector<Value>{Value("a"), Value(2)}));
    EXPECT_EQ(hero->stats->Get(Value("hp")), Value(10));
    EXPECT_EQ(hero->numbers->items, (std::vector<std::int32_t>{4, 5}));
    // Text with a fraction does not fit an integer member and is refused, not cut to 1.
    EXPECT_THROW(SamePropertyObjectUtil::CopyJsonValue(JSONNode::Parse(R"({"id":"1.5"})").get(), Value(hero), false),
                 Engine::Error);
}

TEST_F(Conversions, ValuesBecomeCompactJson) {
    auto table = MakeRef<Engine::Hashtable>();
    table->Set(Value("i"), Value(5));
    table->Set(Value("l"), Value(std::int64_t{5}));
    table->Set(Value("d"), Value(2.5));
    table->Set(Value("f"), Value(0.1f));
    table->Set(Value("b"), Value(true));
    table->Set(Value("n"), Value());
    table->Set(Value(1), Value("one"));
    auto hero = MakeRef<ClientTest::Hero>();
    hero->name = "Bo";
    auto list = MakeRef<Engine::ArrayList>(std::vector<Value>{Value(hero), Value()});
    table->Set(Value("list"), Value(list));
    // Members appear in the order they were set, and the number key 1 becomes the text "1". The
    // float 0.1f widens to 0.10000000149..., printed with 15 significant digits. An empty value is
    // written as "" in tables and lists, while the hero's unset friendHero is left out.
    EXPECT_EQ(
        SamePropertyObjectUtil::CopyObjToJson(Value(table))->ToString(),
        R"({"i":5,"l":5,"d":2.5,"f":0.100000001490116,"b":true,"n":"","1":"one","list":[)"
        R"({"name":"Bo","level":1,"id":0,"ratio":0,"score":0,"alive":true,"tags":[],"stats":{},"numbers":[]},""]})");

    // A table that holds itself is an error, not endless recursion.
    table->Set(Value("self"), Value(table));
    EXPECT_THROW(SamePropertyObjectUtil::CopyObjToJson(Value(table)), Engine::Error);
    // The same must hold for a typed object that reaches itself through a member.
    hero->friendHero = hero;
    EXPECT_THROW(SamePropertyObjectUtil::CopyObjToJson(Value(hero)), Engine::Error);
    // Both loops are undone, so neither object is left holding a reference to itself.
    hero->friendHero = nullptr;
    table->Remove(Value("self"));

    LogCapture log;
    // No value gives a null node, so callers must check before they call ToString on it.
    EXPECT_EQ(SamePropertyObjectUtil::CopyObjToJson(Value()), nullptr);
}

TEST_F(Conversions, HashtablesFillObjectsWithConvertedValues) {
    auto hero = MakeRef<ClientTest::Hero>();
    auto table = MakeRef<Engine::Hashtable>();
    // The source types differ from the members on purpose: text to integer, integer to double,
    // double to integer and number to text. The key "missing" matches no member and is passed
    // over.
    table->Set(Value("level"), Value("12"));
    table->Set(Value("score"), Value(3));
    table->Set(Value("rank"), Value(2.0));
    table->Set(Value("name"), Value(42));
    table->Set(Value("missing"), Value(1));
    SamePropertyObjectUtil::CopyHashtableToLO(table.get(), Value(hero));
    EXPECT_EQ(hero->level, 12);
    EXPECT_EQ(hero->score, 3.0);
    EXPECT_EQ(hero->rank(), 2);
    EXPECT_EQ(hero->name, "42");

    // The same conversion applies when the helper creates the object itself.
    const auto made = BaseDataManager::CreatLOByHashtabel<ClientTest::Hero>(table.get());
    EXPECT_EQ(made->level, 12);

    table->Set(Value("level"), Value("many"));
    EXPECT_THROW(SamePropertyObjectUtil::CopyHashtableToLO(table.get(), Value(hero)), Engine::Error);
    auto badKey = MakeRef<Engine::Hashtable>();
    // A key has to be text to name a member, so a number key is an error and is not skipped like
    // an unknown name.
    badKey->Set(Value(1), Value(1));
    EXPECT_THROW(SamePropertyObjectUtil::CopyHashtableToLO(badKey.get(), Value(hero)), Engine::Error);

    // The two UTF-8 bytes C3 A9 form one character outside ASCII, and it becomes a single "?"
    // (63), not one for each byte.
    EXPECT_EQ(SamePropertyObjectUtil::GetStringForBytes("a\xC3\xA9"), (Engine::Bytes{97, 63}));
    EXPECT_FALSE(SamePropertyObjectUtil::GetStringForBytes("").has_value());

    // With an item in the list, the comparison at the end cannot pass on two empty lists.
    hero->tags->Add(Value("t"));
    const Value clone = SamePropertyObjectUtil::CloneObject(Value(hero));
    auto* copy = dynamic_cast<ClientTest::Hero*>(clone.AsObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, hero.get());
    // The clone gets its own list with equal items, so adding to one does not change the other.
    EXPECT_NE(copy->tags, hero->tags);
    EXPECT_EQ(copy->tags->items, hero->tags->items);
}

}  // namespace
}  // namespace GameFrameWork
