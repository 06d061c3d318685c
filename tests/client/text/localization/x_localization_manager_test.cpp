/*
 * Tests the manager that finds a module's table for the current language, keeps it loaded and
 * answers lookups from it. Most tests put tables into the fixture's memory files, ask by module
 * and key, and then change the language, the packs or the kept tables to see what is read again.
 * The rest cover placeholders, change events, the built-in texts chosen by device language, and
 * access from Lua. The manager is a singleton, so handlers and static settings have to be undone
 * by the test that set them.
 */
#include "client/text/localization/x_localization_manager.h"

#include "client/net/connection/error_code_manager.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_popup_list.h"
#include "client/ui/toolkit/widget_root.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/toolkit/widget_text.h"
#include "client/ui/toolkit/widget_tools.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/client/text/localization/localization_fixture.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

class Manager : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    XLocalizationManager& manager = XLocalizationManager::instance();
    LocalizationFiles files;
    LogCapture log;
};

TEST_F(Manager, ModuleNamesWithOrWithoutExtensionAndFoldersNameOneTable) {
    files.Module("zh-CN", "Common", "ok,好\n");
    Engine::Ref<XLocalization> table = manager.GetModuleLocal("Common");
    // The path is made from the current language, which the fixture sets to zh-CN, and the module
    // name. Folders and the extension in the request are ignored, so "UI/Windows/Common.txt" ends
    // at this same file.
    EXPECT_EQ(table->filePathName, "GameData/language_F/zh-CN/Common.txt");
    EXPECT_EQ(manager.GetModuleLocal("Common.txt"), table);
    EXPECT_EQ(manager.GetValue("UI/Windows/Common.txt", "ok"), "好");
    // Three different misses: an empty key gives an empty text, an unknown key gives the key
    // itself, and a module without a file gives no value.
    EXPECT_EQ(manager.GetValue("Common", ""), "");
    EXPECT_EQ(manager.GetValue("Common", "absent"), "absent");
    EXPECT_EQ(manager.GetValue("Missing", "x"), std::nullopt);
}

TEST_F(Manager, ServerResultCodesReadTheirTextsFromTheErrorCodeModule) {
    ErrorCodeManager& codes = ErrorCodeManager::instance();
    // Code 123 is looked up under the prefix -1 instead of the 5 passed in, while 10001 and 10002
    // below use it, as in "5_10001".
    EXPECT_EQ(codes.GetErrorCodeTxt(5, 123), "-1_123");  // No table yet: the key.
    files.Module("zh-CN", "ErrorCode", "-1_123,服务器繁忙\n5_10001,体力不足\n");
    // Drops what the first lookup left behind, so that the module added since is read.
    manager.ClearAllText();
    EXPECT_EQ(codes.GetErrorCodeTxt(5, 123), "服务器繁忙");
    EXPECT_EQ(codes.GetErrorCodeTxt(5, 10001), "体力不足");
    EXPECT_EQ(codes.GetErrorCodeTxt(5, 10002), "5_10002");
}

TEST_F(Manager, ScriptsReadAndReplaceTheLoadedTables) {
    files.Module("zh-CN", "Common", "ok,好\n");
    EXPECT_EQ(manager.GetValue("Common", "ok"), "好");
    Engine::LuaVM vm;
    // The script takes the count before it replaces the dictionary, and its local keeps the old
    // one alive. That is why the results are 1, 0 and the old dictionary, which is handed back
    // further down.
    const auto kept = vm.DoString(R"(
        local M = Client.GameFrameWork.XLocalizationManager.instance
        local tables = M.mLocalDice
        local count = tables.Count
        M.mLocalDice = {}
        return count, M.mLocalDice.Count, tables
    )");
    EXPECT_EQ(kept.at(0).AsInt32(), 1);
    EXPECT_EQ(kept.at(1).AsInt32(), 0);
    EXPECT_EQ(manager.GetValue("Common", "ok"), "好");  // Read again.
    // One read for the first lookup and one after the script emptied the dictionary.
    EXPECT_EQ(files.reads["GameData/language_F/zh-CN/Common.txt"], 2);
    vm.globals()->Set(Engine::Value("tables"), kept.at(2));
    vm.DoString("Client.GameFrameWork.XLocalizationManager.instance.mLocalDice = tables");
    EXPECT_EQ(manager.mLocalDice.size(), 1u);
    // An empty Lua table is accepted as an empty dictionary, but a number where a table object
    // belongs must raise an error.
    EXPECT_THROW(vm.DoString("Client.GameFrameWork.XLocalizationManager.instance.mLocalDice = {a = 1}"), Engine::Error);
}

