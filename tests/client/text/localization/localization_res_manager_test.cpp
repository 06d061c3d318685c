/*
 * Tests how language packs are checked, how a hot-update list is reduced to the languages in use,
 * and how a camera follows a right-to-left language. The tests work on the singleton manager,
 * while the fixture's hooks stand in for the installed packs. A pack check that succeeded is
 * remembered until Init, so a test that changes the packs must allow for it.
 */
#include "client/text/localization/localization_res_manager.h"

#include "client/assets/writer/res_text.h"
#include "client/text/localization/language_trans_camera.h"
#include "engine/graphics/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "tests/client/client_registry.h"
#include "tests/client/text/localization/localization_fixture.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

class Packs : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    static Engine::Ref<ResVO> Entry(const std::string& name) {
        auto entry = Engine::MakeRef<ResVO>();
        entry->name = name;
        entry->md5 = "0123";
        return entry;
    }
    LocalizationResManager& packs = LocalizationResManager::instance();
    LocalizationFiles files;
    LogCapture log;
};

TEST_F(Packs, DataPackIsTestedFirstAndOnlyCompleteLanguagesAreCached) {
    std::set<std::string> present;
    int asked = 0;
    // The comma operator counts the question and then gives the answer. The hook refers to locals
    // of this test, and the fixture drops it before touching the managers again.
    LocalizationResManager::packPresent = [&](const std::string& path) { return ++asked, present.contains(path); };
    // The result tells how far the check came: -1 without the data pack, -2 with the data pack but
    // no text pack, 0 with both. Going from -1 to -2 to 0 without Init shows that failures are
    // asked again.
    EXPECT_EQ(packs.GetLanguageRes("fr"), -1);
    present.insert("GameData/basedb_F/fr");
    EXPECT_EQ(packs.GetLanguageRes("fr"), -2);
    present.insert("GameData/language_F/fr");
    EXPECT_EQ(packs.GetLanguageRes("fr"), 0);
    // With the packs gone, a remembered 0 must still come back, and without a single question to
    // the hook.
    present.clear();
    asked = 0;
    EXPECT_EQ(packs.GetLanguageRes("fr"), 0);
    EXPECT_EQ(asked, 0);
    packs.Init();  // A language change forgets the checks.
    EXPECT_EQ(packs.GetLanguageRes("fr"), -1);
}

TEST_F(Packs, HotUpdateKeepsOnlyTheCurrentAndEnglishPacks) {
    XLocalizationTextPath::ChangeLg("de");
    LocalizationResManager::ResTable list;
    for (const char* name :
         {"GameData/language_F/fr", "GameData/language_F/en", "GameData/basedb_F/basedata_jit",
          "GameData/language_F/de", "GameData/language_F/de/extra", "UI/Main", "GameData/basedb_F/en"})
        list.map.Set(std::string("key:") + name, Entry(name));
    ResText update;
    packs.FilterLanguageRes(list, update);
    std::vector<std::string> kept;
    for (const auto& [key, entry] : list.map) kept.push_back(entry->name);
    // "de/extra" goes although "de" is the current language, so a matching beginning is not
    // enough. "basedata_jit" stays although it names no language, and "UI/Main" lies outside the
    // language folders. The survivors keep their order.
    EXPECT_EQ(kept, (std::vector<std::string>{"GameData/language_F/en", "GameData/basedb_F/basedata_jit",
                                              "GameData/language_F/de", "UI/Main", "GameData/basedb_F/en"}));
    EXPECT_NE(update.text().find("GameData/language_F/fr"), std::string::npos);
    EXPECT_NE(update.text().find("GameData/language_F/de/extra"), std::string::npos);
    EXPECT_EQ(log.Count("过滤掉 不参与热更新的路径:GameData/language_F/fr"), 1u);
    // The language folder may stand anywhere in the name, not just at its start.
    EXPECT_TRUE(LocalizationResManager::CheckLanguageRes(*Entry("x/GameData/basedb_F/y")));
    EXPECT_FALSE(LocalizationResManager::CheckLanguageRes(*Entry("GameData/other")));
}

TEST_F(Packs, CameraMirrorsOnEachFlagChange) {
    Engine::Ref<Engine::SceneObject> eye = Engine::SceneObject::Create("eye");
    auto* camera = eye->AddComponent<Engine::Camera>();
    eye->AddComponent<LanguageTransCamera>();
    // Taken before the first step, as the value to compare with. Mirroring negates m00, which is
    // exact for floats, so the checks can use equality.
    const float plain = camera->projectionMatrix().m00;
    auto& manager = XLocalizationManager::instance();
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(camera->projectionMatrix().m00, plain);
    files.present.insert("ar");
    manager.ChangeLg("ar");
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(camera->projectionMatrix().m00, -plain);
    // A second step without a language change. A component that flipped on each step would be back
    // at plain here.
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(camera->projectionMatrix().m00, -plain);  // Once per change.
    manager.ChangeLg("en");
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(camera->projectionMatrix().m00, plain);
    EXPECT_FALSE(manager.isImageOpt);
    Engine::Player::Shutdown();
}

}  // namespace
}  // namespace GameFrameWork
