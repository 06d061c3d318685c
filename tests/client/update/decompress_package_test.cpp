/*
 * Builds a small package, unpacks it as the client does at launch and checks the resulting files.
 * SetUp packs a content tree into three archives, Start configures the application on that package
 * and reads the versions, and Unpack steps a scene component until it calls back or fails. They
 * must run in this order, as each works on what the one before prepared. A test may repeat Start
 * and Unpack on the same data folder to play a later launch. Two further tests call the planning
 * and the decoding of one archive directly.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "client/assets/loading/version_seam.h"
#include "client/assets/pack/content_packer.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/core/events/event_manager.h"
#include "client/platform/android/android_bright.h"
#include "client/update/install/streaming_assets_copy_util.h"
#include "client/update/unpack/decompress_package.h"
#include "client/update/version/decompress_package_file_manager.h"
#include "client/update/version/game_version.h"
#include "client/update/version/res_vo.h"
#include "client/update/version/version_list.h"
#include "engine/base/digest.h"
#include "engine/base/files.h"
#include "engine/content/content_importers.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/application.h"
#include "engine/device/java_bridge.h"
#include "engine/device/linux_hosts.h"
#include "engine/device/native_messages.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;
using D = DecompressPackage;

// The bundles that go into the archives. The prefab and the script are packed too but are not
// listed here, and the done marker must name exactly this set.
const std::set<std::string> archived = {"Data/a.txt", "Data/b.txt", "Data/c.txt", "Data/hello.txt", "Mat_A", "Tex_A"};

class Unpacking : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::RegisterContentImporters();
    }

    void SetUp() override {
        root = fs::temp_directory_path() / ("unpack-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        // The prefab uses a material and the material uses a texture, so the package holds a chain
        // of dependencies across three bundles.
        Write("UI/Win.prefab", R"({"object": {"name": "Win", "components": [{"type": "Engine.MeshRenderer",
                                   "fields": {"_materials": [{"asset": "Mat_A/red.mat"}]}}]}})");
        Write("Mat_A/red.mat", R"({"shader":"Unlit","textures":{"_MainTex":"Tex_A/red"}})");
        Write("Tex_A/red.png", "not really a picture");
        Write("Data/hello.txt", "hello from a bundle");
        std::mt19937 random(3);
        for (const char* name : {"Data/a.txt", "Data/b.txt", "Data/c.txt"}) {
            // Random letters carry about 4.7 bits each, so 200000 of them still need some 117 KB
            // when compressed. This keeps the archives from shrinking to almost nothing.
            std::string text(200000, ' ');
            for (char& c : text) c = static_cast<char>('a' + random() % 26);
            Write(name, text);
        }
        Write("LuaScript/game/main.lua", "return 1");
        ContentPacker::Pack({.source = root / "tree",
                             .output = root / "out",
                             .versionTime = "1.0.3",
                             .scriptKey = "0123456789abcdefghijkl",
                             .archived = archived,
                             .archiveCount = 3});
        install = root / "out" / "install";
        // The packed version list serves as the expectation: ExpectUnpacked takes the file names
        // and digests from it.
        packageList = Serialization::Parse(Engine::Files::ReadText(install / "Version.txt"));
    }
    // The scene ends first, so that no component is still running when the bridge, the shared
    // state and finally the folder go. That state belongs to the process and would otherwise reach
    // the next test.
    void TearDown() override {
        Engine::Player::Shutdown();
        Engine::JavaBridge::Clear();
        EventManager::instance().Init();
        DecompressPackageFileManager::instance().LoadText("");
        VersionLookup::SetCurrent(nullptr);
        fs::remove_all(root);
    }

    // Writes into the source tree, so it has an effect on the package only before Pack runs.
    void Write(const std::string& path, std::string_view text) {
        fs::create_directories((root / "tree" / path).parent_path());
        Engine::Files::Replace(root / "tree" / path, text);
    }

    /// One start of the client up to the unpacking: the package's built-ins, the bridge, the version reading.
    void Start(const std::string& index = {}) {
        // The data folder is not cleared here, so a second Start in the same test finds what the
        // first one left behind.
        Engine::Application::Configure({.data = root / "data", .package = install});
        PersistentFileUtil::ResetRoots();
        StreamingFileUtil::InitStreamPath();
        for (const std::string name : {"Version", "VersionTime", "PackageFileInfo"}) {
            Engine::Resources::Register(name + ".txt", Engine::MakeRef<Engine::TextAsset>(
                                                           name, Engine::Files::ReadBytes(install / (name + ".txt"))));
        }
        // Registered after the loop, under the same name, so that a changed index takes the place
        // of the packed one.
        if (!index.empty())
            Engine::Resources::Register("PackageFileInfo.txt",
                                        Engine::MakeRef<Engine::TextAsset>("PackageFileInfo", Engine::ToBytes(index)));
        DecompressPackageFileManager::instance().LoadText("");
        Engine::LinuxHosts::Register();
        RegisterAndroidHosts();
        AndroidBright::InstallMessagePump();
        AndroidBright::Ensure();
        GameVersion::instance().InitGameVersionConfig(false);
        // Empties the copy queue before returning, so that no copy from the version reading
        // overlaps with the unpacking.
        StreamingAssetsCopyUtil::queue().Drain();
    }

    /// Runs the unpacking until it calls back or ends in an error state; the number of frames it took.
    int Unpack() {
        // The flag is a member shared by all runs of a test, so an earlier success must not count
        // for this one.
        called = false;
        Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Boot");
        D* unpacker = object->AddComponent<D>();
        unpacker->DoDecompress(D::CallBack([this] { called = true; }));
        int frames = 0;
        // A limit in real time: an unpacking that hangs ends the loop after 60 s with called still
        // false. Callers therefore check called and not just the frame count.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!called && std::chrono::steady_clock::now() < deadline) {
            Engine::Player::Step(1.0f / 30);
            ++frames;
            // Error states lie below STATE_NONE. The instance is tested first because it is gone
            // after a success.
            if (D::instance && D::instance->state() < D::STATE_NONE) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    /// Every archived bundle is at its persistent place with the digest the list gives.
    void ExpectUnpacked() {
        for (const GameVersionABVO& line : packageList.abList) {
            // The package list also names bundles outside the archives, for which the unpacking
            // has nothing to put in place.
            if (!archived.contains(line.pathName)) continue;
            const fs::path file = fs::path(PersistentFileUtil::UN_COMPRESS_PATH()) /
                                  ResVO::GetPersistentSavePathStatic(line.pathName) / line.fileName;
            EXPECT_EQ(PersistentFileUtil::GetFileMD5(file.string()), line.md5) << line.pathName;
        }
        const std::string folder = PersistentFileUtil::UN_COMPRESS_PATH() + "/";
        EXPECT_EQ(PersistentFileUtil::ReadFile("ABAsset/Version.txt"),
                  Engine::Files::ReadText(install / "Version.txt"));
        EXPECT_EQ(PersistentFileUtil::ReadFile("ABAsset/VersionTime.txt"), "1.0.3");
        // The done marker records only which bundles were unpacked: each line keeps its path,
        // while digest and size stay empty.
        const PackageDecompress done =
            PackageDecompress::Parse(PersistentFileUtil::ReadFile("ABAsset/PackageVersion.txt"));
        std::set<std::string> listed;
        for (const GameVersionABVO& line : done.data) {
            listed.insert(line.pathName);
            EXPECT_EQ(line.md5, "");
            EXPECT_EQ(line.size, 0);
        }
        EXPECT_EQ(listed, archived);
        for (const auto& entry : fs::directory_iterator(PersistentFileUtil::PERSISTENT_ASSETS_PATH())) {
            // This prefix matches both the compressed copies, such as ABAsset.pkglzma_0, and the
            // decoded bodies, such as ABAsset.pkg_0. Neither kind may be left over.
            EXPECT_EQ(entry.path().filename().string().find("ABAsset.pkg"), std::string::npos) << entry.path();
        }
        for (const std::string& path : archived) EXPECT_TRUE(GameVersion::instance().GetCurResVO(path)) << path;
    }

    fs::path root, install;
    Serialization packageList;
    bool called = false;
};

TEST_F(Unpacking, FirstRunWithThreeArchivesUnpacksEveryMemberAndTheNextStartNothing) {
    Start();
    ASSERT_TRUE(GameVersion::instance().IsNewApp());
    std::vector<float> decoding;
    bool copying = false;
    EventManager::instance().AddHandler(
        "UPDATE_GAME_START_PROGRESS", EventHandler([&](const Engine::Value&, std::string_view, const EventArgs& args) {
            // Argument 0 is the stage, with 6 taken as copying and 7 as decoding. The fractions of
            // stage 7 are kept in order of arrival, except those that have the flag in argument 3
            // set.
            if (args[0].AsInt32() == 6) copying = true;
            if (args[0].AsInt32() == 7 && !args[3].AsBool()) decoding.push_back(args[1].AsFloat());
        }));
    Unpack();
    ASSERT_TRUE(called);
    EXPECT_FALSE(D::instance);  // Done: the component is gone.
    ExpectUnpacked();
    EXPECT_TRUE(copying);
    ASSERT_FALSE(decoding.empty());  // The bar moves: from 0.01 on, never back.
    EXPECT_GE(decoding.front(), 0.01f);
    // Equal neighbours pass, so the bar may stand still between reports but not step back.
    EXPECT_TRUE(std::is_sorted(decoding.begin(), decoding.end()));

    // The next start finds everything unpacked and calls the scripts back at once.
    Engine::Player::Shutdown();
    // Only the scene was shut down. The data folder still holds the done marker, so this start no
    // longer counts as a new app.
    Start();
    EXPECT_FALSE(GameVersion::instance().IsNewApp());
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Boot");
    object->AddComponent<D>();
    Engine::LuaVM vm;
    vm.DoString(R"(
        local unpacker = Client.GameFrameWork.DecompressPackage.instance
        unpacker:DoDecompress(function() done = unpacker.state end)
    )");
    // No frame runs between the two scripts, so the global is set only if DoDecompress calls back
    // before it returns. Its value is the state at that moment.
    EXPECT_EQ(vm.DoString("return done")[0].AsInt32(), D::STATE_NONE);
    ExpectUnpacked();
}

TEST_F(Unpacking, BrokenArchivesAndIndexesEndInTheirErrorStateWithoutTheDoneMarker) {
    const nlohmann::json index = nlohmann::json::parse(Engine::Files::ReadText(install / "PackageFileInfo.txt"));
    // Changes one number in a copy of the index and returns it as text, so the cases stay
    // independent. Moving the member at offset 0 to 10 breaks the layout, and a length of 1 << 30,
    // one GiB, reaches far beyond the small archives built here.
    const auto withMember = [&](const std::string& key, const char* field, std::int64_t value) {
        nlohmann::json changed = index;
        changed["fileInfo"][key][field] = value;
        return changed.dump();
    };
    std::string firstOfBody;  // The member at offset 0 of the first body.
    for (const auto& [key, member] : index["fileInfo"].items()) {
        if (member["startIndex"] == 0 && member["parentName"] == "ABAsset.pkg_0") firstOfBody = key;
    }
    // An empty index keeps the packed one. The damage runs between packing and Start, so the
    // client meets a package that was already broken when it was installed.
    const struct {
        const char* name;
        std::string index;
        std::function<void()> damage;
        std::int32_t state;
    } cases[] = {
        {"layout differs", withMember(firstOfBody, "startIndex", 10), {}, D::STATE_DECOMPRESS_ERROR},
        {"member outside its archive", withMember(firstOfBody, "length", 1 << 30), {}, D::STATE_DECOMPRESS_ERROR},
        {"damaged archive",
         {},
         [&] {
             std::string bytes = Engine::Files::ReadText(install / "ABAsset.pkglzma_1");
             // Starting at byte 20 leaves the 13-byte LZMA header readable, so the failure comes
             // from the compressed stream. XOR with a nonzero value changes each byte it touches.
             for (std::size_t i = 20; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
             Engine::Files::Replace(install / "ABAsset.pkglzma_1", bytes);
         },
         D::STATE_LZMA_ERROR},
        {"archive missing from the package",
         {},
         [&] { fs::remove(install / "ABAsset.pkglzma_2"); },
         D::STATE_COPY_STREAMING_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case packs afresh, so the damage of one does not carry over to the next.
        SetUp();
        if (c.damage) c.damage();
        Start(c.index);
        Unpack();
        EXPECT_FALSE(called);
        // After an error the component stays, unlike after a success, and its state can be read.
        ASSERT_TRUE(D::instance);
        EXPECT_EQ(D::instance->state(), c.state);
        // Without the marker the next start does not take the unpacking for finished.
        EXPECT_FALSE(PersistentFileUtil::IsExistFile("ABAsset/PackageVersion.txt"));
        if (c.state == D::STATE_COPY_STREAMING_ERROR) {
            // A failed copy is tried again, and the counter must stand at 9 when the unpacker
            // gives up.
            EXPECT_EQ(D::instance->tryMaxCount(), 9);
        }
        TearDown();
    }
    // The loop has torn down its last case, but the framework calls TearDown once more after the
    // body and needs a fixture that is set up.
    SetUp();
}

TEST_F(Unpacking, AKillAtAnyMomentRecoversAtTheNextStart) {
    // Each child process is one start, killed after a random time; the next start goes on from what is on disk.
    std::mt19937 random(11);
    for (int run = 0; run < 6; ++run) {
        // The child inherits root from this process, so all the runs share one data folder even
        // though their process ids differ.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Start();
            Unpack();
            // Leaves without running the exit handlers and the rest of the test program, which
            // belong to the parent.
            _exit(called ? 0 : 1);
        }
        // The delay lies between 20 and 419 ms. A child that finished earlier does no harm: it
        // stays waitable, and the signal has no effect on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 400));
        kill(child, SIGKILL);
        // Waits for the child to be gone, so that two processes never work on the folder at once.
        waitpid(child, nullptr, 0);
    }
    // The last start runs in the test process without a kill and must complete from whatever the
    // six runs left.
    Start();
    Unpack();
    ASSERT_TRUE(called);
    ExpectUnpacked();
}

// The table expects one job below 600 MiB of free space and two from there to just under 900 MiB.
// From 900 MiB on the processor count decides, held between 2 and 4: 1 processor gives 2 jobs, 3
// give 3 and 8 give 4. The rows with one byte less pin both limits.
TEST(UnpackingPlan, JobsFollowTheFreeSpaceAndTheProcessors) {
    constexpr std::int64_t mib = 1048576;
    const struct {
        std::int64_t free;
        std::int32_t processors, jobs;
    } cases[] = {
        {250 * mib, 8, 1}, {600 * mib - 1, 8, 1}, {600 * mib, 8, 2}, {900 * mib - 1, 8, 2},
        {900 * mib, 8, 4}, {900 * mib, 1, 2},     {900 * mib, 2, 2}, {900 * mib, 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D::MaxThreadFor(c.free, c.processors), c.jobs) << c.free << " " << c.processors;
}

TEST(UnpackingPlan, AnArchiveAskingForAHugeDictionaryFailsWithoutTheMemory) {
    const fs::path folder = fs::path(testing::TempDir()) / ("unpack-dictionary-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // An LZMA-alone header: properties, a dictionary of 2 GiB, an unknown size; then a few bytes of stream.
    const std::uint8_t header[] = {0x5D, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0xFF,
                                   0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x20, 0x10, 0x00, 0x00};
    Engine::Files::Replace(folder / "ABAsset.pkglzma_0", Engine::Bytes(std::begin(header), std::end(header)));
    std::vector<std::string> errors;
    // Calls the decoding step directly, without a scene or a package, so the header alone decides
    // the result.
    const std::int32_t state =
        D::UnpackArchive((folder / "ABAsset.pkglzma_0").string(), (folder / "ABAsset.pkg_0").string(), 30, {}, errors);
    EXPECT_EQ(state, D::STATE_LZMA_ERROR);
    ASSERT_FALSE(errors.empty());
    // The state alone would also fit a damaged stream. The text shows that the archive was refused
    // for the memory it asks for.
    EXPECT_NE(errors.front().find("decoder memory"), std::string::npos) << errors.front();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace GameFrameWork
