#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/platform/android/android_bright.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/update/version/game_version.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/java_bridge.h"
#include "engine/device/linux_hosts.h"
#include "engine/device/settings.h"
#include "engine/device/web_request.h"
#include "engine/reflect/dictionary.h"
#include "tests/client/client_registry.h"
#include "tests/engine/device/local_server.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class Telemetry : public testing::Test {
protected:
    void SetUp() override {
        RegisterClientTypesForTests();
        root = fs::temp_directory_path() / ("telemetry-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "content");
        Engine::Application::Configure({.data = root / "data", .package = root / "package"});
        server = std::make_unique<Engine::LocalServer>(root / "content");
        Engine::Settings::SetCurrent(Engine::Settings::FromText(
            nlohmann::json({{"webCaBundle", server->ca().string()}}).dump(), "test settings"));
        Engine::LinuxHosts::Register();
        RegisterAndroidHosts();
        GameVersion::instance().curVersionTime = "1.2.3";
        reporter = Engine::MakeRef<BigDataManager>();
        reporter->SetUrl(server->Base("https") + "/log/");
    }
    void TearDown() override {
        reporter->StopThread();
        Engine::WebRequest::Shutdown();
        server.reset();
        Engine::JavaBridge::Clear();
        Engine::Settings::SetCurrent({});
        fs::remove_all(root);
    }

    void Fault(const std::string& path, nlohmann::json fault) {
        const nlohmann::json body = {{"path", path}, {"fault", std::move(fault)}};
        auto request = Engine::WebRequest::Post(server->Base("control") + "/faults", body.dump(), "application/json");
        request->SendBlocking();
        ASSERT_TRUE(request->succeeded()) << request->error();
    }

    /// The bodies posted to `path`, once `count` of them came to `path` or to the marker path.
    std::vector<std::string> Bodies(const std::string& path, std::size_t count) const {
        std::vector<std::string> bodies;
        for (const auto deadline = Clock::now() + 15s; Clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
            bodies.clear();
            for (const nlohmann::json& request : server->Requests())
                if (request.value("path", "") == path) bodies.push_back(request.value("body", ""));
            if (bodies.size() >= count) break;
        }
        return bodies;
    }

    static Engine::Ref<Engine::Hashtable> Record(const std::string& type, const std::string& key,
                                                 const Engine::Value& value) {
        Engine::Ref<Engine::Hashtable> record = Engine::MakeRef<Engine::Hashtable>();
        record->Set(Engine::Value("type"), Engine::Value(type));
        record->Set(Engine::Value(key), value);
        return record;
    }

    std::string Header() const {
        const std::string id = Engine::JavaBridge::CallStatic("engine.device.Device", "id").AsText();
        return R"(headInfo={"deviceId":")" + id + R"(","appVersion":")" + Engine::Application::version() +
               R"(.1","gameVersion":"1.2.3","packageName":")" + Engine::Application::identifier() +
               R"(","adId":"unknow","gameId":"X_FerromanthSLG"}&)";
    }

    fs::path root;
    std::unique_ptr<Engine::LocalServer> server;
    Engine::Ref<BigDataManager> reporter;
};

TEST_F(Telemetry, StartUpStepsArriveWithExactBodiesFromACopyOfTheRecord) {
    const char* steps[] = {"启动初始化", "启动初始化-加载manifest资源", "初始化Lua", "初始化语言以及其他必要信息"};
    const int progress[] = {0, 0, 1, 2};
    for (int step = 0; step < 4; ++step) reporter->SendSetupRegisterData(progress[step], steps[step]);
    Engine::Ref<Engine::Hashtable> own = Record("77", "a", Engine::Value(1));
    reporter->Send(*own, "");
    own->Set(Engine::Value("a"), Engine::Value(2));  // Changed at once: the queued copy keeps 1.

    const std::vector<std::string> bodies = Bodies("/log/", 5);
    ASSERT_EQ(bodies.size(), 5u);
    for (int step = 0; step < 4; ++step)
        EXPECT_EQ(bodies[step], Header() + "dataType=16&info={\"progress\":\"" + std::to_string(progress[step]) +
                                    "\",\"name\":\"" + steps[step] + "\"}");
    EXPECT_EQ(bodies[4], Header() + R"(dataType=77&info={"a":1})");
    for (const nlohmann::json& request : server->Requests()) {
        EXPECT_EQ(request.value("version", ""), "HTTP/1.0");
        EXPECT_EQ(request["headers"].value("Content-Type", ""), "application/x-www-form-urlencoded");
    }
}

