#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "client/update/obb/obb_down_win.h"
#include "client/update/obb/obb_http_manager.h"
#include "engine/base/bytes.h"
#include "engine/base/digest.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/device/web_request.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"
#include "tests/engine/device/local_server.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t fileSize = 1000000;

class ExpansionFile : public testing::Test {
protected:
    void SetUp() override {
        RegisterClientTypesForTests();
        root = fs::temp_directory_path() / ("obb-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "content" / "obb");
        fs::create_directories(root / "package");
        Engine::Application::Configure({.data = root / "data", .package = root / "package"});
        server = std::make_unique<Engine::LocalServer>(root / "content");
        Engine::Settings::SetCurrent(Engine::Settings::FromText(
            nlohmann::json{{ObbHttpManager::serverSetting, server->Base("http") + "/"}}.dump(), "test"));
        content.resize(fileSize);
        std::mt19937 random(7);
        for (char& c : content) c = static_cast<char>(random());
        manager.ComputePaths();
        std::ofstream(root / "content" / "obb" / manager.obbName, std::ios::binary) << content;
        Write("server.json", nlohmann::json{{"cdn", server->Base("http") + "/obb/"}}.dump());
        Write("obb/obb.json", nlohmann::json{{"md5",
                                              {{{"name", "other"}, {"hash", "00"}},
                                               {{"name", manager.obbName},
                                                {"hash", Engine::Digest::Md5Hex(Engine::AsBytes(content), true)}}}}}
                                  .dump());
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / "content" / relative, std::ios::binary) << text;
    }
    void Fault(nlohmann::json fault) {
        nlohmann::json body = {{"path", "/obb/" + manager.obbName}, {"fault", std::move(fault)}};
        Engine::Ref<Engine::WebRequest> request =
            Engine::WebRequest::Post(server->Base("control") + "/faults", body.dump(), "application/json");
        request->SendBlocking();
        ASSERT_TRUE(request->succeeded());
    }
    /// Runs the check and the frames until the manager stops.
    void Run() {
        ASSERT_TRUE(manager.NeedLoadObb(nullptr));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((!manager.exitGame || manager.transferring()) && std::chrono::steady_clock::now() < deadline) {
            Engine::WebRequest::Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(manager.exitGame);
    }
    /// The Range headers of the file's GETs, "" for none.
    std::vector<std::string> Ranges() const {
        std::vector<std::string> ranges;
        for (const nlohmann::json& request : server->Requests()) {
            if (request["method"] == "GET" && request["path"].get<std::string>().starts_with("/obb/main."))
                ranges.push_back(request["headers"].value("Range", ""));
        }
        return ranges;
    }
    std::string Whole() const { return Engine::Files::ReadText(manager.obbRealPath); }

    fs::path root;
    std::unique_ptr<Engine::LocalServer> server;
    std::string content;
    ObbHttpManager manager;
};

TEST_F(ExpansionFile, CutAtFortyPercentResumesWithARangeAndPassesItsDigest) {
    Fault({{"kind", "cut"}, {"after", fileSize * 4 / 10}, {"times", 2}});  // The length query takes one.
    Run();
    EXPECT_TRUE(manager.loadSuccess) << manager.errorString();
    EXPECT_EQ(Ranges(), (std::vector<std::string>{"", "bytes=400000-"}));
    EXPECT_EQ(Whole(), content);
    EXPECT_FALSE(fs::exists(manager.obbTempPath));
}

TEST_F(ExpansionFile, AReadThatWaitsTwoSecondsEndsTheAttemptAndTheNextResumes) {
    Fault({{"kind", "stall"}, {"after", fileSize / 2}, {"times", 2}});  // The length query takes one.
    const auto start = std::chrono::steady_clock::now();
    Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(manager.loadSuccess) << manager.errorString();
    EXPECT_EQ(Ranges(), (std::vector<std::string>{"", "bytes=500000-"}));
    EXPECT_EQ(Whole(), content);
    // Two seconds of silence, and at most one more until the transfer looks at its clock again.
    EXPECT_GE(seconds, 2.0);
    EXPECT_LT(seconds, 4.5);
}

TEST_F(ExpansionFile, TemporaryFilesThatCannotBeContinuedStartAgain) {
    const struct {
        const char* name;
        std::string prefill;
        nlohmann::json fault;
        std::vector<std::string> ranges;
    } cases[] = {
        // A server that ignores the range sends everything: the part on disk is replaced, not extended.
        {"whole answer", content.substr(0, 300000), {{"kind", "whole"}, {"times", 2}}, {"bytes=300000-"}},
        // Longer than the file: it could never pass, so it is dropped before asking.
        {"too long", content + "junk", nullptr, {""}},
        // Already whole: straight to the digest, no GET.
        {"whole on disk", content, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager.size = 0;
        fs::remove(manager.obbRealPath);
        std::ofstream(manager.obbTempPath, std::ios::binary) << c.prefill;
        const std::size_t before = Ranges().size();
        if (!c.fault.is_null()) Fault(c.fault);
        Run();
        EXPECT_TRUE(manager.loadSuccess) << manager.errorString();
        const std::vector<std::string> all = Ranges();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.ranges);
        EXPECT_EQ(Whole(), content);
    }
}

TEST_F(ExpansionFile, FailuresSetTheFlagWithTheirText) {
    const struct {
        const char* name;
        const char* file;
        std::string text;
        const char* shown;
    } cases[] = {
        {"config not JSON", "server.json", "<html>", "Failed to acquire server json config. Please try again."},
        {"no digest", "obb/obb.json", R"({"md5":[{"name":"x","hash":"y"}]})",
         "Failed to acquire MD5 info json config. Please try again."},
        {"digest differs", "obb/obb.json", "", "MD5 doesn't match. Please try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::string text = c.text;
        if (text.empty())
            text = nlohmann::json{{"md5", {{{"name", manager.obbName}, {"hash", std::string(32, 'A')}}}}}.dump();
        Write(c.file, text);
        Run();
        EXPECT_TRUE(manager.loadFail);
        EXPECT_FALSE(manager.loadSuccess);
        EXPECT_EQ(manager.errorString(), c.shown);
        EXPECT_FALSE(fs::exists(manager.obbTempPath));  // A bad digest deletes what came.
        TearDown();
    }
    SetUp();
}

TEST_F(ExpansionFile, TheWindowIsShownForTheCheckAndClosedWithIt) {
    Engine::Ref<Engine::SceneObject> uiRoot = Engine::SceneObject::Create("UI Root");
    Engine::Ref<Engine::SceneObject> content = Engine::SceneObject::Create("ObbContent");
    content->transform().SetParent(&uiRoot->transform(), false);
    content->AddComponent<ObbDownWin>();
    content->SetActive(false);
    Write("server.json", "not json");
    Run();
    EXPECT_TRUE(content->activeSelf());
    ASSERT_TRUE(manager.obbWin);
    manager.CloseObbDown();
    EXPECT_FALSE(manager.obbWin);
    EXPECT_FALSE(content->activeSelf());
    Engine::Player::Shutdown();
}

TEST(ExpansionWindow, ShowsPercentSpeedSizesAndTimeLeft) {
    constexpr std::int64_t mb = 1048576;
    const struct {
        std::int64_t size;
        float percent;
        std::int32_t speed;
        bool stopped;
        const char* sizes;
    } cases[] = {
        {200 * mb, 50, 1024, false, "100MB / 200MB     (Time remaining: 00:01:40)"},
        {200 * mb, 50, 1024, true, "100MB / 200MB"},  // Stopped: no time left is shown.
        {200 * mb, 50, 0, false, "100MB / 200MB"},
        {200 * mb, 100, 1024, false, "200MB / 200MB"},
        {0, 50, 1024, false, ""},
        {30 * 1024 * mb, 0, 1, false, "0MB / 30720MB     (Time remaining: 02:08:00)"},  // Days are not shown.
    };
    for (const auto& c : cases) EXPECT_EQ(ObbDownWin::SizeText(c.size, c.percent, c.speed, c.stopped), c.sizes);
    EXPECT_EQ(ObbDownWin::ProgressText(std::trunc(0.504f * 100), 1024), "50%(1024kb/s)");
}

}  // namespace
}  // namespace GameFrameWork
