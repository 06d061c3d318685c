/*
 * Tests the component that keeps a label, input or sprite in the current language. It looks up its
 * key in its module, fills in stored parameters and hands the result to the widget, again on each
 * language change while active and on enabling if it missed one. A fixed text suspends this until
 * new parameters arrive. The scenes are really drawn, so one test can also compare pixels.
 */
#include "client/text/localization/x_ui_localize.h"

#include "client/text/rtl/string_util.h"
#include "client/ui/toolkit/widget_button.h"
#include "client/ui/toolkit/widget_input.h"
#include "tests/client/text/localization/localization_fixture.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

class Localize : public ToolkitTest {
public:
    Localize() : ToolkitTest(160, 60) {
        // Module also marks the language as present. Without that the French and Arabic changes
        // would show the English texts.
        files.Module("en", "Main", "hello,Hello\ncount,{0} of {1}\nempty,\nicon,white\n");
        files.Module("fr", "Main", "hello,Bonjour\ncount,{0} sur {1}\nempty,\nicon,frame\n");
        files.Module("ar", "Main", "hello," + arabicHello + "\ncount,{0} " + arabicOf + " {1}\n");
        // The fixture leaves zh-CN as the language, which has no tables here.
        manager.ChangeLg("en");
    }
    // Without an object it makes a label of its own; with one, the localizer goes onto that object
    // and works on the widget found there. The file name has a folder and an extension on purpose,
    // as both must be ignored in the lookup.
    XUILocalize* Localizer(const std::string& key, Engine::SceneObject* object = nullptr) {
        if (!object) {
            WidgetLabel* label = Add<WidgetLabel>("label");
            label->SetDimensions(150, 30);
            label->SetFontSize(16);
            object = label->object();
        }
        XUILocalize* localizer = object->AddComponent<XUILocalize>();
        localizer->fileName = "UI/Main.txt";
        localizer->key = key;
        return localizer;
    }
    static std::string Shown(XUILocalize* localizer) { return localizer->label()->text(); }
    // Counts the pixels whose first channel is above 100, a rough measure of how much text is
    // drawn.
    int Lit() {
        int lit = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) lit += Pixel(x, y)[0] > 100;
        return lit;
    }

    const std::string arabicHello = "\u0645\u0631\u062d\u0628\u0627", arabicOf = "\u0645\u0646";
    LocalizationFiles files;
    XLocalizationManager& manager = XLocalizationManager::instance();
    LogCapture log;
};

TEST_F(Localize, LanguageChangeRedrawsAndKeepsParameters) {
    XUILocalize* title = Localizer("hello");
    XUILocalize* count = Localizer("count");
    count->ReplaceTextLabel({"5", "7"});
    Frame();
    EXPECT_EQ(Shown(title), "Hello");
    EXPECT_EQ(Shown(count), "5 of 7");
    // Both labels are hidden to measure the background alone. The count label then stays hidden,
    // so the later difference comes from the title.
    title->object()->SetActive(false);
    count->object()->SetActive(false);
    Frame();
    const int blank = Lit();
    title->object()->SetActive(true);
    Frame();
    const int english = Lit();
    manager.ChangeLg("fr");
    Frame();
    EXPECT_EQ(Shown(title), "Bonjour");
    EXPECT_GT(english, blank);
    EXPECT_NE(Lit(), english);         // The pixels follow the language.
    count->object()->SetActive(true);  // Inactive during the change: brought up to date when shown.
    EXPECT_EQ(Shown(count), "5 sur 7");
}

TEST_F(Localize, LabelChangedWhileActiveAndBackWhileHiddenShowsTheLanguageNow) {
    XUILocalize* title = Localizer("hello");
    Frame();
    manager.ChangeLg("fr");
    // No frame has run since the change: an active component updates within ChangeLg.
    EXPECT_EQ(Shown(title), "Bonjour");
    title->object()->SetActive(false);
    // The label still shows French here. Enabling must compare with the language last shown, not
    // just ask whether the language differs from the one at the start.
    manager.ChangeLg("en");
    title->object()->SetActive(true);
    EXPECT_EQ(Shown(title), "Hello");
    // Enabling without a change does not localize again.
    title->label()->SetText("kept");
    title->object()->SetActive(false);
    title->object()->SetActive(true);
    EXPECT_EQ(Shown(title), "kept");
}

