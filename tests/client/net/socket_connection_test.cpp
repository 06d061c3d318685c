/*
 * Drives the shared socket connection from Lua scripts against a local server and checks the
 * events, payloads and counters that come back. The connection receives on a thread of its own and
 * queues what it hears; the queue reaches the script when the test thread calls DispatchResponse,
 * which PumpUntil does in a loop. The connection and the AppFrame bus are singletons that outlive
 * a test, so TearDown has to drop the handlers, disconnect and wait for the workers before the VM
 * and the server go.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "client/core/instructions/app_frame.h"
#include "client/net/connection/error_code_manager.h"
#include "client/net/connection/socket_connection.h"
#include "engine/base/clock.h"
#include "engine/script/lua_reference.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/engine/device/local_server.h"

namespace GameFrameWork::Tolvik {
namespace {

using namespace std::chrono_literals;

// Counts the entries of /proc/self/fd, so it needs Linux. The descriptor that the iterator itself
// opens is counted in both calls alike, so the difference between two counts is what matters.
std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// A Lua client of the real connection against the local server. The script keeps what it hears in the globals
// `events` ("TYPE:code" texts) and `got` (one {cmd, data, frame} per response); `frame` counts dispatches.
class Connection : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    // The server comes first because the script below is formatted with its port. The process id
    // in the path keeps test processes that run side by side apart.
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() / ("net-test-" + std::to_string(getpid())) / "root";
        std::filesystem::create_directories(_root);
        server = std::make_unique<Engine::LocalServer>(_root);
        vm = std::make_unique<Engine::LuaVM>();
        // The text passes through fmt::format, so a doubled brace stands for a single Lua brace
        // and the one plain {} takes the port. Commands outside the four registered names leave
        // nothing in `got`.
        Run(fmt::format(R"(
            port = {}
            C = Client.GameFrameWork.Tolvik.SocketConnection.instance
            Bus = Client.GameFrameWork.AppFrame.instance
            events, got, frame = {{}}, {{}}, 0
            C.socketEventHandler = function(e) events[#events + 1] = e.type .. ":" .. e.errorCodeId end
            module = Client.GameLuaCommand()
            for _, name in ipairs({{"echo", "burst", "login", "time"}}) do
                module:LuaRegisterHandler(name, function(ins)
                    got[#got + 1] = {{cmd = ins.cmd, data = ins.serverData, frame = frame, length = ins.byteLength}}
                end)
            end
            function send(cmd, data) Bus:SimpleInstrSend(cmd, data or "") end
            function connect() C:Connect("127.0.0.1", port) end
        )",
                        server->Port("game")));
    }

    // The order matters: the handlers are functions of this VM, so they are cleared before the
    // disconnect and before the VM goes. The workers are waited for while the server still exists.
    void TearDown() override {
        SocketConnection& connection = SocketConnection::instance();
        connection.ClearEvent();
        connection.Disconnect(false, true, 0);
        connection.WaitForWorkers();
        AppFrame::instance().InitGame();
        vm.reset();
        server.reset();
        std::filesystem::remove_all(_root.parent_path());
    }

    // Runs a chunk and gives its first result, or a default Value when the chunk returns nothing,
    // so it serves for statements as well as for queries.
    Engine::Value Run(std::string_view source) {
        std::vector<Engine::Value> results = vm->DoString(source);
        return results.empty() ? Engine::Value() : results.front();
    }

    // Dispatches a frame every 5 ms until the Lua condition holds.
    void PumpUntil(const std::string& condition, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is pasted behind "return", so it must be a Lua expression. It is tested
        // before the first dispatch: one that already holds dispatches nothing.
        while (!Run("return " + condition).AsBool()) {
            // A fatal assertion leaves this helper but not the test that called it, so the checks
            // after a timed-out wait still run.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "waited in vain for " << condition;
            // Counted up before the dispatch, so that all responses handed over by one dispatch
            // carry the same number. The burst test counts per number.
            Run("frame = frame + 1");
            SocketConnection::instance().DispatchResponse();
            std::this_thread::sleep_for(5ms);
        }
    }

    // Joins the events in the order heard, with one space between them; without events the text is
    // empty.
    std::string Events() { return Run("return table.concat(events, ' ')").AsText(); }

    // Starts from an empty list and leaves "CONNECT:0" in it. Tests that compare Events() later
    // either expect this entry or clear the list first.
    void ConnectAndWait() {
        Run("events = {} connect()");
        PumpUntil("#events > 0");
        ASSERT_EQ(Events(), "CONNECT:0");
    }

    std::unique_ptr<Engine::LocalServer> server;
    std::unique_ptr<Engine::LuaVM> vm;

private:
    std::filesystem::path _root;
};

TEST_F(Connection, EchoesEverySizeAndManyFramesWhileTheServerCutsThem) {
    ConnectAndWait();
    // The sizes run from an empty payload over both sides of 4096 to 300000 bytes. As 7 and 256
    // share no factor, any 256 bytes in a row hold all byte values, zero included, and the term i
    // makes the messages start differently.
    Run(R"(
        sizes = {0, 4095, 4096, 300000}
        sent = {}
        for i, size in ipairs(sizes) do
            local t = {}
            for k = 1, size do t[k] = string.char((k * 7 + i) % 256) end
            sent[i] = table.concat(t)
            send("echo", sent[i])
        end
    )");
    PumpUntil("#got == 4");
    EXPECT_TRUE(Run(R"(
        for i = 1, 4 do
            if got[i].data ~= sent[i] or got[i].length ~= #sent[i] then return false end
        end
        return true
    )")
                    .AsBool());
    Run(R"(got = {} send("mode", "cut") for i = 1, 300 do send("echo", "frame " .. i) end)");
    PumpUntil("#got == 300", 30s);
    EXPECT_TRUE(Run(R"(
        for i = 1, 300 do if got[i].data ~= "frame " .. i then return false end end
        return true
    )")
                    .AsBool());
    EXPECT_EQ(Events(), "CONNECT:0");
    // The 4 + 300 echoes received take the counter past 256, so a counter that wrapped at one byte
    // would fail here.
    EXPECT_GT(SocketConnection::instance().analyze->rcvKey(), 256);
}

TEST_F(Connection, ABurstArrivesInOrderAtMostThirtyAFrameAndReconnectingRestartsTheCounters) {
    ConnectAndWait();
    // Nothing is dispatched while the burst comes in, so that it waits whole in the queue.
    Run(R"(send("burst", "120"))");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Reads just the queue length and dispatches nothing. On a timeout the loop ends quietly and
    // the check below reports the count.
    while (SocketConnection::instance().GetResponsesCount() < 120 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(SocketConnection::instance().GetResponsesCount(), 120);  // What the resume rule reads.
    // The scripts see the waiting queue, oldest first, as a copy that dispatching leaves alone.
    Run("waiting = C.responese");
    // The list counts from 0, unlike a Lua table, so item 119 is the last of the 120. Its payload
    // is its place in the burst.
    EXPECT_EQ(
        Run(R"(return waiting.Count .. " " .. waiting[0].cmd .. " " .. waiting[119].instruction.serverData)").AsText(),
        "120 burst 119");
    // At thirty a frame, 120 responses need at least four dispatches.
    PumpUntil("#got == 120");
    EXPECT_EQ(Run("return waiting.Count .. ' ' .. C.responese.Count").AsText(), "120 0");
    // `got` starts at 1 and the payloads at 0, hence i - 1. perFrame then counts the responses by
    // the dispatch that brought them.
    EXPECT_TRUE(Run(R"(
        local perFrame = {}
        for i = 1, 120 do
            if got[i].data ~= tostring(i - 1) then return false end
            perFrame[got[i].frame] = (perFrame[got[i].frame] or 0) + 1
        end
        for _, count in pairs(perFrame) do if count > 30 then return false end end
        return true
    )")
                    .AsBool());
    // One request went out and 120 responses came in: the two directions are counted apart.
    EXPECT_EQ(SocketConnection::instance().analyze->sndKey(), 1);

    // A connect while connected ends the old connection without an event; both counters start over.
    Run("events = {} got = {} connect()");
    PumpUntil("#events > 0");
    EXPECT_EQ(Events(), "CONNECT:0");
    EXPECT_EQ(SocketConnection::instance().analyze->rcvKey(), 0);
    Run(R"(send("echo", "again"))");
    PumpUntil("#got == 1");
    EXPECT_EQ(SocketConnection::instance().analyze->sndKey(), 1);
    EXPECT_EQ(SocketConnection::instance().analyze->rcvKey(), 1);
}

TEST_F(Connection, EveryFailureGivesItsOneEventAndCode) {
    // A port nobody listens on: two plain failures, then the third in a row.
    const int closed = [] {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port lets the system pick a free one and getsockname reads it back. Closing
        // the socket then leaves a port that refuses connections.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(probe);
        // The port is stored in network byte order, while the script passes Connect a plain
        // number.
        return ntohs(address.sin_port);
    }();
    Run("events = {}");
    // The result of an attempt is awaited before the next one starts, so the three failures come
    // strictly in a row. The code in the event is the errno of the refused connect.
    for (int i = 0; i < 3; ++i) {
        Run(fmt::format("C:Connect('127.0.0.1', {})", closed));
        PumpUntil(fmt::format("#events == {}", i + 1));
    }
    EXPECT_EQ(Events(), fmt::format("CONNECT_FAIL:{} CONNECT_FAIL:{} RE_CONECT_FAIL:{}", ECONNREFUSED, ECONNREFUSED,
                                    ECONNREFUSED));
    // The ending .invalid is reserved and does not resolve, so this attempt fails at the name
    // lookup. It is the fourth failure, yet the event is the plain CONNECT_FAIL again.
    Run("C.serverRealIP = '' events = {} C:Connect('no-such-host.invalid', 1)");
    PumpUntil("#events == 1");
    EXPECT_EQ(Events(), "CONNECT_FAIL:-1009");

    struct Case {
        const char* fault;
        const char* event;
    };
    // Four kinds of damaged data share one code, while a stream closed by the server has a code of
    // its own.
    for (const Case& test : {Case{"bad_magic", "DISCONNECT:-1002"}, Case{"bad_check", "DISCONNECT:-1002"},
                             Case{"oversize", "DISCONNECT:-1002"}, Case{"bad_gzip", "DISCONNECT:-1002"},
                             Case{"close", "DISCONNECT:-10013"}}) {
        // The previous fault has ended the connection, so a case begins with a new one.
        ConnectAndWait();
        Run(fmt::format(R"(events = {{}} send("fault", "{}"))", test.fault));
        PumpUntil("#events > 0");
        // PumpUntil stops at the first event. The pause and one more dispatch give a second event
        // for the same fault the chance to show up.
        std::this_thread::sleep_for(50ms);
        SocketConnection::instance().DispatchResponse();
        EXPECT_EQ(Events(), test.event) << test.fault;
        EXPECT_FALSE(SocketConnection::instance().connected());
    }
}

TEST_F(Connection, APeerThatHangsUpAtOnceIsHeardAfterTheConnect) {
    // A listener of our own on a port the system picks, whose peer closes each stream as soon as it comes.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    // accept blocks, so it runs on a thread of its own while this thread starts the connect and
    // pumps.
    std::thread peer([listener] { ::close(::accept(listener, nullptr, nullptr)); });
    Run(fmt::format("events = {{}} C:Connect('127.0.0.1', {})", ntohs(address.sin_port)));
    PumpUntil("#events >= 1");
    // The join makes sure that accept has returned before the listener is closed.
    peer.join();
    ::close(listener);
    // The wait above may have ended with the "CONNECT" alone. These rounds bring in the disconnect
    // that follows, and would also reveal a doubled one.
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(5ms);
        SocketConnection::instance().DispatchResponse();
    }
    // The failure of the first instant is not lost, and is heard once. The disconnect empties the queue of all but
    // itself, so a "CONNECT" not yet delivered by then goes with it.
    const std::string events = Events();
    EXPECT_TRUE(events == "DISCONNECT:-10013" || events == "CONNECT:0 DISCONNECT:-10013") << events;
    EXPECT_FALSE(SocketConnection::instance().connected());
}

// The clock reads 100, then 279, then 281. At 179 after the switch to the background a read still
// passes; at 181 the next read ends the connection, although the previous read was just 2 earlier.
// So the time counts from the switch, not from the last read.
TEST_F(Connection, LongInTheBackgroundTheNextReadEndsTheConnection) {
    Engine::TestClock clock;
    clock.SetRealtime(100);
    ConnectAndWait();
    Run(R"(C.backType = true assert(C.backType == true) send("echo", "first"))");
    PumpUntil("#got == 1");
    EXPECT_TRUE(Run("return got[1].data == 'first'").AsBool());
    // The receive thread looks at the clock on its next pass, 20 ms after each read.
    std::this_thread::sleep_for(100ms);
    clock.AdvanceRealtime(179);
    Run(R"(send("echo", "still fine"))");
    PumpUntil("#got == 2");
    EXPECT_EQ(Events(), "CONNECT:0");
    // Lets the receive thread finish its pass at 279; otherwise it could see 281 while still
    // handling the second echo.
    std::this_thread::sleep_for(100ms);
    clock.AdvanceRealtime(2);
    Run(R"(send("echo", "too late"))");
    PumpUntil("#events == 2");
    EXPECT_EQ(Events(), "CONNECT:0 DISCONNECT:-10010");
    EXPECT_TRUE(Run("return got[2].data == 'still fine'").AsBool());
    // The flag sits on the singleton and would carry over into the next test.
    Run("C.backType = false");
}

TEST_F(Connection, LogsInWithProtobufAndSyncsTheServerClock) {
    const std::filesystem::path schema = std::filesystem::temp_directory_path() / "net-test-game.pb";
    // Needs protoc on the path and the repository root as the working directory, as the proto path
    // is relative.
    ASSERT_EQ(
        std::system(
            ("protoc --proto_path=tools/local_server --descriptor_set_out=" + schema.string() + " game.proto").c_str()),
        0);
    std::ifstream file(schema, std::ios::binary);
    const std::string descriptor((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(schema);
    // The descriptor set is binary, so it goes to the script as bytes and not as part of the
    // source text.
    vm->globals()->Set(Engine::Value("schema"), Engine::Value(Engine::ToBytes(descriptor)));
    ConnectAndWait();
    Run(R"(
        pb = require("pb")
        assert(pb.load(schema))
        send("login", pb.encode("game.LoginRequest", {account = "ann", token = "t"}))
    )");
    PumpUntil("#got == 1");
    // A result missing from the decoded answer counts as 0, and tonumber lets the server time come
    // as text or as a number.
    EXPECT_EQ(Run(R"(
        local answer = pb.decode("game.LoginResponse", got[1].data)
        Client.GameFrameWork.ServerTimeManager.instance:UpdateTime(tonumber(answer.serverTime))
        return (answer.result or 0) .. " " .. answer.playerName
    )")
                  .AsText(),
              "0 player-ann");
    EXPECT_GT(Run("return Client.GameFrameWork.ServerTimeManager.instance.curTime").AsDouble(), 1.7e12);
}

TEST_F(Connection, ManyCyclesAndARestartInMidConnectLeaveNoDescriptorBehind) {
    SocketConnection& connection = SocketConnection::instance();
    // One whole connect and disconnect comes before the count, so that descriptors opened once and
    // kept do not look like a leak.
    ConnectAndWait();
    connection.Disconnect(false, true, 0);
    connection.WaitForWorkers();
    const std::size_t before = OpenDescriptors();
    // Even cycles wait for the connect and odd ones cut it off in flight, while every third passes
    // true as the first argument. Cycles 0 to 3 already cover all four combinations.
    for (int cycle = 0; cycle < 200; ++cycle) {
        Run("events = {} connect()");
        if (cycle % 2 == 0) PumpUntil("#events > 0");
        // In odd cycles this may be sent before the connection is up.
        Run(R"(send("echo", "x"))");
        connection.Disconnect(cycle % 3 == 0, true, 7);
    }
    // A soft restart in mid-connect: handlers dropped, no event afterwards, the attempt is dropped.
    Run("events = {} connect()");
    connection.ClearEvent();
    connection.Disconnect(false, true, 0);
    for (int i = 0; i < 20; ++i) {
        connection.DispatchResponse();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(Events(), "");
    EXPECT_FALSE(connection.connected());
    // A worker may still hold its socket, so the descriptors are counted after the workers have
    // ended.
    connection.WaitForWorkers();
    EXPECT_EQ(connection.pendingWorkers(), 0u);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(Connection, AWaitingDisconnectStaysAloneAndPayloadHelpersParse) {
    // The second disconnect finds one waiting and is dropped, so code 5 arrives and 6 does not.
    // The send error is heard first although it was raised last.
    Run(R"(
        C:Disconnect(true, true, 5)
        C:Disconnect(true, true, 6)
        C:SocketSendError(77)
    )");
    EXPECT_EQ(Events(), "SEND_ERROR:77");  // Sent at once, not queued.
    SocketConnection::instance().DispatchResponse();
    EXPECT_EQ(Events(), "SEND_ERROR:77 DISCONNECT:5");
    Run("C:Disconnect(false, true, 0)");
    // With false as the first argument the disconnect queues no event.
    EXPECT_EQ(SocketConnection::instance().GetResponsesCount(), 0);

    EXPECT_EQ(Run(R"(
        local map = C:ParseJsonString('{"a": 1, "b": [true, 9000000000]}', 1, "cmd")
        local list = C:ParseJsonString('[1, 2]', 1, "cmd")
        return map["a"] .. " " .. map["b"].Count .. " " .. list.Count .. " " ..
               tostring(C:ParseJsonString("", 1, "cmd"))
    )")
                  .AsText(),
              "1 2 2 nil");
    // "hello" deflated as a zlib stream, in Base64.
    EXPECT_EQ(Run(R"(return C:DecompressCustomObjectByString("eJzLSM3JyQcABiwCFQ==", 0, ""))").AsText(), "hello");
    // The result decides the first half of the key: 123 and -5 go under -1 whatever the dest,
    // while 10001 and -10001 keep dest 5. Where exactly the change lies is not pinned here.
    for (auto [dest, result, key] :
         {std::tuple{5, 123, "-1_123"}, {5, 10001, "5_10001"}, {5, -10001, "5_-10001"}, {7, -5, "-1_-5"}})
        EXPECT_EQ(ErrorCodeManager::KeyOf(dest, result), key);  // The texts behind the keys are the tables'.
}

}  // namespace
}  // namespace GameFrameWork::Tolvik