TEST_F(Manager, ParametersFillPlaceholdersInTurn) {
    files.Module("zh-CN", "M", "two,{0} and {1}\n");
    using V = Engine::Value;
    // Parameters are put in one after another over the whole text. With "{1}" and "b", the first
    // step gives "{1} and {1}" and the second replaces both, hence "b and b". A null parameter
    // leaves an empty place, and a placeholder without a parameter stays as written.
    const struct {
        std::vector<V> parameters;
        std::string text;
    } cases[] = {
        {{V(3), V(10)}, "3 and 10"}, {{V(3)}, "3 and {1}"}, {{V("{1}"), V("b")}, "b and b"},
        {{V(), V("x")}, " and x"},   {{}, "{0} and {1}"},
    };
    for (const auto& c : cases) EXPECT_EQ(manager.GetValue("M", "two", c.parameters), c.text);
}

TEST_F(Manager, LanguageChangeSetsFlagsAndNotifiesInOrder) {
    std::vector<std::string> heard;
    auto listen = [&](const char* name) {
        return EventManager::instance().AddHandler(
            name, [&heard, name](const Engine::Value&, std::string_view, const EventArgs&) { heard.push_back(name); });
    };
    // The returned handlers are kept because DelHandler needs their pointers at the end.
    auto before = listen("BEFORE_ON_LOCALIZE"), after = listen("CHANGE_LANGUAGE");
    files.Module("zh-CN", "M", "k,中\n");
    // Holding this reference keeps the old table alive, so a new one cannot get the same address
    // and the comparison below is sound.
    Engine::Ref<XLocalization> old = manager.GetModuleLocal("M");
    auto flags = [] {
        return std::vector<bool>{XLocalizationManager::instance().isImageOpt,
                                 WidgetText::IsTrans,
                                 WidgetLabel::IsTrans,
                                 WidgetSprite::IsTrans,
                                 WidgetPopupList::IsTrans,
                                 WidgetTools::IsTrans};
    };
    // No pack for "ar" is present here. The flags and the current code still follow the language
    // asked for.
    manager.ChangeLg("ar");
    EXPECT_EQ(flags(), std::vector<bool>(6, true));
    EXPECT_EQ(manager.GetCurrentLg(), "ar");
    EXPECT_NE(manager.GetModuleLocal("M"), old);  // Tables were forgotten.
    EXPECT_EQ(heard, (std::vector<std::string>{"BEFORE_ON_LOCALIZE", "CHANGE_LANGUAGE"}));
    manager.ChangeLg("en");
    EXPECT_EQ(flags(), std::vector<bool>(6, false));
    // Turns the flags on again, so that ClearAllTransFlag has something to clear.
    manager.ChangeLg("ar");
    manager.ClearAllTransFlag();
    EXPECT_EQ(flags(), std::vector<bool>(6, false));
    // The handlers write to a local vector and the event manager outlives this test, so they must
    // be removed before it ends.
    EventManager::instance().DelHandler("BEFORE_ON_LOCALIZE", before.get());
    EventManager::instance().DelHandler("CHANGE_LANGUAGE", after.get());
}

