/*
 * Gives each update test its own data folder and a running local server, and removes both
 * afterwards. A test places files with Put, starts requests and then advances them with
 * FramesUntil, since nothing steps the frames by itself.
 */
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
#include "tests/client/update/cdn_server.h"

namespace UpdateTest {

namespace fs = std::filesystem;
using namespace GameFrameWork;

/// The local server's three CDN roots over a fresh data folder, and frames that step the requests' routines.
class CdnTest : public WithCdns<testing::Test> {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    void SetUp() override {
        // The test name and process id keep test processes running side by side out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("update-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(root);
        // The order matters: the roots are reset after the new folders are configured, and the
        // directories are created after that.
        Engine::Application::Configure({.data = root / "data", .package = root / "package"});
        PersistentFileUtil::ResetRoots();
        PersistentFileUtil::InitDirectory();
        ResUpdate::instance().Init();
        StartCdns(root / "content");
    }

    void TearDown() override {
        // The server and pending writes end first, so nothing uses the folder while it is deleted.
        StopCdns();
        fs::remove_all(root);
    }

    /// The same file below every CDN root.
    void Put(const std::string& relative, const std::string& content) {
        for (int i = 0; i < 3; ++i) {
            const fs::path path = root / "content" / ("cdn" + std::to_string(i)) / relative;
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << content;
        }
    }

    /// Frames of `dt` seconds until `done`, at most `limit` of them; true when `done` came.
    static bool FramesUntil(const std::function<bool()>& done, int limit = 2000, float dt = 0.02f) {
        // The condition is checked before each frame, so one that already holds costs none, and
        // once more after the last. The defaults allow 2000 frames, 40 s of frame time, with at
        // least 4 s of real sleeping.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Engine::WebRequest::Update();
            Engine::Player::Step(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    fs::path root;
};

}  // namespace UpdateTest
