/*
 * Tests a single localization table: how its file is cut into rows, how lookups answer, and when
 * the file is read. A table is given a path and loads on the first call that needs its content, so
 * the text must be in the fixture's files by then. A comma in the first line selects the row
 * format; without one the file is read as "key = value" lines. Lookups on a loaded table answer an
 * unknown key with the key itself.
 */
#include "client/text/localization/x_localization.h"

#include "engine/content/text_asset.h"
#include "tests/client/client_registry.h"
#include "tests/client/text/localization/localization_fixture.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

class Tables : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    // The same path serves each call, so a new text replaces the one before. A table that has not
    // loaded yet would see the new text.
    Engine::Ref<XLocalization> Table(const std::string& text) {
        files.files["t.txt"] = text;
        return Engine::MakeRef<XLocalization>("t.txt");
    }
    LocalizationFiles files;
    LogCapture log;
};

TEST_F(Tables, RowsAreCutAtTheFirstCommaOnly) {
    Engine::Ref<XLocalization> table = Table(
        "id,en\r\n"
        "commas,a, b,c\r\n"
        "quoted,\"x,y\"\n"
        "\"q,z\",w\n"
        "break,one\\ntwo\n"
        "key\\nline,k\n"
        "\t\ttabbed,t\n"
        "  blank,b\n"
        "nocomma\n"
        ",emptykey\n"
        "empty,\n"
        "dup,first\n"
        "dup,second\n");
    // Quotes have no meaning, so the row "q,z",w is cut inside them. Leading tabs are dropped from
    // a key but leading spaces are kept, so "blank" is not found and returns itself. The last of
    // two equal keys wins.
    const struct {
        std::string key;
        std::optional<std::string> text;
    } cases[] = {
        {"commas", "a, b,c"},   {"quoted", "\"x,y\""}, {"\"q", "z\",w"},  {"break", "one\ntwo"},
        {"key\nline", "k"},     {"tabbed", "t"},       {"  blank", "b"},  {"blank", "blank"},
        {"nocomma", "nocomma"}, {"empty", ""},         {"dup", "second"}, {"absent", "absent"},
    };
    for (const auto& c : cases) EXPECT_EQ(table->Get(c.key), c.text) << c.key;
    EXPECT_EQ(table->knownLanguages(), std::vector<std::string>{"en"});
    EXPECT_EQ(log.Count("Localization key 'dup' is already present"), 1u);
    EXPECT_EQ(files.reads["t.txt"], 1);  // Read once, on the first lookup.
}

TEST_F(Tables, LineBreakMarksTurnIntoBreaksWhereverTheyStand) {
    // The rows keep the file's own bytes, so the marks are rewritten there: neighbours must come out whole.
    Engine::Ref<XLocalization> table = Table(
        "id,en\n"
        "only,\\n\n"
        "twice,a\\n\\nb\n"
        "ends,\\na\\n\n"
        "escaped,a\\\\nb\n"
        "trailing,a\\\n"
        "two\\nbreak\\nkey,x\\ny\n"
        "broken\\nkey,plain\n"
        "slash\\,n\\\n"
        "after,plain\n");
    // In "escaped" the file has two backslashes before the n. The second one forms the mark and
    // the first stays in the text. In "trailing" the backslash must not join with the row that
    // follows.
    const struct {
        std::string key;
        std::string text;
    } cases[] = {
        {"only", "\n"},      {"twice", "a\n\nb"},         {"ends", "\na\n"},        {"escaped", "a\\\nb"},
        {"trailing", "a\\"}, {"two\nbreak\nkey", "x\ny"}, {"broken\nkey", "plain"}, {"slash\\", "n\\"},
        {"after", "plain"},  // A backslash before the comma and an n after it are no mark.
    };
    for (const auto& c : cases) EXPECT_EQ(table->Get(c.key), c.text) << c.key;
}

