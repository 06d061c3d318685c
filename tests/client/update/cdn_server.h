#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/assets/writer/decompression_and_write_file_util.h"
#include "client/update/hot/res_manager.h"
#include "client/update/http/engine_web_request_manager.h"
#include "engine/device/web_request.h"
#include "engine/scene/player.h"
#include "engine/scene/routine.h"
#include "tests/engine/device/local_server.h"

namespace UpdateTest {

/// Adds to the fixture `Base` the local server over a content folder with three CDN roots, "cdn0/" to "cdn2/", the
/// CDN list pointing at them, and what tests ask of the server.
template <class Base>
class WithCdns : public Base {
protected:
    /// Serves `content`, requests time out after 5 s of frame time, and the CDN list holds the three roots.
    void StartCdns(const std::filesystem::path& content) {
        for (const char* cdn : {"cdn0", "cdn1", "cdn2"}) std::filesystem::create_directories(content / cdn);
        server = std::make_unique<Engine::LocalServer>(content);
        GameFrameWork::EngineWebRequestManager::global_timeout = 5;  // Frame time runs ahead of the real clock.
        GameFrameWork::EngineWebRequestManager::global_net_type = 1;
        UseCdns(3);
    }

    /// Lets pending writes and requests go, stops the server and empties the CDN list.
    void StopCdns() {
        GameFrameWork::DecompressionAndWriteFileUtil::DestoryUtilObj();
        Engine::Player::Step(0.01f);
        Engine::Routines::Clear();
        Engine::WebRequest::Shutdown();
        server.reset();
        GameFrameWork::EngineWebRequestManager::global_timeout = 5;
        GameFrameWork::ResManager::instance().InitCDNList({});
    }

    /// The first `count` CDN roots as the CDN list.
    void UseCdns(int count) {
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) list.push_back(Cdn(i));
        GameFrameWork::ResManager::instance().InitCDNList(list);
    }
    std::string Cdn(int index) const { return server->Base("http") + "/cdn" + std::to_string(index) + "/"; }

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

    std::unique_ptr<Engine::LocalServer> server;
};

}  // namespace UpdateTest
