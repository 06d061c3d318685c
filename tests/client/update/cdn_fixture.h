#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/assets/storage/persistent_file_util.h"
#include "client/assets/writer/decompression_and_write_file_util.h"
#include "client/update/hot/res_manager.h"
#include "client/update/hot/res_update.h"
#include "client/update/http/engine_web_request_manager.h"
#include "engine/device/application.h"
#include "engine/device/web_request.h"
#include "engine/scene/player.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "tests/client/client_registry.h"
#include "tests/engine/device/local_server.h"

namespace UpdateTest {

namespace fs = std::filesystem;
using namespace GameFrameWork;

/// The local server over a content folder with three CDN roots, "cdn0/" to "cdn2/", and frames that step the
/// requests' routines.
class CdnTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("update-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(root);
        for (const char* cdn : {"cdn0", "cdn1", "cdn2"}) fs::create_directories(root / "content" / cdn);
        server = std::make_unique<Engine::LocalServer>(root / "content");
        Engine::Application::Configure({.data = root / "data", .package = root / "package"});
        PersistentFileUtil::ResetRoots();
        PersistentFileUtil::InitDirectory();
        ResUpdate::instance().Init();
        EngineWebRequestManager::global_timeout = 5;  // Of frame time, which runs ahead of the real clock.
        EngineWebRequestManager::global_net_type = 1;
        UseCdns(3);
    }

    void TearDown() override {
        DecompressionAndWriteFileUtil::DestoryUtilObj();
        Engine::Player::Step(0.01f);
        Engine::Routines::Clear();
        Engine::WebRequest::Shutdown();
        server.reset();
        EngineWebRequestManager::global_timeout = 5;
        ResManager::instance().InitCDNList({});
        fs::remove_all(root);
    }

    /// The first `count` CDN roots as the CDN list.
    void UseCdns(int count) {
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) list.push_back(Cdn(i));
        ResManager::instance().InitCDNList(list);
    }
    std::string Cdn(int index) const { return server->Base("http") + "/cdn" + std::to_string(index) + "/"; }

    /// The same file below every CDN root.
    void Put(const std::string& relative, const std::string& content) {
        for (int i = 0; i < 3; ++i) {
            const fs::path path = root / "content" / ("cdn" + std::to_string(i)) / relative;
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << content;
        }
    }

    /// A fault for one path ("/cdn0/a.txt"), or for every path when it is empty.
    void Fault(const std::string& path, nlohmann::json fault) {
        nlohmann::json body = {{"fault", std::move(fault)}};
        if (!path.empty()) body["path"] = path;
        auto request = Engine::WebRequest::Post(server->Base("control") + "/faults", body.dump(), "application/json");
        request->SendBlocking();
        ASSERT_TRUE(request->succeeded()) << request->error();
    }

    /// Clears every fault.
    void ClearFaults() {
        auto request = Engine::WebRequest::Post(server->Base("control") + "/faults/clear", "", "application/json");
        request->SendBlocking();
    }

    /// The paths the content ports were asked for, in order.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server->Requests()) paths.push_back(request.value("path", ""));
        return paths;
    }

    /// Frames of `dt` seconds until `done`, at most `limit` of them; true when `done` came.
    static bool FramesUntil(const std::function<bool()>& done, int limit = 2000, float dt = 0.02f) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Engine::WebRequest::Update();
            Engine::Player::Step(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    fs::path root;
    std::unique_ptr<Engine::LocalServer> server;
};

}  // namespace UpdateTest