TEST_F(Localize, FixedTextStaysUntilParametersEndIt) {
    XUILocalize* count = Localizer("count");
    Frame();
    count->ReplaceTextString("fixed");
    manager.ChangeLg("fr");
    EXPECT_EQ(Shown(count), "fixed");
    // Giving just a new key does not end the fixed text. ChangeKeyAndReplace does, because it
    // brings parameters, and these then follow the language again.
    count->Text("hello");
    EXPECT_EQ(Shown(count), "fixed");
    count->ChangeKeyAndReplace("count", std::vector<std::string>{"1", "2"});
    EXPECT_EQ(Shown(count), "1 sur 2");
    manager.ChangeLg("en");
    EXPECT_EQ(Shown(count), "1 of 2");
}

TEST_F(Localize, EmptyTextsAndMissingFilesShowTheMarker) {
    XUILocalize* empty = Localizer("empty");
    XUILocalize* missing = Localizer("hello");
    missing->fileName = "Nowhere";
    XUILocalize* none = Localizer("");
    none->label()->SetText("template");
    Frame();
    // The marker names the file without its folder but with its extension, then the key:
    // "UI/Main.txt" and "empty" give "Main.txt_empty". An empty key is no miss and leaves the
    // label's own text alone.
    EXPECT_EQ(Shown(empty), "missing!_Main.txt_empty");
    EXPECT_EQ(Shown(missing), "missing!_Nowhere_hello");
    EXPECT_EQ(Shown(none), "template");
}

TEST_F(Localize, InputsGetThePlaceholderAndSpritesTheName) {
    WidgetInput* input = Add<WidgetInput>("input");
    WidgetLabel* inner = Add<WidgetLabel>("text", input->object());
    // This link makes the inner label the input's own, so the localized text goes to defaultText
    // and the label's text is not set to it.
    input->label = inner;
    Localizer("hello", inner->object());

    atlas = MakeAtlas();
    WidgetButton* button = Add<WidgetButton>("button");
    WidgetSprite* sprite = Add<WidgetSprite>("icon", button->object());
    sprite->SetAtlas(atlas.get());
    // The button's tween target decides which sprite also updates normalSprite. The other sprite
    // sits under the same button but is not the target.
    button->tweenTarget = sprite->object();
    Localizer("icon", sprite->object());
    WidgetSprite* other = Add<WidgetSprite>("other", button->object());
    other->SetAtlas(atlas.get());
    XUILocalize* otherLocalizer = Localizer("hello", other->object());
    Frame();
    otherLocalizer->OnLocalize();
    EXPECT_EQ(input->defaultText, "Hello");
    EXPECT_NE(inner->text(), "Hello");
    EXPECT_EQ(sprite->spriteName(), "white");
    EXPECT_EQ(button->normalSprite, "white");
    EXPECT_EQ(other->spriteName(), "Hello");  // Only the button's own target changes its sprite.
    manager.ChangeLg("fr");
    EXPECT_EQ(sprite->spriteName(), "frame");
    EXPECT_EQ(button->normalSprite, "frame");
}

// Under right-to-left the labels print Arabic converted, parameters included; what is converted already stays.
TEST_F(Localize, ArabicGoesToTurnedLabelsInTheFormTheyPrint) {
    XUILocalize* title = Localizer("hello");
    XUILocalize* count = Localizer("count");
    XUILocalize* fixed = Localizer("hello");
    Frame();
    manager.ChangeLg("ar");
    count->ReplaceTextLabel({"5", "7"});
    const std::string converted = StringUtil::TransArabStr(arabicHello);
    fixed->ReplaceTextString(converted);
    // Makes sure the conversion changes this text at all; otherwise the checks below would hold
    // without any conversion.
    EXPECT_NE(converted, arabicHello);
    EXPECT_EQ(Shown(title), converted);
    // The parameters go in first and the finished line is converted as a whole, so the order of
    // its parts is settled with the numbers in place.
    EXPECT_EQ(Shown(count), StringUtil::TransArabStr("5 " + arabicOf + " 7"));
    // This text was converted before it was handed over, so it must not be converted a second
    // time.
    EXPECT_EQ(Shown(fixed), converted);
    manager.ChangeLg("en");
    EXPECT_EQ(Shown(title), "Hello");
    EXPECT_EQ(Shown(count), "5 of 7");
}

TEST_F(Localize, FixedTextWithoutALabelIsOnlyStored) {
    // The object has no widget at all. Both replace calls and the frame after them must get by
    // without a label and log no error.
    Engine::Ref<Engine::SceneObject> bare = Engine::SceneObject::Create("bare");
    XUILocalize* localizer = Localizer("hello", bare.get());
    EXPECT_NO_THROW(localizer->ReplaceTextString("x"));
    EXPECT_NO_THROW(localizer->ReplaceTextLabel({"1"}));
    Frame();
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace GameFrameWork
