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
#include "tests/engine/device/local_server.h"

namespace DownloadTest {

namespace fs = std::filesystem;
using namespace GameFrameWork;

/// Bundles that live only on the local server's three CDN roots, a version table that knows them, and frames that
/// step requests, routines, the file writer and the asset facade.
class DownloadsTest : public AssetTest::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        for (const char* cdn : {"cdn0", "cdn1", "cdn2"}) fs::create_directories(root / "content" / cdn);
        server = std::make_unique<Engine::LocalServer>(root / "content");
        PersistentFileUtil::InitDirectory();
        EngineWebRequestManager::global_timeout = 5;
        EngineWebRequestManager::global_net_type = 1;
        UseCdns(3);
    }

    void TearDown() override {
        DecompressionAndWriteFileUtil::DestoryUtilObj();
        Engine::Player::Step(0.01f);
        Engine::Routines::Clear();
        Engine::WebRequest::Shutdown();
        server.reset();
        ResManager::instance().InitCDNList({});
        EventManager::instance().Init();
        AssetsTest::TearDown();
    }

    void UseCdns(int count) {
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) list.push_back(Cdn(i));
        ResManager::instance().InitCDNList(list);
    }
    std::string Cdn(int index) const { return server->Base("http") + "/cdn" + std::to_string(index) + "/"; }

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
        record->md5 = MD5Util::GetMD5WithBytes(&bytes);
        record->size = static_cast<std::int32_t>(bytes.size());
        for (int i = 0; i < 3; ++i) {
            const fs::path path = root / "content" / ("cdn" + std::to_string(i)) / DownQueuest::UrlKey(*record);
            fs::create_directories(path.parent_path());
            fs::copy_file(made, path, fs::copy_options::overwrite_existing);
        }
        return record;
    }

    void Fault(const std::string& path, nlohmann::json fault) {
        nlohmann::json body = {{"fault", std::move(fault)}};
        if (!path.empty()) body["path"] = path;
        auto request = Engine::WebRequest::Post(server->Base("control") + "/faults", body.dump(), "application/json");
        request->SendBlocking();
        ASSERT_TRUE(request->succeeded()) << request->error();
    }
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
    std::size_t Fetches(const std::string& fragment) const {
        std::size_t count = 0;
        for (const std::string& path : Paths()) count += path.find(fragment) != std::string::npos;
        return count;
    }

    static void Step(float dt = 0.02f) {
        Engine::WebRequest::Update();
        Engine::Player::Step(dt);
        Engine::AsyncOperation::Update();
        AssetManager::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    static bool FramesUntil(const std::function<bool()>& done, int limit = 3000, float dt = 0.02f) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step(dt);
        }
        return done();
    }

    std::unique_ptr<Engine::LocalServer> server;
};

/// The events heard under one name, as their payloads.
struct Heard {
    std::vector<std::vector<Engine::Value>> payloads;

    void Listen(const std::string& name) {
        EventManager::instance().AddHandler(
            name, EventHandler([this](const Engine::Value&, std::string_view, const EventArgs& args) {
                payloads.emplace_back(args.values().begin(), args.values().end());
            }),
            DownloadEventInstance());
    }
    std::size_t size() const { return payloads.size(); }
};

}  // namespace DownloadTest
