/*
 * Sets up tests in which an asset request has to fetch its bundle over HTTP from a local server.
 * Remote builds a bundle, registers its record and copies it to three CDN roots; Step then moves
 * requests, the player, asynchronous operations and the asset facade forward by one frame, and
 * FramesUntil repeats that until a condition holds. Fetches counts what the server saw, and Heard
 * collects what the event manager sent.
 */
#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/assets/storage/md5_util.h"
#include "client/assets/writer/decompression_and_write_file_util.h"
#include "client/core/events/event_manager.h"
#include "client/update/download/down_queuest.h"
#include "client/update/groups/down_load_res_component.h"
#include "client/update/hot/res_manager.h"
#include "client/update/http/engine_web_request_manager.h"
#include "engine/device/web_request.h"
#include "engine/scene/player.h"
#include "engine/scene/routine.h"
#include "tests/client/assets/asset_fixture.h"
#include "tests/client/update/cdn_server.h"

namespace DownloadTest {

namespace fs = std::filesystem;
using namespace GameFrameWork;

/// Bundles that live only on the local server's three CDN roots, a version table that knows them, and frames that
/// step requests, routines, the file writer and the asset facade.
class DownloadsTest : public UpdateTest::WithCdns<AssetTest::AssetsTest> {
protected:
    void SetUp() override {
        // The base comes first, because the CDN roots lie under its root folder.
        AssetsTest::SetUp();
        PersistentFileUtil::InitDirectory();
        StartCdns(root / "content");
    }

    void TearDown() override {
        StopCdns();
        // Heard registers handlers that capture a test's local and does not remove them itself, so
        // the event manager is reset between tests.
        EventManager::instance().Init();
        AssetsTest::TearDown();
    }

    /// A bundle of `entries` served by every CDN under its versioned name and known to the version table, not on
    /// the device.
    ResVORef Remote(const std::string& bundlePath, const std::string& fileName,
                    const std::map<std::string, std::string>& entries) {
        Engine::BundleWriter writer;
        for (const auto& [path, text] : entries) writer.Add("Assets/ResourcesData/" + path, std::string_view(text));
        const fs::path made = root / "made" / fileName;
        fs::create_directories(made.parent_path());
        writer.Write(made);
        const Engine::Bytes bytes = Engine::Files::ReadBytes(made);
        ResVORef record = versions->Add(bundlePath, fileName);
        // Digest and size are read from the finished bundle and set before UrlKey is used in the
        // loop below.
        record->md5 = MD5Util::GetMD5WithBytes(&bytes);
        record->size = static_cast<std::int32_t>(bytes.size());
        for (int i = 0; i < 3; ++i) {
            const fs::path path = root / "content" / ("cdn" + std::to_string(i)) / DownQueuest::UrlKey(*record);
            fs::create_directories(path.parent_path());
            fs::copy_file(made, path, fs::copy_options::overwrite_existing);
        }
        return record;
    }

    std::size_t Fetches(const std::string& fragment) const {
        std::size_t count = 0;
        // Adds 1 for each matching request, so retries and failed attempts count too.
        for (const std::string& path : Paths()) count += path.find(fragment) != std::string::npos;
        return count;
    }

    static void Step(float dt = 0.02f) {
        Engine::WebRequest::Update();
        Engine::Player::Step(dt);
        Engine::AsyncOperation::Update();
        AssetManager::Update();
        // dt is only game time; the sleep gives the server and the writer real time to work. The
        // default 3000 frames thus cover 60 seconds of game time and at least 6 real seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    static bool FramesUntil(const std::function<bool()>& done, int limit = 3000, float dt = 0.02f) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step(dt);
        }
        return done();
    }
};

/// The events heard under one name, as their payloads.
struct Heard {
    std::vector<std::vector<Engine::Value>> payloads;

    void Listen(const std::string& name) {
        EventManager::instance().AddHandler(
            name, EventHandler([this](const Engine::Value&, std::string_view, const EventArgs& args) {
                // Keeps the values themselves, so a payload can be read after the event has been
                // sent.
                payloads.emplace_back(args.values().begin(), args.values().end());
            }),
            DownloadEventInstance());
    }
    std::size_t size() const { return payloads.size(); }
};

}  // namespace DownloadTest
