/*
 * Exercises the JSON node tree: reading lenient text, writing it back compactly, editing it and
 * storing it in binary. JSONNode::Parse builds a tree whose nodes the tests reach with Get and At
 * and then compare by tag, value or written text. Malformed text and cut-off binary data must
 * raise Engine::Error, whereas odd but readable words become strings. Nodes are reference counted,
 * so a child can be held after its tree is dropped. Writing is also run on several threads at once
 * to show that they don't disturb each other.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "client/lua/json/json_node.h"
#include "engine/base/error.h"

namespace GameFrameWork {
namespace {

TEST(JSONNode, ReadsLenientlyAndWritesTheCompactForm) {
    const auto node = JSONNode::Parse(R"( { "a" : 1, "b":[TRUE, Null, xy], "c":{"d":"e\u00e9\"\n"}, k: -2.5e3 } )");
    ASSERT_TRUE(node->IsObject());
    EXPECT_EQ(node->Get("k")->AsDouble(), -2500);
    EXPECT_EQ(node->Get("c")->Get("d")->Value(), "e\xC3\xA9\"\n");
    // Unquoted text that is no number is a string; the rest of the array read as written.
    EXPECT_THROW(JSONNode::Parse("[x y]"), Engine::Error);
    const auto array = JSONNode::Parse("[TRUE, Null, xyz, 12, \"12\"]");
    EXPECT_TRUE(array->At(0)->IsBoolean());
    EXPECT_TRUE(array->At(1)->IsNull());
    EXPECT_TRUE(array->At(2)->IsString());
    EXPECT_TRUE(array->At(3)->IsNumber());
    // Quotes decide the type: 12 is a number and "12" stays a string, and the quotes come back
    // when it is written.
    EXPECT_TRUE(array->At(4)->IsString());
    EXPECT_EQ(array->ToString(), "[true,null,\"xyz\",12,\"12\"]");

    auto object = Engine::MakeRef<JSONObject>();
    object->Set("q", Engine::MakeRef<JSONString>(std::string("a\"b\tc\x01\xC3\xA9\\")));
    // Widening 0.1f to double exposes its error, 0.10000000149..., and writing stops at fifteen
    // significant digits, which gives 0.100000001490116.
    object->Set("n", Engine::MakeRef<JSONNumber>(static_cast<double>(0.1f)));
    object->Set("big", Engine::MakeRef<JSONNumber>(1e15));
    object->Set("tiny", Engine::MakeRef<JSONNumber>(0.00001));
    object->Set("q", Engine::MakeRef<JSONLong>(-42));  // Replaced in place.
    EXPECT_EQ(object->ToString(), R"({"q":-42,"n":0.100000001490116,"big":1E+15,"tiny":1E-05})");
    std::string escaped;
    JSONNode::Escape("a\"b\tc\x01\xC3\xA9\\", escaped);
    EXPECT_EQ(escaped, "a\\\"b\\tc\\u0001\xC3\xA9\\\\");
}

TEST(JSONNode, LongIntegersKeepEveryDigit) {
    // Nineteen digits are more than a double can hold exactly, so the first number becomes a Long.
    // 99999999999999999999 exceeds 9223372036854775807 and falls back to a double, which prints as
    // 1E+20.
    const auto node = JSONNode::Parse("[1234567890123456789, 2147483648, 123456789012345, 99999999999999999999, 1.5]");
    EXPECT_EQ(node->At(0)->Tag(), JSONNodeType::Long);
    EXPECT_EQ(node->At(0)->AsLong(), 1234567890123456789);
    EXPECT_EQ(node->At(0)->Value(), "1234567890123456789");
    EXPECT_EQ(node->At(1)->Tag(), JSONNodeType::Number);  // Fifteen digits or fewer are exact as doubles.
    EXPECT_EQ(node->At(2)->Value(), "123456789012345");
    EXPECT_EQ(node->At(3)->Tag(), JSONNodeType::Number);  // Beyond 64 bits.
    EXPECT_EQ(node->At(3)->Value(), "1E+20");
    EXPECT_EQ(node->ToString(), "[1234567890123456789,2147483648,123456789012345,1E+20,1.5]");
}

TEST(JSONNode, NumbersReadToTheNearestDouble) {
    // Short ones are worked out from their digits and a power of ten, the rest by a full conversion: both must land
    // on the double nearest the text, sign and all.
    for (const char* text : {"0.1",
                             "-0.0",
                             "0.30000000000000004",
                             "4.35",
                             "1e22",
                             "1e23",
                             "-123456789012345e-22",
                             "123456789012345e22",
                             "1234567890123456e-5",
                             "9007199254740993.0",
                             "007.50",
                             "+.5",
                             "5.",
                             "1.e5",
                             "0.000001234",
                             "2E-3",
                             "1.7976931348623157e308",
                             "5e-324",
                             "0.1e-22",
                             "12345678901234567890123.5",
                             "-3e0",
                             "1e-1000000000000"}) {
        double expected = 0;
        std::string_view digits = text;
        // from_chars accepts a minus sign but no plus, so "+.5" is handed over as ".5".
        if (digits.front() == '+') digits.remove_prefix(1);
        // The standard library's conversion is the reference. For 1e-1000000000000 it reports out
        // of range and leaves expected untouched, so the 0 it was initialised with is what the
        // parser must return.
        std::from_chars(digits.data(), digits.data() + digits.size(), expected);
        const auto tree = JSONNode::Parse(fmt::format("[{}]", text));
        const JSONNode* node = tree->At(0);
        ASSERT_EQ(node->Tag(), JSONNodeType::Number) << text;
        // Bit patterns are compared because -0.0 == 0.0 is true, and a lost sign would slip
        // through.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(node->AsDouble()), std::bit_cast<std::uint64_t>(expected)) << text;
    }
    // A number too large for a double becomes infinity with its sign, not an error.
    EXPECT_EQ(JSONNode::Parse("[1e999]")->At(0)->AsDouble(), HUGE_VAL);
    EXPECT_EQ(JSONNode::Parse("[-1e999]")->At(0)->AsDouble(), -HUGE_VAL);
    // Text that only begins like a number is a string, whatever stops it.
    for (const char* text : {"1e", "1e+", "-", "+", ".", "1.2.3", "12ab", "0x10", "1e5x", "--1", "1_000"}) {
        const auto tree = JSONNode::Parse(fmt::format("[{}, 1]", text));
        const JSONNode* node = tree->At(0);
        EXPECT_TRUE(node->IsString()) << text;
        EXPECT_EQ(node->Value(), text);
    }
}

TEST(JSONNode, MalformedOrDeepTextIsAnError) {
    for (const char* text : {"", "   ", "{", "[1,2", "{\"a\":1]", "]", "{\"a\"}", "{1,2}", "[1:2]", "\"open", "[1,,2]",
                             "{\"a\":}", "[1] 2", "{} {}", "[\"a\\u12\"]", "x y"}) {
        EXPECT_THROW(JSONNode::Parse(text), Engine::Error) << text;
    }
    // Nesting is capped so that very deep text ends in an Engine::Error before a recursive walk
    // could exhaust the call stack. Exactly maxDepth levels must still parse.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(JSONNode::Parse(deep), Engine::Error);
    const std::string fine = std::string(JSONNode::maxDepth, '[') + std::string(JSONNode::maxDepth, ']');
    EXPECT_NO_THROW(JSONNode::Parse(fine));
    // Trailing commas and a lone scalar are accepted.
    EXPECT_EQ(JSONNode::Parse("[1,2,]")->Count(), 2);
    EXPECT_EQ(JSONNode::Parse(" 42 ")->AsInt(), 42);
}

TEST(JSONNode, RepeatedNamesKeepTheirFirstPlaceAndTakeTheLastValue) {
    // Small objects, those just past the name index and large ones each find repeated names their own way.
    for (const int members : {3, 12, 40}) {
        std::string text = "{";
        for (int i = 0; i < members; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        // The repeats follow all the members, so each is looked up once the object has reached its
        // full size. The escaped name matches only if names are compared after unescaping.
        text += "\"m1\":\"again\",\"m0\":-1,\"\\u006d2\":true}";  // The last name is "m2", escaped.
        const auto node = JSONNode::Parse(text);
        ASSERT_EQ(node->Count(), members) << members;
        const auto& read = node->AsObject()->Members();
        EXPECT_EQ(read[0].first, "m0");
        EXPECT_EQ(read[0].second->AsInt(), -1) << members;
        EXPECT_EQ(read[1].second->Value(), "again") << members;
        EXPECT_TRUE(node->Get("m2")->IsBoolean()) << members;
        // With three members the last one is m2, which the repeat has turned into true, so only
        // larger objects have an untouched last member to look up.
        if (members > 3) {
            EXPECT_EQ(node->Get(fmt::format("m{}", members - 1))->AsInt(), members - 1) << members;
        }
        EXPECT_EQ(node->Get("missing"), nullptr);
    }
}

TEST(JSONNode, ReadNodesOutliveTheirTreeAndStayEditable) {
    std::string text = "{";
    for (int i = 0; i < 20; ++i) text += fmt::format("\"k{}\":{{\"v\":\"a text longer than a short one {}\"}},", i, i);
    text += "\"last\":[1,2]}";
    Engine::Ref<JSONNode> kept;
    Engine::Ref<JSONNode> tree = JSONNode::Parse(text);
    kept = tree->Get("k7");
    // Every read node counts as made by `new`, so that what holds it for good holds it and copies nothing; one on the
    // stack does not, whether or not a text is being read.
    EXPECT_TRUE(tree->onHeap());
    EXPECT_TRUE(kept->onHeap());
    EXPECT_TRUE(kept->Get("v")->onHeap());
    EXPECT_TRUE(tree->Get("last")->At(1)->onHeap());
    EXPECT_FALSE(JSONNull().onHeap());
    EXPECT_TRUE(Engine::MakeRef<JSONNull>()->onHeap());
    auto* object = tree->AsObject();
    object->Set("k3", Engine::MakeRef<JSONNumber>(3));  // Replaced where it stands.
    object->Set("new", Engine::MakeRef<JSONBool>(true));
    EXPECT_TRUE(object->Remove("k0"));
    EXPECT_FALSE(object->Remove("k0"));
    EXPECT_EQ(object->Get("k3")->AsInt(), 3);
    // Removing k0 moves the others down by one, which puts k3 at index 2. It would stand at the
    // end if Set had removed and appended it.
    EXPECT_EQ(object->Members()[2].first, "k3");
    EXPECT_TRUE(object->Get("new")->AsBool());
    EXPECT_EQ(object->Get("k0"), nullptr);
    EXPECT_EQ(object->Get("k19")->Get("v")->Value(), "a text longer than a short one 19");
    const auto copy = tree->Clone();
    tree = nullptr;  // The node held on its own keeps what it was read with.
    EXPECT_EQ(kept->ToString(), R"({"v":"a text longer than a short one 7"})");
    EXPECT_EQ(copy->Get("last")->ToString(), "[1,2]");
    // Twenty k members and "last" make 21, then "new" adds one and removing k0 takes one away.
    EXPECT_EQ(copy->Count(), 21);
}

TEST(JSONLong, TextBinaryFormAndEquality) {
    JSONLong value(-42);
    EXPECT_EQ(value.ToString(), "-42");
    value.SetValue("  17 ");
    EXPECT_EQ(value.AsLong(), 17);
    // Text that isn't an integer leaves the held 17 as it was, without an exception.
    value.SetValue("seventeen");
    EXPECT_EQ(value.AsLong(), 17);
    Engine::Bytes binary;
    value.SerializeBinary(binary);
    // The stored form is one lead byte and then the value in eight bytes, lowest first, whatever
    // the byte order of the machine.
    EXPECT_EQ(binary, (Engine::Bytes{8, 17, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(JSONNode::DeserializeBinary(binary)->AsLong(), 17);
    EXPECT_EQ(value.Tag(), JSONNodeType::Long);

    EXPECT_TRUE(value.Equals(Engine::Value(17)));
    // A fractional number is rounded before it is compared, so 17.4 counts as 17.
    EXPECT_TRUE(value.Equals(Engine::Value(17.4f)));
    EXPECT_FALSE(value.Equals(Engine::Value(16.5)));  // Half to even: 16.
    EXPECT_TRUE(JSONLong(16).Equals(Engine::Value(16.5)));
    EXPECT_FALSE(value.Equals(Engine::Value("17")));
    // 1e30 has no 64-bit integer to round to, so the comparison throws instead of answering false.
    EXPECT_THROW(value.Equals(Engine::Value(1e30)), Engine::Error);
    JSONLong other(17);
    EXPECT_TRUE(value.Equals(&other));
    EXPECT_FALSE(value.Equals(static_cast<const JSONNode*>(nullptr)));
    // The upper and lower 32 bits are both 1, and combining the halves by exclusive or gives 0.
    EXPECT_EQ(JSONLong(0x100000001).GetHashCode(), 0);
    // Setting from a double cuts toward zero, unlike the rounding in Equals: -3.9 becomes -3, not
    // -4.
    value.SetAsDouble(-3.9);
    EXPECT_EQ(value.AsLong(), -3);

    const auto tree = JSONNode::Parse(R"({"a":[1,"x",true,null,{"b":2.5}],"l":12345678901234567})");
    Engine::Bytes all;
    tree->SerializeBinary(all);
    EXPECT_EQ(JSONNode::DeserializeBinary(all)->ToString(), tree->ToString());
    // With its last byte gone the data must raise an error, not be read past its end.
    all.pop_back();
    EXPECT_THROW(JSONNode::DeserializeBinary(all), Engine::Error);
}

TEST(JSONNode, WritesOnSeveralThreadsAtOnce) {
    std::vector<std::thread> writers;
    // Each thread adds only to its own element, so the counters need no lock.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t, &wrong] {
            auto object = Engine::MakeRef<JSONObject>();
            const std::string text = "thread " + std::to_string(t) + "\t\"quoted\"";
            object->Set("t", Engine::MakeRef<JSONString>(text));
            const std::string expected = "{\"t\":\"thread " + std::to_string(t) + "\\t\\\"quoted\\\"\"}";
            for (int i = 0; i < 2000; ++i) wrong[static_cast<std::size_t>(t)] += object->ToString() != expected;
        });
    }
    // The counters may be read only after each thread has been joined.
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(wrong, (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace GameFrameWork