TEST_F(Tables, ManyShortRowsAllStayFindable) {
    // Far more rows than the file's size suggests, with a repeated key among them.
    std::string text = "id,en\n";
    constexpr int rows = 5000;
    for (int i = 0; i < rows; ++i) text += std::to_string(i) + "," + std::to_string(i * 7) + "\n";
    // Repeats key 17, whose first text was 119. There are 5001 rows but 5000 entries.
    text += "17,last\n";
    Engine::Ref<XLocalization> table = Table(text);
    for (int i = 0; i < rows; ++i)
        ASSERT_EQ(table->Get(std::to_string(i)), i == 17 ? "last" : std::to_string(i * 7)) << i;
    EXPECT_EQ(table->Get(std::to_string(rows)), std::to_string(rows));
    EXPECT_EQ(table->dictionary().size(), std::size_t(rows));
    // The rows come in the file's order, each key once.
    int next = 0;
    // Key 17 must still come between 16 and 18: a repeat changes the text but not the place.
    for (const auto& [key, row] : table->dictionary()) EXPECT_EQ(key, std::to_string(next++));

    // A map given whole is copied: it may go away at once.
    table->SetDictionary(std::unordered_map<std::string, std::string>{{"given", std::string(40, 'g')}});
    EXPECT_EQ(table->Get("given"), std::string(40, 'g'));
    EXPECT_EQ(table->dictionary().size(), 1u);
}

TEST_F(Tables, MobileVariantWinsEvenWhenEmpty) {
    // The "hello Mobile" row has an empty text, and that still hides "Hi". Falling back on empty
    // would be wrong.
    Engine::Ref<XLocalization> table = Table("id,en\nhello,Hi\nhello Mobile,\nbye,Bye\nbye Mobile,Tap\n");
    EXPECT_EQ(table->Get("hello"), "");
    EXPECT_EQ(table->Get("bye"), "Tap");
}

TEST_F(Tables, MissingFileAnswersNoneWithoutReadingAgain) {
    Engine::Ref<XLocalization> table = Engine::MakeRef<XLocalization>("GameData/none.txt");
    EXPECT_EQ(table->Get("a"), std::nullopt);
    EXPECT_EQ(table->Get("b"), std::nullopt);
    // The flag is set even though loading failed, which keeps later lookups from trying again.
    EXPECT_TRUE(table->localizationHasBeenSet);
    // The literal is split because a hex escape takes in any hex digits that follow, and b is one.
    EXPECT_EQ(log.Count("No localization data present (key\xEF\xBC\x9A"
                        "b)"),
              1u);
    EXPECT_LE(files.reads["GameData/none.txt"], 2);  // The table read and the key-value retry, once.
}

TEST_F(Tables, HeaderWithoutCommaReadsKeyValueLines) {
    // Spaces around key and value are trimmed. A line starting with // and a line without a value
    // add no entry, so those keys come back as themselves. The second = in "lines ==" does not
    // become part of the text.
    Engine::Ref<XLocalization> table = Table("Deutsch\n// comment = no\nname   =   value\nnothing =\nlines == a\\nb\n");
    EXPECT_EQ(table->Get("name"), "value");
    EXPECT_EQ(table->Get("// comment"), "// comment");
    EXPECT_EQ(table->Get("nothing"), "nothing");
    EXPECT_EQ(table->Get("lines"), "a\nb");
    EXPECT_EQ(table->language(), "English");  // The preferred language names a key-value table.
}

TEST_F(Tables, ExistsAndLanguageOnAFreshTableKeepWhatTheyLoad) {
    // The header's language differs from the stored one: loading through the setter would clear the table.
    Engine::PlayerSettings::SetString(XLocalization::languageSetting, "English");
    const std::string text = "id,en\nhello,Hi\n";
    // Each table gets a different first call, Exists here and language below, because either one
    // has to trigger the load itself and leave the rows in place.
    Engine::Ref<XLocalization> first = Table(text);
    EXPECT_TRUE(first->Exists("hello"));
    EXPECT_FALSE(first->Exists("other"));
    EXPECT_EQ(first->Get("hello"), "Hi");
    Engine::Ref<XLocalization> second = Table(text);
    EXPECT_FALSE(second->language().empty());
    EXPECT_EQ(second->Get("hello"), "Hi");
}

TEST_F(Tables, FormatAndLoadOfATextAsset) {
    Engine::Ref<XLocalization> table = Table("id,en\nscore,{0} of {1}\nbad,{x\n");
    const Engine::Value args[] = {Engine::Value(3), Engine::Value("ten")};
    EXPECT_EQ(table->Format("score", args), "3 of ten");
    // The placeholder in "{x" is never closed, which is an error and not plain text.
    EXPECT_THROW(table->Format("bad", args), Engine::Error);

    int calls = 0;
    table->onLocalize = [&] { ++calls; };
    // The asset's first line has no comma, so it is read as key-value lines, and the asset's name
    // becomes the language.
    Engine::TextAsset asset("Français", Engine::ToBytes(std::string_view("hello = Salut\n")));
    table->Load(&asset);
    EXPECT_EQ(table->Get("hello"), "Salut");
    EXPECT_EQ(table->language(), "Français");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace GameFrameWork
