/*
 * Checks how text becomes typed values, through the C++ overloads and through the same functions
 * called from a Lua script. The tests go from single scalars to nested lists, vectors, enums and
 * records, where each nesting level takes its own separator. Bad input shows up in two ways: most
 * of it makes the parse return false, while an unknown enum name or too many levels throws.
 * Targets often start with a value that differs from the expected one, so that a parse that writes
 * nothing is noticed.
 */
#include "client/text/parse/typed_parse.h"

#include <gtest/gtest.h>

#include "client/text/rtl/string_util.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/client/test_types.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

using ClientTest::Span;
using ClientTest::Troop;

class TypedParsing : public testing::Test {
protected:
    // Runs once before the suite's first test, because the enum, the record and the names used by
    // the script are looked up among the registered types.
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
};

TEST_F(TypedParsing, ReadsScalarsStrictly) {
    bool flag = true;
    EXPECT_TRUE(StringUtil::TryParse("1", flag) && flag);
    EXPECT_TRUE(StringUtil::TryParse("0", flag) && !flag);
    // The flag is false from the line before, so this fails both when a text is accepted and when
    // a rejected text sets the flag. Unlike the number below, a flag takes no blank around it.
    for (const char* text : {"true", "", "2", " 1"}) EXPECT_FALSE(StringUtil::TryParse(text, flag) || flag) << text;

    std::int32_t number = 0;
    EXPECT_TRUE(StringUtil::TryParse(" -12 ", number));
    EXPECT_EQ(number, -12);
    EXPECT_FALSE(StringUtil::TryParse("12a", number));
    double ratio = 0;
    EXPECT_TRUE(StringUtil::TryParse("2.5", ratio));
    EXPECT_EQ(ratio, 2.5);
    std::int64_t id = 0;
    // This is 2^53 + 1, which a double cannot hold: a parse that went through one would give
    // 9007199254740992.
    EXPECT_TRUE(StringUtil::TryParse("9007199254740993", id));
    EXPECT_EQ(id, 9007199254740993);

    std::vector<std::int32_t> list{7};
    EXPECT_TRUE(StringUtil::TryParse(std::vector<std::string>{"1", "2"}, list));
    EXPECT_EQ(list, (std::vector<std::int32_t>{1, 2}));
    // A failing list parse still changes its target. The old items go, "3" is added, "x" ends the
    // parse, and "4" is never reached.
    EXPECT_FALSE(StringUtil::TryParse(std::vector<std::string>{"3", "x", "4"}, list));
    EXPECT_EQ(list, (std::vector<std::int32_t>{3}));
}

TEST_F(TypedParsing, NestsASeparatorPerLevel) {
    std::vector<std::vector<std::int32_t>> grid;
    // The comma splits the outer list and the bar the inner ones, so this gives the rows 1|2 and
    // 3|4|5. Rows may differ in length.
    EXPECT_TRUE(StringUtil::TryParse("1|2,3|4|5", grid));
    EXPECT_EQ(grid, (std::vector<std::vector<std::int32_t>>{{1, 2}, {3, 4, 5}}));
    EXPECT_FALSE(StringUtil::TryParse("1|2,3|x", grid));
    EXPECT_FALSE(StringUtil::TryParse("1,,2", grid));  // Empty parts are kept, and are no numbers.

    std::vector<std::string> words;
    // The leading 1 starts at the second separator, so the text is cut at bars and not at commas.
    // Counting starts at 0.
    EXPECT_TRUE(StringUtil::TryParse(1, "a||b", words));
    EXPECT_EQ(words, (std::vector<std::string>{"a", "", "b"}));

    // No list is made here: the parse has to put one into the reference before the check reads
    // through it.
    Engine::Ref<Engine::List<float>> list;
    EXPECT_TRUE(StringUtil::TryParse("0.5,2", list));
    EXPECT_EQ(list->items, (std::vector<float>{0.5f, 2}));

    std::vector<Engine::Vector3> points;
    // Inside a vector a part may carry a label up to its equals sign, which is dropped, as may be
    // the blank after it. Parts after the third are ignored.
    EXPECT_TRUE(StringUtil::TryParse("1|2|3,x=4|y= 5|z=6|extra", points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], Engine::Vector3(4, 5, 6));

    Engine::Value none(1);
    EXPECT_TRUE(TypedParse::TryParse(0, std::nullopt, ParseTarget::Of<std::vector<std::string>>(), none));
    EXPECT_TRUE(none.IsNone());  // A null text is a null array.

    // Six levels need six separators, and the separator text that the script test reads, ",|:;^",
    // has five.
    std::vector<std::vector<std::vector<std::vector<std::vector<std::vector<int>>>>>> tooDeep;
    EXPECT_THROW(StringUtil::TryParse("1", tooDeep), Engine::Error);
}

