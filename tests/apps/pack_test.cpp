/*
 * Packs a small content tree written for each test and checks the result from both sides: the
 * files on disk and what the client's own loaders make of them. The fixture writes the tree and
 * the usual options; a test adjusts them, calls ContentPacker::Pack and reads the install and cdn
 * folders of the output. Version.txt maps a bundle's path to its file name, and the manifest is
 * keyed by those file names, so most checks go through the first to read the second. The tests
 * that start the client use process-wide managers, which they reset before use and clear at the
 * end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/asset_pack_manager.h"
#include "client/assets/loading/common_asset_manager.h"
#include "client/assets/loading/version_seam.h"
#include "client/assets/pack/content_packer.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/assets/writer/custom_data_controler.h"
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"
#include "client/update/version/decompress_package_file_manager.h"
#include "client/update/version/game_version.h"
#include "client/update/version/version_list.h"
#include "engine/base/compress.h"
#include "engine/base/digest.h"
#include "engine/base/files.h"
#include "engine/content/async_operation.h"
#include "engine/content/content_importers.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/content/zip_archive.h"
#include "engine/device/application.h"
#include "engine/scene/scene_file.h"
#include "tests/client/client_registry.h"

namespace {

namespace fs = std::filesystem;
using namespace GameFrameWork;

// Options gives it to the packer and the client tests give it to AssetManager::SetCodeKey; the two
// have to agree for scripts to come back as plain text. It has 22 characters.
constexpr const char* key = "0123456789abcdefghijkl";

// Gives each test a folder of its own with the same starting tree, which the test may add to
// before it packs.
class Pack : public testing::Test {
protected:
    // Runs once, before the first test of the suite: the templates name component types such as
    // Client.WidgetLabel, which have to be registered before a template that uses them can be
    // read.
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::RegisterContentImporters();
    }

    void SetUp() override {
        // The test's name and the process id keep tests that run side by side in separate
        // processes out of each other's folders.
        root = fs::path(testing::TempDir()) /
               ("pack-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        // Process ids are used again, so a folder left by a run that never reached TearDown may
        // have this very name.
        fs::remove_all(root);
        // A template in a bundle of its own names a material of one grouped folder, which names a texture of
        // another; a script and a text file complete the tree.
        Write("UI/Win.prefab", R"({"object": {"name": "Win", "components": [{"type": "Engine.MeshRenderer",
                                   "fields": {"_materials": [{"asset": "Mat_A/red.mat"}]}}]}})");
        Write("Mat_A/red.mat", R"({"shader":"Unlit","textures":{"_MainTex":"Tex_A/red"}})");
        Write("Tex_A/red.png", "not really a picture");
        Write("Data/hello.txt", "hello from a bundle");
        Write("CustomDatas/Audio/Music.bnk", "bank");
        Write("CustomDatas/Audio/Init.bnk", "init");
        Write("LuaScript/game/main.lua", "return 'a module longer than the twenty-two key characters'");
    }
    void TearDown() override { fs::remove_all(root); }

    // Makes the missing folders and replaces a file that is already there, so a test can write one
    // path several times with different contents, as the template test does with UI/Bad.prefab.
    void Write(const std::string& path, std::string_view text) {
        fs::create_directories((root / "tree" / path).parent_path());
        Engine::Files::Replace(root / "tree" / path, text);
    }

    // Only the output folder varies, relative to root; the source is always the test's one tree.
    // The extension "ab" gives 97 + 98 - 1 = 194, the number that later shows in the name
    // Music-194.bnk.
    PackOptions Options(const std::string& output) const {
        return {.source = root / "tree",
                .output = root / output,
                .versionTime = "1.0.3",
                .scriptKey = key,
                .aliasNameExt = "ab"};  // 97 + 98 - 1 zero bytes.
    }

    // Reads a folder into a map from relative path to contents, so that comparing two maps
    // compares names and bytes at once, wherever the folders lie. Folders themselves are skipped:
    // an empty one makes no difference.
    static std::map<std::string, Engine::Bytes> Files(const fs::path& folder) {
        std::map<std::string, Engine::Bytes> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder).generic_string()] = Engine::Files::ReadBytes(entry.path());
        }
        return files;
    }

    // Holds the source tree, the packed outputs and the client's data folder; TearDown removes
    // them together.
    fs::path root;
};

// Packs one tree into two folders, so nothing that changes between runs, such as the output's path
// or the time of day, may get into a file or its name.
TEST_F(Pack, SameTreeGivesSameBytesAndFullDependencyLists) {
    ContentPacker::Pack(Options("one"));
    ContentPacker::Pack(Options("two"));
    const auto one = Files(root / "one");
    EXPECT_EQ(one, Files(root / "two"));

    const Serialization list = Serialization::Parse(Engine::Files::ReadText(root / "one/install/Version.txt"));
    std::map<std::string, GameVersionABVO> byPath;
    for (const GameVersionABVO& line : list.abList) byPath[line.pathName] = line;
    ASSERT_TRUE(byPath.contains("ABAsset"));  // The manifest lists itself.
    ASSERT_TRUE(byPath.contains("UI/Win.prefab"));
    ASSERT_TRUE(byPath.contains("LuaScript/game"));
    EXPECT_EQ(Engine::Files::ReadText(root / "one/install/VersionTime.txt"), "1.0.3");
    // Sound banks are padded and renamed; the start-up bank is not.
    ASSERT_EQ(list.notABList.size(), 2u);
    EXPECT_EQ(list.notABList[0].pathName, "CustomDatas/Audio/Init.bnk");
    EXPECT_EQ(list.notABList[1].pathName, "CustomDatas/Audio/Music-194.bnk");
    // Undoing the padding takes the file's name as well as its bytes, and has to give back exactly
    // the four bytes of the source bank.
    EXPECT_EQ(
        CustomDataControler::AudioFileUnConfusion(one.at("install/CustomDatas/Audio/Music-194.bnk"), "Music-194.bnk"),
        Engine::ToBytes("bank"));
    EXPECT_EQ(one.at("cdn/CustomDatas/Audio/Init.bnk"), Engine::ToBytes("init"));
    // The version time as a number, which marks the CDN's copies of the version list and of the
    // manifest.
    const std::string number = std::to_string(GameVersion::vesionForNum("1.0.3"));
    EXPECT_EQ(Engine::AsText(Engine::Compress::GzipDecompress(one.at("cdn/Version_" + number + "_zip.txt"))),
              Engine::AsText(one.at("install/Version.txt")));
    for (const auto& [path, line] : byPath) {
        EXPECT_TRUE(one.contains("install/ABAsset/" + line.fileName)) << path;
        // The 13 characters cut off are ".assetbundles", and the digest goes in before them:
        // ui_win.prefab.assetbundles is ui_win.prefab_<md5>.assetbundles on the CDN. The
        // manifest's file has no such ending, so it carries the version number instead.
        const std::string cdnName =
            path == "ABAsset" ? "ABAsset_" + number
                              : line.fileName.substr(0, line.fileName.size() - 13) + "_" + line.md5 + ".assetbundles";
        EXPECT_TRUE(one.contains("cdn/ABAsset/" + cdnName)) << cdnName;
    }

    std::string reason;
    // A bundle is a zip archive, the manifest's included; when it cannot be opened, reason says
    // why.
    const auto manifest = Engine::ZipArchive::OpenFile(root / "one/install/ABAsset/ABAsset", 0, reason);
    ASSERT_TRUE(manifest) << reason;
    const auto entry = manifest->Find("assetbundlemanifest.manifest");
    ASSERT_TRUE(entry);
    const auto json = nlohmann::json::parse(Engine::AsText(manifest->Read(*entry)));
    // The template names only the material. The texture's bundle is in its list because the packer
    // follows the material's own references too, and the order is checked along with the names.
    const std::string win = byPath["UI/Win.prefab"].fileName;
    // The texture's bundle opens before the material's, which opens before the template's.
    EXPECT_EQ(json["bundles"][win], nlohmann::json({byPath["Tex_A"].fileName, byPath["Mat_A"].fileName}));
    // A bundle that needs no other still has an entry, with an empty list.
    EXPECT_EQ(json["bundles"][byPath["Tex_A"].fileName], nlohmann::json::array());
}

// The message has to name both the material that holds the reference and the missing target, so
// that an author can find the place to mend.
TEST_F(Pack, BrokenReferenceFailsNamingTheFile) {
    Write("Mat_A/blue.mat", R"({"shader":"Unlit","textures":{"_MainTex":"Tex_A/missing"}})");
    try {
        ContentPacker::Pack(Options("out"));
        FAIL() << "the pack succeeded";
    } catch (const Engine::Error& error) {
        EXPECT_NE(std::string(error.what()).find("Mat_A/blue.mat"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Tex_A/missing"), std::string::npos) << error.what();
    }
    PackOptions options = Options("out");
    options.scriptKey = "short";
    EXPECT_THROW(ContentPacker::Pack(options), Engine::Error);
}

// The client's loader is asked first and its message becomes the expected one, so the two checks
// cannot drift apart. The path given to the loader carries the Assets/ResourcesData/ prefix, and
// the packer's message has to match that too.
TEST_F(Pack, RefusesATemplateAsTheClientWouldWithItsMessage) {
    // A misspelt stored field, a type the client does not know, and a value its field cannot hold.
    for (const std::string fields : {R"("mFontSise": 18)", R"("mFontSize": 18.5)"}) {
        // The closing brackets end, in turn, the fields, the component, the list, the object and
        // the file.
        const std::string bad =
            R"({"object": {"components": [{"type": "Client.WidgetLabel", "fields": {)" + fields + "}}]}}";
        for (const std::string& text : {bad, std::string(R"({"object": {"components": [{"type": "Client.Nope"}]}})")}) {
            Write("UI/Bad.prefab", text);
            std::string client;
            try {
                Engine::SceneFile::LoadTemplate(text, "Assets/ResourcesData/UI/Bad.prefab");
            } catch (const Engine::Error& error) {
                client = error.what();
            }
            // An empty message means that the client took the template, which would leave nothing
            // to compare the packer with.
            ASSERT_FALSE(client.empty()) << text;
            try {
                ContentPacker::Pack(Options("out"));
                ADD_FAILURE() << "packed " << text;
            } catch (const Engine::Error& error) {
                EXPECT_EQ(error.what(), client);
            }
        }
    }
    // The stored names pass.
    Write("UI/Bad.prefab", R"({"object": {"components": [{"type": "Client.WidgetLabel", "fields": {"mFontSize": 18,
                              "mWidth": 120, "mDepth": 3}}]}})");
    EXPECT_NO_THROW(ContentPacker::Pack(Options("out")));
}

// The part after # names a group inside the mixer. The dependency is on the bundle that holds the
// mixer's file, here the one for the folder Mix_A, and on nothing else.
TEST_F(Pack, APartOfAnAssetNeedsTheAssetsBundle) {
    Write("Mix_A/Main.mixer", R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}]})");
    Write("UI/Sound.prefab", R"({"object": {"components": [{"type": "Engine.AudioSource",
                                     "fields": {"_output": {"asset": "Mix_A/Main.mixer#Music"}}}]}})");
    ContentPacker::Pack(Options("out"));
    const Serialization list = Serialization::Parse(Engine::Files::ReadText(root / "out/install/Version.txt"));
    std::map<std::string, std::string> files;
    // The manifest knows bundles by file name only, so the paths have to be translated before the
    // lookup.
    for (const GameVersionABVO& line : list.abList) files[line.pathName] = line.fileName;
    std::string reason;
    const auto manifest = Engine::ZipArchive::OpenFile(root / "out/install/ABAsset/ABAsset", 0, reason);
    ASSERT_TRUE(manifest) << reason;
    const auto json =
        nlohmann::json::parse(Engine::AsText(manifest->Read(*manifest->Find("assetbundlemanifest.manifest"))));
    EXPECT_EQ(json["bundles"][files["UI/Sound.prefab"]], nlohmann::json({files["Mix_A"]}));
}

TEST_F(Pack, BakesSkinnedModelsForGpuSkinning) {
    const fs::path model = root / "tree/Art/soldier.gltf";
    fs::create_directories(model.parent_path());
    // The model is made by a script, so this test needs python3 and a working directory that holds
    // tools.
    ASSERT_EQ(std::system(("python3 tools/make_soldier.py " + model.string()).c_str()), 0);
    // None of the four files named here is in the tree: the pack bakes them from the model listed
    // in gpuSkinModels, and has to do so before it resolves the template's references.
    Write("Units/Soldier.prefab", R"({"object": {"name": "Soldier", "components": [{
        "type": "Client.GpuSkinPlayerBehaviour", "fields": {"anim": {"asset": "soldier.gpuskin"}, "mesh": {"asset": "soldier_gpuskin_mesh.gltf"},
        "mtrl": {"asset": "soldier_gpuskin.mat"}, "textureRawData": {"asset": "soldier_gpuskin.bytes"}}}]}})");
    PackOptions options = Options("one");
    options.gpuSkinModels = {"Art/soldier.gltf"};
    options.gpuSkinExposedBones = {"hand.R"};
    ContentPacker::Pack(options);
    options.output = root / "two";
    ContentPacker::Pack(options);
    // Baking has to be repeatable as well, or an unchanged model would get a new digest with each
    // pack.
    EXPECT_EQ(Files(root / "one"), Files(root / "two"));

    const Serialization list = Serialization::Parse(Engine::Files::ReadText(root / "one/install/Version.txt"));
    std::map<std::string, GameVersionABVO> byPath;
    for (const GameVersionABVO& line : list.abList) byPath[line.pathName] = line;
    for (const char* made : {"Art/soldier.gpuskin", "Art/soldier_gpuskin.bytes", "Art/soldier_gpuskin_mesh.gltf",
                             "Art/soldier_gpuskin.mat", "GpuSkin/gpuskin_lit.glsl"})
        EXPECT_TRUE(byPath.contains(made)) << made;
    std::string reason;
    const auto manifest = Engine::ZipArchive::OpenFile(root / "one/install/ABAsset/ABAsset", 0, reason);
    ASSERT_TRUE(manifest) << reason;
    const auto json =
        nlohmann::json::parse(Engine::AsText(manifest->Read(*manifest->Find("assetbundlemanifest.manifest"))));
    // The template finds the baked assets by file and bare name; the material names its shader by path, so the
    // shader's bundle opens before it.
    EXPECT_EQ(json["bundles"][byPath["Units/Soldier.prefab"].fileName].size(), 5u);
    EXPECT_EQ(json["bundles"][byPath["Art/soldier_gpuskin.mat"].fileName],
              nlohmann::json({byPath["GpuSkin/gpuskin_lit.glsl"].fileName}));

    // The client loads the template with its baked assets and plays it.
    const fs::path install = root / "one/install";
    // The managers are shared by the whole process, so what an earlier test loaded is dropped
    // first. The folders are set before the roots are worked out again, and the version files and
    // the key are in place before the version list and the manifest are read.
    Engine::Application::Configure({.data = root / "data", .package = install});
    PersistentFileUtil::ResetRoots();
    StreamingFileUtil::InitStreamPath();
    AssetManager::ResetForTests();
    AssetPackManager::Reset();
    CommonAssetManager::Reset();
    for (const std::string name : {"Version", "VersionTime"}) {
        Engine::Resources::Register(name + ".txt", Engine::MakeRef<Engine::TextAsset>(
                                                       name, Engine::Files::ReadBytes(install / (name + ".txt"))));
    }
    AssetManager::SetCodeKey(key);
    GameVersion::instance().InitGameVersionConfig(false);
    AssetManager::LoadAllManifest(nullptr);
    {
        // The block ends before DestroyAll, so the loaded value and the instance's reference are
        // let go while the managers still hold their bundles.
        const Engine::Value loaded = AssetManager::LoadAssetSync("Units/Soldier.prefab", false);
        auto* soldier = dynamic_cast<Engine::SceneObject*>(loaded.AsObject());
        ASSERT_TRUE(soldier);
        Engine::Ref<Engine::SceneObject> unit = Engine::SceneObject::Instantiate(*soldier);
        auto* model = unit->GetComponent<GpuSkinPlayerBehaviour>();
        ASSERT_TRUE(model && model->Player());
        // The test asks for no clip: the instance plays "idle" by itself once it is made.
        EXPECT_EQ(model->Player()->PlayingClipName(), "idle");
        EXPECT_EQ(model->Animation()->boneCount(), 17);
        EXPECT_EQ(unit->GetComponent<Engine::MeshRenderer>()->sharedMaterial()->shader()->name(), "GpuSkin/Lit");
        Engine::SceneObject::DestroyImmediate(unit.get());
    }
    AssetManager::DestroyAll();
    Engine::AsyncOperation::Flush();
    VersionLookup::SetCurrent(nullptr);

    // The options are otherwise those that packed twice above, which leaves the missing model as
    // the reason to throw.
    options.gpuSkinModels = {"Art/missing.gltf"};
    EXPECT_THROW(ContentPacker::Pack(options), Engine::Error);
}

TEST_F(Pack, ClientLoadsAnAssetAndAScriptFromThePackage) {
    PackOptions options = Options("out");
    // An on-demand bundle is left out of the install folder but stays in the version list, marked
    // dynamic, so the client knows that it exists.
    options.onDemand = {"UI/Win.prefab"};
    // The first name is the combined file to make, the second the script bundle whose modules go
    // into it.
    options.combined = {{"LuaScript/all.bytes", "LuaScript/game"}};
    ContentPacker::Pack(options);
    const fs::path install = root / "out/install";
    EXPECT_FALSE(fs::exists(install / "ABAsset/ui_win.prefab.assetbundles"));  // On demand: on the CDN only.

    Engine::Application::Configure({.data = root / "data", .package = install});
    PersistentFileUtil::ResetRoots();
    StreamingFileUtil::InitStreamPath();
    AssetManager::ResetForTests();
    AssetPackManager::Reset();
    CommonAssetManager::Reset();
    // The package's version files are built-in text assets of the client.
    for (const std::string name : {"Version", "VersionTime"}) {
        Engine::Resources::Register(name + ".txt", Engine::MakeRef<Engine::TextAsset>(
                                                       name, Engine::Files::ReadBytes(install / (name + ".txt"))));
    }
    AssetManager::SetCodeKey(key);
    GameVersion::instance().InitGameVersionConfig(false);
    ASSERT_TRUE(GameVersion::instance().GetCurResVO("Data/hello.txt"));
    EXPECT_TRUE(GameVersion::instance().GetCurResVO("UI/Win.prefab")->dynamic);
    AssetManager::LoadAllManifest(nullptr);

    const Engine::Value asset = AssetManager::LoadAssetSync("Data/hello.txt", false);
    ASSERT_FALSE(asset.IsNone());
    const auto* text = dynamic_cast<Engine::TextAsset*>(asset.AsObject());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello from a bundle");

    bool isBaseData = true;
    // The module name uses dots: game.main stands for LuaScript/game/main.lua. The text has to
    // come back as it was written, with the key undone.
    const auto script = AssetManager::LoadLuaByteSync("game.main", isBaseData);
    ASSERT_TRUE(script);
    EXPECT_EQ(Engine::AsText(*script), "return 'a module longer than the twenty-two key characters'");

    // The combined file: an index of two integers, then the one chunk's name and code.
    const Engine::Value combined = AssetManager::LoadAssetSync("LuaScript/all.bytes", false);
    ASSERT_FALSE(combined.IsNone());
    Engine::Bytes bytes = dynamic_cast<Engine::TextAsset*>(combined.AsObject())->bytes();
    // CodeLua changes the bytes in place, so it works on this test's copy. It covers the index as
    // well, which is why the index is read only after it.
    AssetManager::CodeLua(bytes);
    const std::string name = "@game/main.lua";
    const std::string code = "return 'a module longer than the twenty-two key characters'";
    // With a name of 14 bytes and code of 59, that is 12 + 14 + 59 = 85 bytes. The index is three
    // big-endian integers of four bytes: 2, the count of those that follow, then 14 and 59.
    ASSERT_EQ(bytes.size(), 12 + name.size() + code.size());
    EXPECT_EQ(Engine::Bytes(bytes.begin(), bytes.begin() + 12),
              (Engine::Bytes{0, 0, 0, 2, 0, 0, 0, static_cast<std::uint8_t>(name.size()), 0, 0, 0,
                             static_cast<std::uint8_t>(code.size())}));
    EXPECT_EQ(Engine::AsText(Engine::ByteView(bytes.data() + 12, bytes.size() - 12)), name + code);

    // The order is to destroy the assets, run what is still queued, then clear the current
    // version, so that the next test starts without any of them.
    AssetManager::DestroyAll();
    Engine::AsyncOperation::Flush();
    VersionLookup::SetCurrent(nullptr);
}

TEST_F(Pack, ArchivesDecodeToTheirMembersAndANewInstallLeavesThemOut) {
    PackOptions options = Options("one");
    options.archived = {"Data/hello.txt", "Mat_A", "Tex_A"};
    // Three bundles go into two archives, so at least one archive has several members and the
    // offsets below are put to use.
    options.archiveCount = 2;
    ContentPacker::Pack(options);
    options.output = root / "two";
    ContentPacker::Pack(options);
    const auto files = Files(root / "one");
    EXPECT_EQ(files, Files(root / "two"));

    const fs::path install = root / "one/install";
    const Serialization list = Serialization::Parse(Engine::Files::ReadText(install / "Version.txt"));
    std::map<std::string, GameVersionABVO> byPath;
    for (const GameVersionABVO& line : list.abList) byPath[line.pathName] = line;
    // They are ABAsset, Data/hello.txt, LuaScript/game, Mat_A, Tex_A and UI/Win.prefab.
    ASSERT_EQ(byPath.size(), 6u);  // The package's list still names the archived bundles.

    DecompressPackageFileManager& index = DecompressPackageFileManager::instance();
    ASSERT_TRUE(index.LoadText(Engine::Files::ReadText(install / "PackageFileInfo.txt")));
    ASSERT_EQ(index.GetPackageStreamingList().size(), 2u);
    std::set<std::string> unpacked;
    for (const auto& archive : index.GetPackageStreamingList()) {
        SCOPED_TRACE(archive->fileName);
        const Engine::Bytes packed = files.at("install/" + archive->fileName);
        EXPECT_EQ(static_cast<std::int64_t>(packed.size()), archive->length);
        EXPECT_EQ(Engine::Digest::Md5Hex(packed), archive->md5);
        const auto body = index.GetPackageRecompressInfos(archive->index);
        ASSERT_TRUE(body);
        std::int64_t headerSize = 0;
        // An LZMA file keeps its unpacked size in bytes 5 to 12, lowest byte first, so the loop
        // starts from the highest. With 44 in byte 5, 1 in byte 6 and zeros above, it gives 1 << 8
        // | 44 = 300.
        for (int i = 12; i >= 5; --i) headerSize = headerSize << 8 | packed[static_cast<std::size_t>(i)];
        EXPECT_EQ(headerSize, body->length);
        const Engine::Bytes decoded = Engine::Compress::LzmaDecode(packed);
        ASSERT_EQ(static_cast<std::int64_t>(decoded.size()), body->length);
        std::int64_t next = 0;  // Members follow one another without gaps.
        // Each member is a slice of the unpacked body. Its digest has to match both the index and
        // the version list, and the same bundle must not lie loose in the install folder too.
        for (const auto& member : index.GetFileInfoByParentFile(body->fileName)) {
            SCOPED_TRACE(member->fileName);
            EXPECT_EQ(member->startIndex, next);
            next = member->startIndex + member->length;
            ASSERT_LE(next, body->length);
            const Engine::ByteView bytes(decoded.data() + member->startIndex, static_cast<std::size_t>(member->length));
            EXPECT_EQ(Engine::Digest::Md5Hex(bytes), member->md5);
            EXPECT_EQ(member->md5, byPath.at(member->fileName).md5);
            EXPECT_FALSE(files.contains("install/ABAsset/" + byPath.at(member->fileName).fileName));
            unpacked.insert(member->fileName);
        }
        // Nothing may follow the last member either.
        EXPECT_EQ(next, body->length);
    }
    EXPECT_EQ(unpacked, options.archived);

    // The client's own reading of a new install: the archived bundles wait for the unpacking.
    Engine::Application::Configure({.data = root / "data", .package = install});
    PersistentFileUtil::ResetRoots();
    StreamingFileUtil::InitStreamPath();
    for (const std::string name : {"Version", "VersionTime", "PackageFileInfo"}) {
        Engine::Resources::Register(name + ".txt", Engine::MakeRef<Engine::TextAsset>(
                                                       name, Engine::Files::ReadBytes(install / (name + ".txt"))));
    }
    // The index is emptied, so the three entries counted below come from the client's own start
    // and not from the LoadText above.
    index.LoadText("");
    GameVersion& version = GameVersion::instance();
    version.InitGameVersionConfig(false);
    EXPECT_TRUE(version.IsNewApp());
    EXPECT_EQ(index.data().size(), 3u);
    // An archived bundle has no current version until it is unpacked; the others are there at
    // once.
    for (const auto& [path, line] : byPath) EXPECT_EQ(!version.GetCurResVO(path), unpacked.contains(path)) << path;
    EXPECT_TRUE(version.GetNeedDecompressPackage(index.data()));
    const Serialization saved =
        Serialization::Parse(PersistentFileUtil::ReadFile("ABAsset/" + GameVersion::VERSION_NAME));
    // Six bundles less the three archived: the saved list names only what can be loaded now.
    EXPECT_EQ(saved.abList.size(), 3u);
    // The index is one object for the whole process, so it is emptied again for the tests that
    // follow.
    index.LoadText("");
    VersionLookup::SetCurrent(nullptr);
}

TEST_F(Pack, RefusesArchivesTheBootCannotDoWithout) {
    // Each row is a choice that the packer has to refuse with a message containing named: a script
    // bundle in an archive, a bundle that the tree does not have, and one that is asked to be both
    // archived and on demand.
    const struct {
        std::set<std::string> archived;
        std::set<std::string> onDemand;
        const char* named;
    } cases[] = {
        {{"LuaScript/game"}, {}, "LuaScript/game"},  // Scripts run before anything is unpacked.
        {{"Nowhere_A"}, {}, "Nowhere_A"},
        {{"Mat_A"}, {"Mat_A"}, "Mat_A"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.named);
        PackOptions options = Options("out");
        options.archived = row.archived;
        options.onDemand = row.onDemand;
        try {
            ContentPacker::Pack(options);
            ADD_FAILURE() << "the pack succeeded";
        } catch (const Engine::Error& error) {
            EXPECT_NE(std::string(error.what()).find(row.named), std::string::npos) << error.what();
        }
    }
}

}  // namespace
