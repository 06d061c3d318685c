/*
 * Drives a rich text label from markup to laid out lines, drawn pieces and clicks, on a small
 * toolkit scene. Setting a text fills the label's line map with string and emoji pieces, and the
 * tests read that map, the used labels and icons, or the measured size. A shared manager holds the
 * substitution keys, link handlers, layout cache and measuring label, so tests clear what they
 * would otherwise pass on to each other. Width, font size and the direction flag are set before
 * the text, because the layout is made from the values in force at that call.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/text/rich/rich_label.h"
#include "client/text/rich/rich_label_manager.h"
#include "client/ui/controls/extend_label.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "engine/base/random.h"

#include <chrono>
#include <random>

using namespace Engine;
using namespace GameFrameWork;

namespace {

/// A script function standing in for Lua: records its calls, answers a fixed text, and can die with its VM.
class FakeFunction final : public ScriptReference {
public:
    // The answer is what each call returns, so a test can choose one that contains its own key.
    explicit FakeFunction(std::string answer = {}) : answer(std::move(answer)) {}
    bool IsFunction() const override { return true; }
    bool alive() const override { return living; }
    // Two functions are equal only when they are the same object, and the hash follows the same
    // rule by using the address.
    bool Equals(const ScriptReference& other) const override { return &other == this; }
    std::size_t Hash() const override { return std::hash<const void*>()(this); }
    Value Get(const Value&) const override { return {}; }
    void Set(const Value&, const Value&) override {}
    std::int64_t Length() const override { return 0; }
    void ForEach(const std::function<void(const Value&, const Value&)>&) const override {}
    std::vector<Value> Call(std::span<const Value> args) const override {
        // A dead function throws, so code that calls one without asking `alive` first is noticed.
        if (!living) throw Error("the VM is closed");
        // The arguments are copied, because the span only borrows the caller's storage and tests
        // read them after the call.
        calls.emplace_back(args.begin(), args.end());
        return {Value(answer)};
    }
    std::string answer;
    bool living = true;
    // Mutable, since `Call` is const in the base class and still has to record.
    mutable std::vector<std::vector<Value>> calls;
};

class Rich : public ToolkitTest {
public:
    // The manager outlives each test, so it is cleared here and again in the destructor. Otherwise
    // a handler, key or cached layout from one test could change the result of the next.
    Rich() : ToolkitTest(360, 240) {
        eye->AddComponent<WidgetCamera>();
        RichLabelManager::instance().ClearAll();
    }
    ~Rich() override { RichLabelManager::instance().ClearAll(); }

    // Gives a label with a width and a font size but no text, so a test can still change the
    // atlas, line bound or size before the first layout.
    RichLabel* Label(int width = 200) {
        RichLabel* label = Add<RichLabel>("rich", nullptr, {-170, 110, 0});
        label->SetWidth(width);
        label->fontSize = 16;
        return label;
    }
    // Returns the lines from top to bottom. The map's entries come in no useful order, so they are
    // sorted by their row number first. The pointers own nothing, which is why tests fetch the
    // lines again after each SetText.
    static std::vector<RichLineVO*> Lines(RichLabel& label) {
        std::vector<std::pair<int, RichLineVO*>> rows;
        for (int i = 0; i < label.lineMap->Count(); ++i) {
            auto [key, line] = label.lineMap->EntryAt(i);
            rows.emplace_back(key.AsInt32(), static_cast<RichLineVO*>(line.AsObject()));
        }
        std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<RichLineVO*> lines;
        for (auto& [row, line] : rows) lines.push_back(line);
        return lines;
    }
    // Writes a line in a form that is easy to compare: strings in square brackets and emoji names
    // in angle brackets, so "[more][plain]" is two pieces on one line. A line without pieces gives
    // an empty text.
    static std::string Texts(RichLineVO& line) {
        std::string out;
        for (int i = 0; i < line.list->Count(); ++i) {
            Object* piece = line.list->Get(i).AsObject();
            if (auto* s = dynamic_cast<RichStringVO*>(piece))
                out += "[" + s->str + "]";
            else if (auto* e = dynamic_cast<RichEDataVO*>(piece))
                out += "<" + e->spriteName + ">";
        }
        return out;
    }
};

TEST(RichMarkup, CodesColoursAndSubstitutions) {
    // Half of 255 is 127.5, which is rounded up to 128, or 80 in hex. The alpha value is not
    // written: 0 and 1 both give six digits.
    EXPECT_EQ(RichLabelManager::ColorToColorString({0.5f, 0.5f, 0.5f, 1}), "808080");
    EXPECT_EQ(RichLabelManager::ColorToColorString({1, 0.5f, 0, 0}), "FF8000");
    EXPECT_EQ(RichLabelManager::ColorToColorString({0, 0, 0, 1}), "000000");

    const std::pair<const char*, const char*> stripped[] = {
        {"[ff00aa]red[-] [b]bold[/b] [url=x]go[/url]", "red bold go"},
        {"[u]a[/u][sup]b[/sup][#C1]c", "ab[#C1]c"},
        {"[url=never closed", "[url=never closed"},
    };
    // Only the toolkit's own codes are removed. A rich code such as [#C1] stays, and so does a url
    // code that is never closed.
    for (auto [in, out] : stripped) EXPECT_EQ(RichLabelManager::FormatWidgetCode(in), out) << in;
    // The full-width sign counts as a hash, and blanks around it are allowed.
    EXPECT_EQ(RichLabelManager::FormatColorCode("[ ＃ C12]x[#CEND] [＃C3]y"), "x y");

    RichLabelManager& manager = RichLabelManager::instance();
    // Each replacement brings the key back, so the text would never be done. The manager stops
    // after `substitutionBound` calls and leaves the key in the result.
    auto self = MakeRef<FakeFunction>("<me>");  // Its answer holds its own key.
    manager.RegisterTransKeyValues("<me>", RichLabelManager::TransFunction(Ref<ScriptReference>(self)));
    // A key registered with an empty function is still replaced, by the fixed word "undefind".
    manager.RegisterTransKeyValues("<none>", RichLabelManager::TransFunction());
    EXPECT_EQ(manager.TransString("a<me>b <none>", Value()), "a<me>b undefind");
    EXPECT_EQ(self->calls.size(), std::size_t(RichLabelManager::substitutionBound));

    auto other = MakeRef<FakeFunction>("second");
    manager.RegisterTransKeyValues("<me>", RichLabelManager::TransFunction(Ref<ScriptReference>(other)));
    EXPECT_EQ(manager.TransString("<none>", Value()), "undefind");
    self->living = false;  // Its VM closed: the key is forgotten and can be taken again.
    manager.RegisterTransKeyValues("<me>", RichLabelManager::TransFunction(Ref<ScriptReference>(other)));
    EXPECT_EQ(manager.TransString("<me>", Value()), "second");
}

TEST(RichMarkup, TheLayoutCacheHoldsOneMoreThanItsBound) {
    RichLabelManager& manager = RichLabelManager::instance();
    manager.ClearAllCache();
    auto map = MakeRef<Hashtable>();
    // The first texts stay and later ones are turned away. The 201st text, t200, is still found,
    // while t201 is not, and no early text is dropped to make room.
    for (int i = 0; i < 300; ++i) manager.AddStringToCache("t" + std::to_string(i), map, 100);
    EXPECT_EQ(manager.cacheCount(), std::size_t(RichLabelManager::cacheBound + 1));
    EXPECT_EQ(manager.GetStringMapFromCache("t200", 100), map);
    EXPECT_EQ(manager.GetStringMapFromCache("t201", 100), nullptr);
    // The number is part of the key: t0 was stored with 100, so asking with 99 finds nothing.
    EXPECT_EQ(manager.GetStringMapFromCache("t0", 99), nullptr);
    manager.ClearAllCache();
    // Clearing makes room again, so the text that was refused before is now taken.
    manager.AddStringToCache("t201", map, 100);
    EXPECT_EQ(manager.GetStringMapFromCache("t201", 100), map);
    manager.ClearAllCache();
}

TEST_F(Rich, BreaksMakeLinesAndEmptyTextHasNone) {
    RichLabel* label = Label();
    label->SetText("");
    EXPECT_EQ(label->GetLineNum(), 0);
    // The height is the sum of the line heights plus a gap between each two lines, one gap fewer
    // than lines. With no lines that leaves minus one gap, so callers can meet a negative height.
    EXPECT_EQ(label->GetHeight(), -label->gap);
    EXPECT_EQ(label->GetWidth(), 0);

    // A break at the very start makes no line, while two breaks in a row leave an empty one
    // between them. A colour runs on over a break, and its end starts a new piece on the same
    // line.
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"[#BR]after", {"[after]"}},
        {"one[#BR][#BR]two", {"[one]", "", "[two]"}},
        {"a\nb", {"[a]", "[b]"}},
        // A break tag after a newline: cut at the newline first.
        {"x\ny[#BR]z", {"[x]", "[y]", "[z]"}},
        {"[#C1]red[#BR]more[#CEND]plain", {"[red]", "[more][plain]"}},
    };
    // One label takes all the texts in turn, so lines left over from the text before would show up
    // here.
    for (const Case& c : cases) {
        label->SetText(c.text);
        std::vector<std::string> got;
        for (RichLineVO* line : Lines(*label)) got.push_back(Texts(*line));
        EXPECT_EQ(got, c.lines) << c.text;
    }
    label->SetText("one[#BR][#BR]two");
    // The empty middle line counts with its full height: three lines and two gaps.
    EXPECT_EQ(label->GetHeight(), 3 * (16 + RichLabel::FIX_EMOJI_OFFSET_H) + 2 * label->gap);
}

TEST_F(Rich, WrapsAfterBlanksOrBeforeTheCharacterAndNeverLoops) {
    RichLabel* label = Label(120);
    // Long enough for several lines at a width of 120, with blanks as the places to break.
    label->SetText("alpha beta gamma delta epsilon");
    std::vector<RichLineVO*> lines = Lines(*label);
    ASSERT_GT(lines.size(), 1u);
    for (RichLineVO* line : lines) {
        auto* first = static_cast<RichStringVO*>(line->list->Get(0).AsObject());
        EXPECT_NE(first->str.front(), ' ');  // Each line starts at a word.
        // The few units above 120 are allowed because a blank stays at the end of its line, as the
        // check after the loop shows for the first one.
        EXPECT_LE(first->startX + first->width, 120 + 8);
    }
    EXPECT_EQ(static_cast<RichStringVO*>(lines[0]->list->Get(0).AsObject())->str.back(), ' ');
    // Pieces are as wide as the measuring label finds them.
    for (RichLineVO* line : lines) {
        auto* piece = static_cast<RichStringVO*>(line->list->Get(0).AsObject());
        EXPECT_NEAR(piece->width, RichLabelManager::instance().GetTextWidth(piece->str, 16, nullptr, 1), 1)
            << piece->str;
    }

    // Without blanks the text may be cut before any character, so here no piece may pass the width
    // at all.
    label->SetText("汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字");
    lines = Lines(*label);
    ASSERT_GT(lines.size(), 1u);
    for (RichLineVO* line : lines) EXPECT_LE(static_cast<RichStringVO*>(line->list->Get(0).AsObject())->width, 120);

    // A part that follows on the line starts after the blank the part before ends with; its first word, when it
    // does not fit there, goes whole to the next line.
    label->SetWidth(300);
    label->SetText(R"(one two [#LINK({"key":"k","params":"p"})]three[#LEND])");
    lines = Lines(*label);
    ASSERT_EQ(lines.size(), 1u);
    auto* before = static_cast<RichStringVO*>(lines[0]->list->Get(0).AsObject());
    auto* link = static_cast<RichStringVO*>(lines[0]->list->Get(1).AsObject());
    // The link must start at least 3 units after the end of "one two", so the blank between them
    // keeps its width although it ends the piece before.
    EXPECT_GE(link->startX, before->startX + RichLabelManager::instance().GetTextWidth("one two", 16, nullptr, 1) + 3);
    // The width now ends inside the word "three". Cutting it after "th" would fill the line, but
    // the word has to move down whole.
    label->SetWidth(RichLabelManager::instance().GetTextWidth("one two th", 16, nullptr, 1));
    label->SetText(R"(one two [#LINK({"key":"k","params":"p"})]three[#LEND])");
    lines = Lines(*label);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Texts(*lines[0]), "[one two ]");
    EXPECT_NE(Texts(*lines[1]).find("three"), std::string::npos) << Texts(*lines[1]);

    // A character wider than the line is placed on its own line instead of wrapping for ever.
    label->SetWidth(4);
    // No letter fits into 4 units, so each of the three gets its own line. The blank adds no
    // fourth line.
    label->SetText("WW W");
    EXPECT_EQ(label->GetLineNum(), 3);
}

TEST_F(Rich, EmojiSizesAndTheirBound) {
    RichLabel* label = Label(2000);
    label->uiAtlas = MakeAtlas();
    // Without words beside them emoji are drawn at 58 units, so two of them make a width of 116
    // and a height of 58. Blanks around the number are dropped: "= 2 " names the sprite "2".
    label->SetText("<sprite=1><sprite= 2 >");
    ASSERT_EQ(label->usedIcons().size(), 2u);
    EXPECT_FALSE(label->fixEmoj);
    EXPECT_EQ(label->usedIcons()[0]->widgetSprite->width(), 58);
    EXPECT_EQ(label->usedIcons()[1]->widgetSprite->spriteName(), "2");
    EXPECT_EQ(label->GetWidth(), 116);
    EXPECT_EQ(label->GetHeight(), 58);

    label->SetText("hi <sprite=1> there");
    ASSERT_EQ(label->usedIcons().size(), 1u);
    EXPECT_TRUE(label->fixEmoj);
    // Among words an emoji shrinks to the height of a text line, the font size plus the fixed
    // offset, so it does not push the lines apart.
    EXPECT_EQ(label->usedIcons()[0]->widgetSprite->width(), 16 + RichLabel::FIX_EMOJI_OFFSET_H);
    const int afterWords = label->GetWidth();
    label->SetText("hi <sprite=1>");
    // The width of a part that ends in an emoji is counted once: a following part starts right after it.
    label->SetText("[#C1]hi <sprite=1>[#CEND]x");
    std::vector<RichLineVO*> lines = Lines(*label);
    ASSERT_EQ(lines.size(), 1u);
    // The line holds "hi ", the icon and "x" as pieces 0, 1 and 2. If the icon's width were added
    // twice, "x" would start one icon too far to the right.
    auto* icon = static_cast<RichEDataVO*>(lines[0]->list->Get(1).AsObject());
    auto* x = static_cast<RichStringVO*>(lines[0]->list->Get(2).AsObject());
    EXPECT_EQ(x->startX, icon->startX + 16 + RichLabel::FIX_EMOJI_OFFSET_H);
    EXPECT_GT(afterWords, 0);

    // One tag more than a part may turn into emoji. The tags up to the bound become icons, and the
    // one left over is shown by a single text label.
    std::string many;
    for (int i = 0; i < 99; ++i) many += "<sprite=3>";
    label->SetText(many);
    EXPECT_EQ(label->usedIcons().size(), std::size_t(RichLabel::maxEmojiPerPart));
    EXPECT_EQ(label->usedLabels().size(), 1u);  // The 99th tag is text.
}

TEST_F(Rich, MaxLineShowsFewerButCountsAll) {
    RichLabel* label = Label();
    // The bound limits what is shown, not what is laid out. All three lines are counted, but one
    // label is used and the height is that of one line without a gap.
    label->maxLine = 1;
    label->SetText("a[#BR]b[#BR]c");
    EXPECT_EQ(label->GetLineNum(), 3);
    EXPECT_EQ(label->usedLabels().size(), 1u);
    EXPECT_EQ(label->GetHeight(), 16 + RichLabel::FIX_EMOJI_OFFSET_H);
}

TEST_F(Rich, ALinkIsClickableOnlyWithInfoAndItsClickReachesTheHandler) {
    auto handler = MakeRef<FakeFunction>();
    // The handler is found by the "key" in the link's JSON, so this name and the one in the text
    // below must match.
    RichLabelManager::instance().RegisterLinkKeyHandler("shop", handler);
    RichLabel* label = Label(300);
    label->fontSize = 24;
    const std::string text = R"(see [#LINK({"key":"shop","params":"p1"})]THE SHOP[#LEND] now)";
    label->SetText(text);
    // The pieces are the words before the link, the link, and the words after it, so index 1 is
    // the link.
    ASSERT_EQ(label->usedLabels().size(), 3u);
    const std::string plain = label->usedLabels()[1]->widgetLabel->text();
    // Without info the link still gets its url code, but neither an underline nor a hit box.
    EXPECT_NE(plain.find("[url="), std::string::npos);
    EXPECT_EQ(plain.find("[u]"), std::string::npos);
    EXPECT_EQ(label->usedLabels()[1]->sceneObject->GetComponent<WidgetBoxCollider>(), nullptr);

    // The value given with the text is what makes the link clickable, and it is handed on to the
    // handler with the click.
    label->SetText(text, Value("info"));
    LabelObject& link = *label->usedLabels()[1];
    EXPECT_NE(link.widgetLabel->text().find("[u]"), std::string::npos);
    ASSERT_NE(link.sceneObject->GetComponent<WidgetBoxCollider>(), nullptr);
    // Frames run before the box is projected to the screen, so the pieces have been through the
    // toolkit's update first.
    Frame(2);
    // A real press and release on the middle of the link's hit box.
    auto* box = link.sceneObject->GetComponent<WidgetBoxCollider>();
    const Vector3 screen = camera->WorldToScreenPoint(box->transform()->TransformPoint(box->center));
    // The press and the release each get their own frame, so the toolkit sees them as two steps of
    // one click.
    Engine::Input::Press(screen.x, screen.y);
    Frame();
    Engine::Input::Release();
    Frame();
    ASSERT_EQ(handler->calls.size(), 1u);
    // The handler gets the link's key first, its params second and the label's info as the fourth
    // argument. The third is not checked here.
    EXPECT_EQ(handler->calls[0][0].AsText(), "shop");
    EXPECT_EQ(handler->calls[0][1].AsText(), "p1");
    EXPECT_EQ(handler->calls[0][3].AsText(), "info");

    // Set again without info, the reused piece is no longer clickable.
    label->SetText(text);
    // Pieces are used again from one text to the next, so a hit box from the clickable text may
    // still be there. It has to be disabled, or the link would go on taking clicks.
    for (const auto& piece : label->usedLabels())
        if (auto* box = piece->sceneObject->GetComponent<WidgetBoxCollider>()) {
            EXPECT_FALSE(box->enabled());
        }
}

TEST_F(Rich, CachedLayoutsStyleAndDirection) {
    RichLabelManager& manager = RichLabelManager::instance();
    // The style of each call is the one measured, not the one of the first call.
    manager.GetTextWidth("Measured words", 16, nullptr, 1);
    // The same text and size are measured again with style 0 straight after style 1. Both calls
    // share one measuring label, which must end up in the normal style.
    manager.GetTextWidth("Measured words", 16, nullptr, 0);
    ASSERT_NE(manager.labelObj.get(), nullptr);
    EXPECT_EQ(manager.labelObj->GetComponent<WidgetLabel>()->fontStyle(), FontStyle::Normal);

    // Equal texts at another size are laid out again, not taken from the cache.
    RichLabel* label = Label(400);
    label->SetText("same words");
    const int small = label->GetWidth();
    // A new size takes effect at the next SetText. A cache that looked only at the text would
    // return the small width, while twice the size must give clearly more than one and a half
    // times the width.
    label->fontSize = 32;
    label->SetText("same words");
    EXPECT_GT(label->GetWidth(), small + small / 2);

    // Right to left, colour runs come in reverse order and each piece keeps its characters' order.
    WidgetLabel::IsTrans = true;
    label->fontSize = 16;
    label->SetText("[#C1]سلام[#CEND] عليكم");
    // The flag is static and applies to every label, so it is on only around this one call.
    WidgetLabel::IsTrans = false;
    const std::vector<RichLineVO*> lines = Lines(*label);
    ASSERT_EQ(lines.size(), 1u);
    // The second run stands first and keeps its leading blank.
    EXPECT_EQ(Texts(*lines[0]), "[ عليكم][سلام]");

    // A plain label's colour and break markup becomes the toolkit's codes, around its extension's base colour;
    // without the extension the label is left as it is.
    WidgetLabel* plain = Add<WidgetLabel>("plain");
    plain->SetText("[#C7]a[#CEND][#BR]b");
    manager.ForMatColor(plain->object());
    EXPECT_EQ(plain->text(), "[#C7]a[#CEND][#BR]b");
    plain->object()->AddComponent<ExtendLabel>()->SetDefaultColor({1, 0.5f, 0, 1});
    manager.ForMatColor(plain->object());
    // The base colour opens the text and the last [-] closes it. In between, [#C7] becomes
    // [FFFFFF], [#CEND] becomes [-] and [#BR] becomes a newline.
    EXPECT_EQ(plain->text(), "[FF8000][FFFFFF]a[-]\nb[-]");
}

TEST_F(Rich, RandomMarkupAndBrokenUtf8NeverCrashOrHang) {
    RichLabel* label = Label(90);
    label->uiAtlas = MakeAtlas();
    // Whole tags, halves of tags and broken bytes, to be joined in any order. The three byte texts
    // are a byte that UTF-8 never uses, a character that lacks its last byte, and an encoded
    // surrogate half.
    const std::string atoms[] = {"[#C1]",
                                 "[#C999]",
                                 "[#CEND]",
                                 "[#LINK(",
                                 "{\"key\":\"k\"}",
                                 ")]",
                                 "[#LEND]",
                                 "<sprite=",
                                 "7",
                                 ">",
                                 "[#",
                                 "]",
                                 "[#BR]",
                                 "\n",
                                 " ",
                                 "word",
                                 "汉字",
                                 "ضوء",
                                 "＃",
                                 "[url=",
                                 "[-]",
                                 "\xff",
                                 "\xe4\xb8",
                                 "\xed\xa0\x80",
                                 "W",
                                 "<sprite=2>"};
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 random(14);
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int count = int(random() % 40);
        for (int i = 0; i < count; ++i) text += atoms[random() % std::size(atoms)];
        // Widths go from 1 to 60, so many are narrower than a word or a character. Rounds in
        // between keep the last width.
        if (round % 3 == 0) label->SetWidth(int(random() % 60) + 1);
        // The rounds mix three settings independently: a new width on every third, right to left
        // on every fifth, and clickable links on every odd one.
        WidgetLabel::IsTrans = round % 5 == 0;
        label->SetText(text, round % 2 ? Value("x") : Value());
        // No text can be lower than one without lines, whose height is minus one gap.
        EXPECT_GE(label->GetHeight(), -label->gap) << text;
    }
    WidgetLabel::IsTrans = false;
    // A long line of link openings and closings with no end would make the link pattern backtrack for ever.
    std::string trap;
    for (int i = 0; i < 400; ++i) trap += "[#LINK(x)]";
    label->SetWidth(300);
    label->SetText(trap);
    EXPECT_GT(label->GetLineNum(), 1);
    // The limit covers the random rounds and the long line together.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    // Runs the toolkit once over what the last text left in the scene.
    Frame();
}

}  // namespace
