/*
 * Checks how asset paths map to bundles and names, how files and scrambled Lua modules are read
 * back, and when shared assets are unloaded. The naming tests are pure string rules. The others
 * write small files or bundles into the fixture's package folder, register them in the version
 * table and call Manifest before loading. The script key, the Lua host and the list of shared
 * assets are static state, so each test sets what it needs first.
 */
#include "client/lua/host/lua_manager.h"
#include "client/net/buffers/socket_byte.h"
#include "engine/content/text_asset.h"
#include "engine/device/settings.h"
#include "engine/scene/player.h"
#include "engine/script/lua_reference.h"
#include "tests/client/assets/asset_fixture.h"
#include "tests/support/log_capture.h"

namespace AssetTest {
namespace {

TEST(BundleNaming, MarkedFoldersGroupAssets) {
    struct Case {
        std::string path;
        bool oneFile;
        std::string bundle, name;
    };
    // The first row has no marked folder, so the file is its own bundle and keeps its full path as
    // its name. The grouped rows use the containing folder and drop the extension. "Icon_Arrow"
    // has "_A" in the file name itself: it counts as grouped, yet its bundle is still the full
    // path. Backslashes are turned into slashes first, and "GameDataExtra" shows that "GameData"
    // matches as a mere prefix.
    const std::vector<Case> cases{
        {"UI/Win/Bag/bag_bg.png", true, "UI/Win/Bag/bag_bg.png", "UI/Win/Bag/bag_bg.png"},
        {"UI/Atlas/Common_A/btn_ok.png", false, "UI/Atlas/Common_A", "btn_ok"},
        {"Effect/Fire_A/Big_A/spark.mat", false, "Effect/Fire_A/Big_A", "spark"},
        {"GameData/language_F/en/common.txt", false, "GameData/language_F/en", "common"},
        {"LuaScript/Game/Login/LoginWin.bytes", false, "LuaScript/Game/Login", "LoginWin"},
        {"Model/Hero_F/hero01.fbx", false, "Model/Hero_F", "hero01"},
        {"UI/Icon_Arrow.png", false, "UI/Icon_Arrow.png", "Icon_Arrow"},
        {"UI\\Atlas\\Common_A\\btn_ok.png", false, "UI/Atlas/Common_A", "btn_ok"},
        {"GameDataExtra/x.txt", false, "GameDataExtra", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypeAB::isOneFile(c.path), c.oneFile) << c.path;
        EXPECT_EQ(TypeAB::GetFileABPath(c.path), c.bundle) << c.path;
        EXPECT_EQ(TypeAB::GetFileABName(c.path), c.name) << c.path;
    }
    TypeAB rules;
    EXPECT_TRUE(rules.isTypeA("GameData/a_A/x.txt"));  // "_A" after "GameData" wins.
    EXPECT_TRUE(rules.isTypeF("Model/Hero_F/x.fbx"));
    EXPECT_TRUE(rules.isTypeO("Scenes/Stream/x.scene"));
    EXPECT_EQ(PathData::GetBundleName("abc_def.assetbundles"), "abc_def.assetbundles");
    // Without an extension the name is cut at the underscore; with one, as in the line above, it
    // is returned whole.
    EXPECT_EQ(PathData::GetBundleName("abc_def"), "abc");
    EXPECT_EQ(PathData::GetBundleName("abc"), "abc");
}

class FileAccess : public AssetsTest {};

TEST_F(FileAccess, ReadsDropALeadingMarkAndGrowTheSharedBuffer) {
    const fs::path file = root / "f.bin";
    // These three bytes are the UTF-8 byte order mark. A file holding nothing else reads as empty,
    // while the same bytes further in are data and must stay.
    Engine::Files::Replace(file, Engine::Bytes{0xEF, 0xBB, 0xBF});
    EXPECT_TRUE(AssetManager::ReadByteByFileStream(file.string()).empty());
    Engine::Files::Replace(file, Engine::Bytes{1, 0xEF, 0xBB, 0xBF, 2});
    EXPECT_EQ(AssetManager::ReadByteByFileStream(file.string()), (Engine::Bytes{1, 0xEF, 0xBB, 0xBF, 2}));
    Engine::Bytes big(3 * 1024 * 1024);
    // The pattern 0, 7, 14 and so on goes through all 256 byte values before repeating, so most
    // lost or misplaced pieces would show. It also does not begin with a mark that the read would
    // drop.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    Engine::Files::Replace(file, big);
    EXPECT_EQ(AssetManager::ReadByteByFileStream(file.string()), big);
    EXPECT_THROW(AssetManager::ReadByteByFileStream((root / "none").string()), Engine::Error);
}

TEST_F(FileAccess, ScriptsComeDescrambledFromBundles) {
    Engine::Settings::SetCurrent(Engine::Settings::FromText(R"({"scriptKey":"0123456789abcdefghijkl"})", "test"));
    AssetManager::SetCodeKey("0123456789abcdefghijkl");
    EXPECT_EQ(AssetManager::code_key_bytes().AsBytes(), Engine::ToBytes("0123456789abcdefghijkl"));
    const std::string source = "return 'a module that is longer than the key'";
    Engine::Bytes scrambled = Engine::ToBytes(source);
    // CodeLua changes the bytes in place, which is why the plain source is kept in a separate
    // string.
    AssetManager::CodeLua(scrambled);
    EXPECT_NE(scrambled, Engine::ToBytes(source));
    // The key has 22 characters, so byte 22 meets key character 22 mod 22 = 0, which is '0'. XOR
    // with the plain byte brings that character back.
    EXPECT_EQ(scrambled[22] ^ source[22], '0');  // The key repeats.

    Engine::BundleWriter writer;
    // Module "a.b" becomes "LuaScript/a/b.bytes", and its bundle is registered under the folder
    // "LuaScript/a".
    writer.Add("Assets/ResourcesData/LuaScript/a/b.bytes", scrambled);
    writer.Write(root / "package" / "ABAsset" / "lua_a.assetbundles");
    versions->Add("LuaScript/a", "lua_a.assetbundles");
    // Starts as true so that the false expected after the successful load proves the call wrote
    // it.
    bool isBaseData = true;
    LogCapture log;
    EXPECT_FALSE(AssetManager::LoadLuaByteSync("a.b", isBaseData));  // No manifest yet.
    EXPECT_EQ(log.Count("AB配置文件Manifest还没加载！  a.b"), 1u);
    Manifest({});
    const auto bytes = AssetManager::LoadLuaByteSync("a.b", isBaseData);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(Engine::AsText(*bytes), source);
    EXPECT_FALSE(isBaseData);
    // Here the bundle exists but the entry does not: the result is empty and the path is logged,
    // with no exception.
    EXPECT_FALSE(AssetManager::LoadLuaByteSync("a.missing", isBaseData));
    EXPECT_EQ(log.Count("Lua AssetBundle Load File ,Check : Path:LuaScript/a/missing.bytes"), 1u);
    EXPECT_THROW(AssetManager::SetCodeKey("short"), Engine::Error);
}

TEST_F(FileAccess, TheLuaHostRequiresScrambledModulesFromBundles) {
    AssetManager::SetCodeKey("0123456789abcdefghijkl");
    // Takes the source by value and returns scrambled bytes, so each module goes into its bundle
    // in the form the loader expects.
    const auto scrambled = [](std::string source) {
        Engine::Bytes bytes = Engine::ToBytes(source);
        AssetManager::CodeLua(bytes);
        return bytes;
    };
    Engine::BundleWriter writer;
    writer.Add("Assets/ResourcesData/LuaScript/GameLuaMain.bytes",
               scrambled("local util = require('Game.Util') function main() return {answer = util.answer} end"));
    writer.Write(root / "package" / "ABAsset" / "lua_root.assetbundles");
    Engine::BundleWriter game;
    // This module sits in a second bundle, so the `require` in main has to resolve another folder
    // through the version table.
    game.Add("Assets/ResourcesData/LuaScript/Game/Util.bytes", scrambled("return {answer = 42}"));
    game.Write(root / "package" / "ABAsset" / "lua_game.assetbundles");
    versions->Add("LuaScript", "lua_root.assetbundles");
    versions->Add("LuaScript/Game", "lua_game.assetbundles");
    Manifest({});
    // Comes before InitLua, since the host loads GameLuaMain and the module it requires while it
    // starts.
    AssetManager::ServeScripts();
    LuaManager::InitLua([] { LuaManager::mainTable = LuaManager::RunMain(); }, "GameLuaMain");
    ASSERT_NE(LuaManager::mainTable, nullptr);
    EXPECT_EQ(LuaManager::mainTable->Get("answer").AsInt32(), 42);
    LuaManager::DestoryLua();
    // The script source is static; clearing it keeps later tests from loading through this one's
    // bundles.
    LuaScriptSource::current() = {};
}

TEST_F(FileAccess, SharedAssetsExpireOnlyWhenIdleAndUnused) {
    const ResVORef atlas = Bundle("UI/Shared.thing", "shared.assetbundles", {{"UI/Shared.thing", "ok"}});
    Bundle("UI/Other_A", "other.assetbundles", {{"UI/Other_A/x.thing", "x"}});
    Manifest({});
    CommonAssetManager::InitGameCommonAssets({"UI/Shared.thing"});
    EXPECT_TRUE(CommonAssetManager::IsCommonAsset("UI/Shared.thing"));
    EXPECT_TRUE(CommonAssetManager::IsCommonAbsAset("UI/Shared.thing"));
    // Both paths fall into the bundle "UI/Other_A", and two shared assets from one bundle are
    // refused. The valid list is then set again, so the rest of the test does not depend on what
    // the failed call left.
    EXPECT_THROW(CommonAssetManager::InitGameCommonAssets({"UI/Other_A/x.thing", "UI/Other_A/y.thing"}), Engine::Error);
    CommonAssetManager::InitGameCommonAssets({"UI/Shared.thing"});

    Calls calls;
    CommonAssetManager::LoadCommonAsset("UI/Shared.thing", calls.callback(), Engine::Value("mine"));
    Frame();
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(*calls.seen[0].second.TextIf(), "mine");  // The caller's parameter, not the path.
    EXPECT_FALSE(CommonAssetManager::ClockOf("UI/Shared.thing"));

    Engine::Player::Step(0.1f);  // A clock that starts at 0 counts as none.
    // Loading started no clock; marking the asset free does.
    CommonAssetManager::SetABAssetFree("UI/Shared.thing");
    ASSERT_TRUE(CommonAssetManager::ClockOf("UI/Shared.thing"));
    CommonAssetManager::AddSpriteDepend(42, "UI/Shared.thing");
    CommonAssetManager::SetAssetAliveTime("UI/Shared.thing", 1);
    // Six steps of 0.3 s make 1.8 s, past the alive time of 1 s, so from here on only the sprite
    // can hold the bundle.
    for (int i = 0; i < 6; ++i) Engine::Player::Step(0.3f);
    CommonAssetManager::CheckAssetDestroy();
    EXPECT_TRUE(AssetManager::HasAB(atlas));  // A live sprite keeps it.
    CommonAssetManager::RemoveSpriteDepend(42, {"UI/Shared.thing"});
    CommonAssetManager::CheckAssetDestroy();
    EXPECT_FALSE(AssetManager::HasAB(atlas));
    CommonAssetManager::CheckAssetDestroy();
    EXPECT_FALSE(CommonAssetManager::ClockOf("UI/Shared.thing"));  // The bundle is gone, so is its clock.
}

}  // namespace
}  // namespace AssetTest
