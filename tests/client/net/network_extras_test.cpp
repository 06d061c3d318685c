/*
 * Exercises the ping manager, the HTTP helpers, the player records and the second network client
 * against loopback sockets and a local server. Time runs on two tracks: a TestClock moves the ping
 * series on by seconds per tick, while short real sleeps give sockets and threads time to answer.
 * Nothing advances by itself, so the tests call CallUpdate, WebRequest::Update and
 * Routines::RunFrame in loops with an upper limit. Event handlers and the probe port are shared by
 * the whole process, so the tests that change them clean up at their end.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "client/core/events/event_manager.h"
#include "client/net/http/http_helper.h"
#include "client/net/http/network_util.h"
#include "client/net/http/player_dto.h"
#include "client/net/legacy/network_manager.h"
#include "client/net/ping/ping_manager.h"
#include "engine/base/clock.h"
#include "engine/device/web_request.h"
#include "engine/reflect/dictionary.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/engine/device/local_server.h"

namespace GameFrameWork {
namespace {

using namespace std::chrono_literals;

class NetworkExtras : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void SetUp() override {
        // The process id keeps test processes that run side by side apart. TearDown removes the
        // parent, so the directory named after the id goes as well as root.
        _root = std::filesystem::temp_directory_path() / ("net-extras-" + std::to_string(getpid())) / "root";
        std::filesystem::create_directories(_root);
    }
    void TearDown() override { std::filesystem::remove_all(_root.parent_path()); }
    std::filesystem::path _root;
};

TEST_F(NetworkExtras, APingSeriesOnAFastClockReportsItsNinetyOneTimes) {
    Engine::TestClock clock;
    clock.SetRealtime(1000);
    std::vector<std::vector<std::string>> reports;
    // The handler holds a reference to the local reports, so it must not be called after this test
    // returns; the Init call at the end belongs to that.
    EventManager::instance().AddHandler("UPLOAD_INFO",
                                        [&](const Engine::Value&, std::string_view, const EventArgs& args) {
                                            std::vector<std::string> texts;
                                            for (const Engine::Value& value : args) texts.push_back(value.AsText());
                                            reports.push_back(texts);
                                        });
    Engine::Ref<Engine::SceneObject> host = Engine::SceneObject::Create("PingManager");
    PingManager* manager = host->AddComponent<PingManager>();
    manager->StartGetIp("127.0.0.1");
    EXPECT_EQ(manager->ipAllString(), "127.0.0.1");
    // Loopback answers at once (an echo, or the refusal of the TCP probe); each tick waits for the answer.
    // The real answer must come within the wall time of a tick, which a loaded machine stretches: give it 20 ms.
    for (int tick = 0; tick < 95 && reports.empty(); ++tick) {
        manager->CallUpdate();
        std::this_thread::sleep_for(20ms);
        clock.AdvanceRealtime(3);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0], "81");
    // The times are joined with a bar between neighbours, so 90 bars mean 91 times.
    EXPECT_EQ(std::count(reports[0][1].begin(), reports[0][1].end(), '|'), 90);
    EXPECT_EQ(reports[0][2], "127.0.0.1");
    EXPECT_EQ(reports[0][3], "127.0.0.1");
    EXPECT_EQ(manager->cacheList.size(), 91u);  // The samples are kept for the next series.
    Engine::LuaVM vm;
    vm.globals()->Set(Engine::Value("manager"), Engine::Value(manager));
    EXPECT_EQ(vm.DoString("manager.cacheList = {} return #manager.cacheList")[0].AsInt32(), 0);
    EXPECT_TRUE(manager->cacheList.empty());  // Scripts may drop the spares.
    Engine::SceneObject::DestroyImmediate(host.get());
    EventManager::instance().Init();
}

TEST_F(NetworkExtras, AnUnansweredSeriesSwitchesToTheExtraAddress) {
    Engine::TestClock clock;
    clock.SetRealtime(1000);
    int reports = 0;
    EventManager::instance().AddHandler("UPLOAD_INFO",
                                        [&](const Engine::Value&, std::string_view, const EventArgs&) { ++reports; });
    Engine::Ref<Engine::SceneObject> host = Engine::SceneObject::Create("PingManager");
    PingManager* manager = host->AddComponent<PingManager>();
    // A listener whose one-place queue is taken answers no further connect: the probe's knocks go unheard.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one at bind, and getsockname then writes it
    // back into address for the fillers and the probe.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    ::listen(listener, 0);
    std::vector<int> fillers;
    // The fillers take up the listener's queue, as it never calls accept. They are non-blocking
    // because a connect that gets no answer would otherwise hold the test up here.
    for (int i = 0; i < 3; ++i) {
        fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // Gives the handshakes time to settle, so the queue is full before the first probe.
    std::this_thread::sleep_for(50ms);
    // The probe port is static and outlives this test, so the old value is put back after the
    // ticks.
    const std::uint16_t previousPort = PingProbe::tcpProbePort;
    PingProbe::tcpProbePort = ntohs(address.sin_port);
    manager->StartGetIp("127.0.0.1");
    manager->InitExtraIP("127.0.0.3");
    // No real sleep is needed here, as no answer is awaited: 200 ticks of 3 s let 600 s pass on
    // the test clock, and the series runs out by time alone.
    for (int tick = 0; tick < 200; ++tick) {
        manager->CallUpdate();
        clock.AdvanceRealtime(3);
    }
    // A series without answers sends no report; the manager moves on to the extra address instead.
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(manager->ip(), "127.0.0.3");
    PingProbe::tcpProbePort = previousPort;
    for (int filler : fillers) ::close(filler);
    ::close(listener);
    Engine::SceneObject::DestroyImmediate(host.get());
    EventManager::instance().Init();
}

TEST_F(NetworkExtras, HttpHelpersHandOverTheAnswerText) {
    Engine::LocalServer server(_root);
    std::filesystem::create_directories(_root / "v");
    { std::ofstream(_root / "v" / "a.txt") << "version 7"; }
    std::string got;
    bool called = false;
    Engine::Routines::Start(nullptr, HttpHelper::DoGet(server.Base("http") + "/v/a.txt", [&](std::string text) {
                                got = std::move(text);
                                called = true;
                            }));
    // The request and the routine waiting for it both move only when pumped. Update comes first,
    // so a finished request can be picked up by the routine in the same frame. The limit is 2000
    // rounds of 2 ms, about 4 s.
    for (int frame = 0; frame < 2000 && !called; ++frame) {
        Engine::WebRequest::Update();
        Engine::Routines::RunFrame();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(got, "version 7");

    auto body = Engine::MakeRef<Engine::Hashtable>();
    body->Set("account", "ann");
    Engine::Ref<HttpTask> task = HttpHelper::Post(server.Base("http") + "/login", Engine::Value(body));
    // Result is read without any frame loop, so the post has to finish without Update or RunFrame
    // being called.
    EXPECT_EQ(task->Result(), "ok");
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().value("body", ""), R"({"account":"ann"})");
    // Nothing is expected to listen on port 1, so the refused connection must surface as an
    // Engine::Error.
    EXPECT_THROW(HttpHelper::Post("http://127.0.0.1:1/x", Engine::Value())->Result(), Engine::Error);
}

TEST_F(NetworkExtras, NetworkUtilitiesAndPlayerRecords) {
    struct Case {
        const char* text;
        bool ip;
    };
    for (const Case& test : {Case{"127.0.0.1", true}, Case{"::1", true}, Case{"300.1.1.1", false}, Case{"host", false}})
        EXPECT_EQ(NetworkUtil::IsIPAddress(test.text), test.ip) << test.text;
    // The scheme is stripped before the lookup. The second argument comes back when a name does
    // not resolve, which the reserved .invalid ending ensures.
    EXPECT_EQ(NetworkUtil::GetIPFromDomain("http://localhost", "9.9.9.9"), "127.0.0.1");
    EXPECT_EQ(NetworkUtil::GetIPFromDomain("no-such-host.invalid", "9.9.9.9"), "9.9.9.9");

    auto result = Engine::MakeRef<PlayerResultDto>();
    result->result = 3;
    result->content = Engine::MakeRef<PlayerDto>();
    // 9000000000 does not fit in 32 bits, so a narrowed id would fail the check below.
    result->content->playerId = 9000000000;
    result->content->kingInfo = Engine::MakeRef<KingInfo>();
    result->content->kingInfo->kingExpireTime = 5;
    const Engine::Ref<Engine::Hashtable> map = result->getMap();
    auto* content = dynamic_cast<Engine::Hashtable*>(map->Get("content").AsObject());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->Get("playerId").AsInt64(), 9000000000);
    auto* king = dynamic_cast<Engine::Hashtable*>(content->Get("kingInfo").AsObject());
    ASSERT_TRUE(king);
    // Even a small value such as 5 keeps the 64-bit kind of its field in the map.
    EXPECT_EQ(king->Get("kingExpireTime").kind(), Engine::ValueKind::Int64);
    // A field that was not set leaves no key behind, rather than a key with an empty value.
    EXPECT_FALSE(content->ContainsKey("level"));
}

TEST_F(NetworkExtras, TheSecondaryClientRoundTripsFramesFromLua) {
    Engine::LocalServer server(_root);
    Engine::LuaVM vm;
    Engine::Ref<Engine::SceneObject> host = Engine::SceneObject::Create("NetworkManager");
    auto* client = host->AddComponent<Ulk::Network::NetworkManager>();
    vm.globals()->Set(Engine::Value("client"), Engine::Value(client));
    // The script goes through fmt::format, so its own braces are doubled and the single pair takes
    // the port.
    vm.DoString(fmt::format(R"(
        heard = {{}}
        client:RegisterEvent(function() heard[#heard + 1] = "up" end,
                             function(again) heard[#heard + 1] = "failed " .. tostring(again) end,
                             function(kind) heard[#heard + 1] = "down " .. tostring(kind) end,
                             function(cmd, data) heard[#heard + 1] = cmd .. "=" .. data end)
        client:Connect("not an address", 1)
        client:Connect("127.0.0.1", {})
    )",
                            server.Port("game")));
    // Updates the client until heard has count entries or ten seconds pass. It reports no failure
    // itself; a missing entry shows in the joined text at the end.
    auto pump = [&](int count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (vm.DoString("return #heard")[0].AsInt32() < count && std::chrono::steady_clock::now() < deadline) {
            client->CallUpdate();
            std::this_thread::sleep_for(2ms);
        }
    };
    // Waits for the failed first connect and the successful second one, since messages can be sent
    // only once the client is up.
    pump(2);
    vm.DoString(R"(client:SendMessage("echo", Engine.Bytes("hello")) client:SendMessage("burst", Engine.Bytes("2")))");
    // One entry for the echo and two for the burst of 2 bring the count from 2 to 5.
    pump(5);
    vm.DoString(R"(client:SendMessage("fault", Engine.Bytes("close")))");
    // The sixth entry is the disconnect that the server causes on request.
    pump(6);
    EXPECT_EQ(vm.DoString("return table.concat(heard, ', ')")[0].AsText(),
              "failed false, up, echo=hello, burst=0, burst=1, down ReceiveMessage");
    Engine::SceneObject::DestroyImmediate(host.get());
}

}  // namespace
}  // namespace GameFrameWork