TEST_F(Manager, LanguageWithoutPacksReadsEnglishUntilTheyArrive) {
    files.Module("en", "M", "k,English\n");
    // Written straight into the map because Module would also mark "fr" as present.
    files.files["GameData/language_F/fr/M.txt"] = "key,fr\nk,Français\n";
    manager.ChangeLg("fr");
    EXPECT_EQ(manager.GetValue("M", "k"), "English");
    EXPECT_EQ(manager.GetValue("M", "k"), "English");
    // Said once, naming the folder that is missing.
    EXPECT_EQ(log.Count("The language \"fr\" shows the English texts: its pack GameData/basedb_F/fr/ is not"), 1u);
    // The next lookup must switch to French with no further ChangeLg, so neither the failed pack
    // check nor the English table may stick.
    files.present.insert("fr");
    EXPECT_EQ(manager.GetValue("M", "k"), "Français");
}

TEST_F(Manager, BuiltInTextsFollowTheDeviceLanguageWithEnglishBehind) {
    // The language is a suffix of the key: "loading5" on a Korean device is looked up as
    // "loading5_ko", then as "loading5_en". If both are absent, the English key comes back, as
    // with "none_en" below.
    const std::string text = "key,all\nloading5_ko,로딩\nloading5_en,Loading\nonly_en,English only\n";
    Engine::Resources::Register(std::string(XLocalizationManager::preLanguagePath) + ".txt",
                                Engine::MakeRef<Engine::TextAsset>("Language", Engine::ToBytes(text)));
    XLocalizationManager device;  // A fresh manager reads the device language on first use.
    XLocalizationManager::systemLanguage = "Korean";
    EXPECT_EQ(device.GetResourcesLanguage("loading5"), "로딩");
    EXPECT_EQ(device.GetResourcesLanguage("only"), "English only");
    EXPECT_EQ(device.GetResourcesLanguage("none"), "none_en");
    // The setting is static and would carry Korean into later tests.
    XLocalizationManager::systemLanguage = "English";
    EXPECT_EQ(XLocalizationManager::CodeOfSystemLanguage("ChineseSimplified"), "zh-CN");
    EXPECT_EQ(XLocalizationManager::CodeOfSystemLanguage("Klingon"), "en");
}

TEST_F(Manager, ScriptParameterTablesOfTheWrongLengthAreSkipped) {
    auto table = [](std::vector<Engine::Value> items) {
        struct Sequence : Engine::ScriptReference {
            std::vector<Engine::Value> items;
            bool IsFunction() const override { return false; }
            bool alive() const override { return true; }
            bool Equals(const ScriptReference& other) const override { return this == &other; }
            std::size_t Hash() const override { return 0; }
            Engine::Value Get(const Engine::Value& key) const override {
                // Lua counts from 1, so key 1 reads items[0]. Key 0 becomes -1, which wraps to a
                // huge unsigned index and gives an empty value.
                const std::size_t i = std::size_t(key.AsInt64() - 1);
                return i < items.size() ? items[i] : Engine::Value();
            }
            void Set(const Engine::Value&, const Engine::Value&) override {}
            std::int64_t Length() const override { return std::int64_t(items.size()); }
            void ForEach(const std::function<void(const Engine::Value&, const Engine::Value&)>&) const override {}
            std::vector<Engine::Value> Call(std::span<const Engine::Value>) const override { return {}; }
        };
        auto sequence = Engine::MakeRef<Sequence>();
        sequence->items = std::move(items);
        return Engine::Value(Engine::Ref<Engine::ScriptReference>(sequence));
    };
    // The length decides the meaning: one item is a plain number, three are table name, id and
    // field. The two-item table fits neither, so it is logged and skipped.
    const Engine::Value stack[] = {table({Engine::Value(5)}), table({Engine::Value("a"), Engine::Value("b")}),
                                   table({Engine::Value("Item"), Engine::Value(7), Engine::Value("name")})};
    std::vector<std::string> texts;
    std::vector<Engine::Ref<LocationParmVO>> parameters;
    manager.ReplaceTextByArr(stack, texts, parameters);
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[0]->numberValue, "5");
    EXPECT_EQ(parameters[1]->tableName, "Item");
    EXPECT_EQ(parameters[1]->id, "7");
    // Texts and parameters stay in step: the skipped table leaves no gap in either list.
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "Item.7.name"}));
    EXPECT_EQ(log.Count("动态替换文本的格式有误"), 1u);
}

}  // namespace
}  // namespace GameFrameWork