TEST_F(Telemetry, ResendsOnlyUnexpectedSuccessStatusesAndNeverReachesAnUntrustedServer) {
    Fault("/r204/", {{"kind", "status"}, {"status", 204}});
    Fault("/r500/", {{"kind", "status"}, {"status", 500}});
    reporter->Send(*Record("1", "x", Engine::Value("untrusted")), server->Base("https_untrusted") + "/bad/");
    reporter->Send(*Record("1", "x", Engine::Value(204)), server->Base("https") + "/r204/");
    reporter->Send(*Record("1", "x", Engine::Value(500)), server->Base("https") + "/r500/");
    Engine::Ref<Engine::Hashtable> counted = Record("1", "x", Engine::Value("counted"));
    counted->Set(Engine::Value("count"), Engine::Value(1));
    counted->Set(Engine::Value("__reportUrl"), Engine::Value(server->Base("https") + "/counted/"));
    Fault("/counted/", {{"kind", "status"}, {"status", 204}});
    reporter->Send(*counted, "");
    Engine::Ref<Engine::Hashtable> malformed = Record("1", "count", Engine::Value("many"));
    reporter->Send(*malformed, "");
    reporter->Send(*Record("1", "x", Engine::Value("marker")), "");

    ASSERT_EQ(Bodies("/log/", 1).size(), 1u);  // The marker comes last: everything before it was handled.
    EXPECT_EQ(Bodies("/r204/", 4).size(), 4u);
    EXPECT_EQ(Bodies("/r500/", 1).size(), 1u);
    const std::vector<std::string> counts = Bodies("/counted/", 2);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].find("\"count\""), std::string::npos);
    for (const nlohmann::json& request : server->Requests()) {
        EXPECT_NE(request.value("path", ""), "/bad/");
        EXPECT_EQ(request.value("body", "").find("many"), std::string::npos);
    }
    EXPECT_EQ(server->Requests().size(), 8u);
}

TEST_F(Telemetry, ADamagedLocalBundleIsReported) {
    PersistentFileUtil::ResetRoots();
    StreamingFileUtil::InitStreamPath();
    const std::string file = PersistentFileUtil::GetPersistentFilePath("ABAsset/2/win.assetbundles");
    fs::create_directories(fs::path(file).parent_path());
    Engine::Files::Replace(file, std::string_view("damaged"));
    Engine::Ref<ResVO> record = Engine::MakeRef<ResVO>();
    record->SetResData("UI/Win", "win.assetbundles", true);
    record->md5 = "0123456789abcdef0123456789abcdef";
    BigDataManager& shared = BigDataManager::instance();
    shared.SetUrl(server->Base("https") + "/shared/");
    EXPECT_FALSE(AssetManager::CheckAssetBundleVaild(record, file, true));
    EXPECT_FALSE(fs::exists(file));  // An on-demand file is fetched again.

    const std::vector<std::string> bodies = Bodies("/shared/", 1);
    shared.StopThread();
    ASSERT_EQ(bodies.size(), 1u);
    // The shared reporter keeps the header it first made in this process, whatever ran before: the header's fields
    // are checked through a reporter of the test's own above.
    EXPECT_TRUE(bodies[0].starts_with("headInfo={")) << bodies[0];
    EXPECT_NE(bodies[0].find(R"(}&dataType=18&info={"fileName":"UI/Win","url":"LocalFile:)" + file), std::string::npos)
        << bodies[0];
    EXPECT_NE(bodies[0].find(R"("overCount":0)"), std::string::npos) << bodies[0];
}

TEST_F(Telemetry, ADeadEndpointStallsNeitherTheCallerNorQuit) {
    Fault("/log/", {{"kind", "stall"}, {"after", 0}});
    const auto start = Clock::now();
    for (int i = 0; i < 20; ++i) reporter->SendSetupRegisterData(i, "step");
    EXPECT_LT(Clock::now() - start, 200ms);
    ASSERT_EQ(Bodies("/log/", 1).size(), 1u);  // The worker is held inside its first post.
    const auto quit = Clock::now();
    reporter->StopThread();
    EXPECT_LT(Clock::now() - quit, 2s);
    reporter->SendSetupRegisterData(9, "after quit");
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Bodies("/log/", 1).size(), 1u);
}

TEST_F(Telemetry, DownloadReportsGoFiveAtATime) {
    ResVO vo;
    vo.SetResData("UI/Main", "ui_main.assetbundles", false);
    std::vector<std::int32_t> totals;
    reporter->cdnReportHandler =
        BigDataManager::CDNReportDelegate([&](std::string, std::int32_t, std::int32_t, std::int32_t total, std::int32_t,
                                              std::int32_t, std::int32_t) { totals.push_back(total); });
    for (int i = 0; i < 5; ++i)
        reporter->SendCDNReport(&vo, "cdn" + std::to_string(i), 0, 900, 500, 10, 1, 2, "", false);
    reporter->SendCDNReport(&vo, "now", 0, 1, 2, 3, 4, 5, "e", true);
    EXPECT_EQ(totals, (std::vector<std::int32_t>{900, 900, 900, 900, 900, 2}));

    const std::vector<std::string> bodies = Bodies("/log/", 2);
    ASSERT_EQ(bodies.size(), 2u);
    const nlohmann::json five = nlohmann::json::parse(bodies[0].substr(bodies[0].find("&info=") + 6));
    ASSERT_EQ(five["dataList"].size(), 5u);
    EXPECT_EQ(five["dataList"][4]["cdn"], "cdn4");
    EXPECT_EQ(five["dataList"][0]["totalCostTime"], 900);
    EXPECT_EQ(five["dataList"][0]["fileName"], "ui_main.assetbundles");
    EXPECT_NE(bodies[0].find("dataType=30&"), std::string::npos);
    const nlohmann::json one = nlohmann::json::parse(bodies[1].substr(bodies[1].find("&info=") + 6));
    EXPECT_EQ(one["dataList"].size(), 1u);
}

}  // namespace
}  // namespace GameFrameWork