TEST_F(TypedParsing, ReadsVectorsWithTheirErrors) {
    struct Case {
        const char* text;
        bool parses;
        Engine::Vector3 vector;
        const char* logged;
    };
    const Case cases[] = {
        {"1,2,3", true, {1, 2, 3}, nullptr},
        {"", true, {}, nullptr},
        {"a=1, b = 2,c=3,9", true, {1, 2, 3}, nullptr},
        {"1,2", false, {}, "ParseVector error :1,2"},
        {"1,two,3", false, {}, "ParseVector error2 :1,two,3"},
        {"1,y=two,3", false, {}, "ParseVector error3 :1,y=two,3"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Starting from nines shows that the empty text really writes a zero vector. After a
        // failed parse the vector is not checked, so its content is left open.
        Engine::Vector3 vector(9, 9, 9);
        EXPECT_EQ(StringUtil::TryParse(c.text, vector), c.parses) << c.text;
        if (c.parses) {
            EXPECT_EQ(vector, c.vector) << c.text;
        }
        if (c.logged) {
            EXPECT_EQ(log.Count(c.logged), 1u) << c.text;
        }
    }
    Engine::Vector3 vector;
    EXPECT_TRUE(StringUtil::TryParse("1;2;3", vector, ';'));
    EXPECT_EQ(vector, Engine::Vector3(1, 2, 3));
}

TEST_F(TypedParsing, ReadsEnumsAndRecords) {
    Troop troop{};
    // An enum is read by its number or by its name.
    EXPECT_TRUE(StringUtil::TryParse("4", troop));
    EXPECT_EQ(troop, Troop::Archer);
    EXPECT_TRUE(StringUtil::TryParse("Infantry", troop));
    EXPECT_EQ(troop, Troop::Infantry);
    EXPECT_THROW(StringUtil::TryParse("Cavalry", troop), Engine::Error);

    std::vector<Engine::Ref<Span>> spans;
    EXPECT_TRUE(StringUtil::TryParse("3|9,1|2", spans));
    // The comma separates the records and the bar their fields, which are filled in order: 3 goes
    // to `from` and 9 to `to`.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0]->from, 3);
    EXPECT_EQ(spans[0]->to, 9);
    EXPECT_EQ(spans[1]->to, 2);
}

TEST_F(TypedParsing, IsReachableFromLua) {
    Engine::LuaVM vm;
    const std::vector<Engine::Value> results = vm.DoString(R"(
        local S = Client.GameFrameWork.StringUtil
        local okGrid, grid = S.TryParse("1|2,3|4", {{Engine.Int32}})
        local okFlag, flag = S.TryParse("1")
        local okVector, vector = S.TryParse("1|2|3", "|")
        local okSpan, span = S.TryParse(1, "5|6", Test.Span)
        local list = Engine.List(Engine.Int32)
        local okList = S.TryParse({"7", "8"}, list)
        assert(okGrid and okFlag and flag and okVector and okSpan and okList)
        assert(S.IsArabStr("مرحبا") and not S.IsArabStr("abc"))
        assert(S.stringParam.Count == 1 and S.stringArrParam.Count == 1 and S.stringParam[0].FullName == "Engine.String")
        return grid[1][0] + vector.z + span.to + list[1], S.albTrans(nil, "1. مرحبا", true),
            S.TransArabStr("abc"), S.objClassReg0_30, S.objClassReg0_30R, S.objClassReg0_56, S.overSymbolList[9],
            S.s_indentSplit, select(2, pcall(S.albTrans, nil, nil, true)) ~= nil
    )");
    ASSERT_EQ(results.size(), 9u);
    // Indices count from 0 in the script too: grid[1][0] is 3, vector.z is 3, span.to is 6 and
    // list[1] is 8, together 20.
    EXPECT_EQ(results[0].AsInt64(), 3 + 3 + 6 + 8);
    EXPECT_EQ(results[1].AsText(), "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3 .1");
    EXPECT_EQ(results[2].AsText(), "abc");
    EXPECT_EQ(results[3].AsText(), "\\[");
    EXPECT_EQ(results[4].AsText(), "鼠鼠鼠鼠 ");
    EXPECT_EQ(results[5].AsText(), "1\\.\\s");
    EXPECT_EQ(results[6].AsText(), "[#CEND]");
    EXPECT_EQ(results[7].AsText(), ",|:;^");
    EXPECT_TRUE(results[8].AsBool());
}

}  // namespace
}  // namespace GameFrameWork
