/*
 * Runs web requests against a real local server and checks bodies, downloads to files,
 * certificates, error kinds, time-outs, aborting and shutdown. The fixture serves a temporary
 * folder, and tests ask the server's control port to spoil chosen paths before they send. A
 * request goes out either blocking or polled; a polled one advances and completes only while
 * frames call WebRequest::Update. What the server really received is read back from its record of
 * requests. The pending requests belong to the whole process, so each test ends with a shutdown.
 */
#include "engine/device/web_request.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <random>

#include "engine/base/error.h"
#include "engine/device/settings.h"
#include "tests/engine/device/local_server.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class WebRequestTest : public testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side apart, and
    // remove_all clears what an earlier run with the same id left. The content is written before
    // the server starts on it.
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() / ("web-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "content" / "bundles");
        // The fixed seed gives the same 100000 bytes in every run. The cast keeps the low 8 bits
        // of each number, so the body holds arbitrary bytes, zeros and line breaks among them.
        std::mt19937 random(7);
        for (int i = 0; i < 100000; ++i) _big.push_back(static_cast<char>(random()));
        Write("content/bundles/big.bin", _big);
        Write("content/version.txt", "1.0.2");
        _server = std::make_unique<LocalServer>(_root / "content");
    }

    // The order matters: transfers end first, then the server they talk to, and the folder it
    // serves goes last.
    void TearDown() override {
        WebRequest::Shutdown();
        _server.reset();
        std::filesystem::remove_all(_root);
    }

    // The stream is a temporary that closes at the end of the statement, so the content is in the
    // file on return. The parent folder must already exist.
    void Write(const std::string& relative, const std::string& content) {
        std::ofstream(_root / relative, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // mismatch and not as an error of its own.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    /// Sets a fault on the server: for `path`, or for every path when it is empty.
    void Fault(const std::string& path, nlohmann::json fault) {
        nlohmann::json body = {{"fault", std::move(fault)}};
        if (!path.empty()) body["path"] = path;
        Ref<WebRequest> request =
            WebRequest::Post(_server->Base("control") + "/faults", body.dump(), "application/json");
        request->SendBlocking();
        // A failed ASSERT leaves only this helper; the calling test records the failure and runs
        // on.
        ASSERT_TRUE(request->succeeded()) << request->error() << " " << request->text();
    }

    // Returns the finished request, so that creating, sending and keeping it fit in one
    // expression.
    Ref<WebRequest> Blocking(Ref<WebRequest> request) {
        request->SendBlocking();
        return request;
    }

    /// Runs frames until the operation is done, at most `limit`.
    static void Frames(const WebRequestOperation& operation, std::chrono::milliseconds limit = 10s) {
        // Running into the limit is not reported here; the caller sees it from isDone or from the
        // request's result. The pause keeps the loop from spinning.
        const auto start = Clock::now();
        while (!operation.isDone() && Clock::now() - start < limit) {
            WebRequest::Update();
            std::this_thread::sleep_for(5ms);
        }
    }

    std::string http() const { return _server->Base("http"); }

    std::filesystem::path _root;
    std::string _big;
    std::unique_ptr<LocalServer> _server;
};

TEST_F(WebRequestTest, GetsBodiesHeadersAndProgressPolledAndBlocking) {
    Ref<WebRequest> request = WebRequest::Get(http() + "/bundles/big.bin");
    Ref<WebRequestOperation> operation = request->Send();
    int completions = 0;
    // The handler runs from Update, not from Send, and by then the request must already count as
    // done.
    operation->OnCompleted([&](WebRequestOperation& done) {
        ++completions;
        EXPECT_TRUE(done.webRequest().isDone());
    });
    EXPECT_FALSE(operation->isDone()) << "never done within Send";
    EXPECT_EQ(WebRequest::pending(), 1u);
    Frames(*operation);
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(WebRequest::pending(), 0u);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), _big);
    EXPECT_EQ(request->downloadedBytes(), _big.size());
    EXPECT_EQ(request->totalBytes(), _big.size());
    EXPECT_EQ(request->downloadProgress(), 1);
    EXPECT_EQ(request->GetResponseHeader("content-length"), std::to_string(_big.size()));
    EXPECT_THROW(request->Send(), Error) << "a request goes once";

    // A handler added after the end runs at the next frame.
    operation->OnCompleted([&](WebRequestOperation&) { ++completions; });
    // The count is still 1, because adding a handler to a finished operation does not call it on
    // the spot.
    EXPECT_EQ(completions, 1);
    WebRequest::Update();
    EXPECT_EQ(completions, 2);

    // Redirects: followed to http and https only; the final answer's headers remain.
    Fault("/old", {{"kind", "status"}, {"status", 302}, {"location", "/version.txt"}});
    // A server must not be able to steer the client to a local file: this redirect has to end in
    // an error with an empty body.
    Fault("/local", {{"kind", "status"}, {"status", 302}, {"location", "file:///etc/passwd"}});
    Ref<WebRequest> moved = Blocking(WebRequest::Get(http() + "/old"));
    EXPECT_TRUE(moved->succeeded()) << moved->error();
    EXPECT_EQ(moved->text(), "1.0.2");
    EXPECT_EQ(moved->GetResponseHeader("Location"), "");
    Ref<WebRequest> kept = WebRequest::Get(http() + "/old");
    // With no redirects allowed, the 302 itself becomes the answer and its Location header can be
    // read.
    kept->redirectLimit = 0;
    kept->SendBlocking();
    EXPECT_EQ(kept->responseCode(), 302);
    EXPECT_EQ(kept->GetResponseHeader("Location"), "/version.txt");
    Ref<WebRequest> local = Blocking(WebRequest::Get(http() + "/local"));
    EXPECT_EQ(local->errorKind(), WebErrorKind::Other) << local->error();
    EXPECT_TRUE(local->body().empty());

    // A corrupt body keeps its length; only a digest would tell.
    Fault("/bundles/big.bin", {{"kind", "corrupt"}, {"times", 1}});
    Ref<WebRequest> corrupt = Blocking(WebRequest::Get(http() + "/bundles/big.bin"));
    EXPECT_TRUE(corrupt->succeeded());
    EXPECT_EQ(corrupt->body().size(), _big.size());
    EXPECT_NE(corrupt->text(), _big);

    Ref<WebRequest> head = Blocking(WebRequest::Head(http() + "/version.txt"));
    EXPECT_TRUE(head->succeeded()) << head->error();
    EXPECT_TRUE(head->body().empty());
    // "1.0.2" has 5 bytes: a HEAD answer states the length while the body stays empty.
    EXPECT_EQ(head->GetResponseHeader("Content-Length"), "5");
    EXPECT_EQ(_server->Requests().back()["method"], "HEAD");
}

TEST_F(WebRequestTest, RangesAndResumedFileDownloads) {
    Ref<WebRequest> tail = WebRequest::Get(http() + "/bundles/big.bin");
    // Of 100000 bytes, those from 99000 on are asked for, so 1000 arrive, with status 206 for a
    // partial answer.
    tail->rangeFrom = 99000;
    tail->SendBlocking();
    EXPECT_EQ(tail->responseCode(), 206);
    EXPECT_EQ(tail->text(), _big.substr(99000));
    EXPECT_EQ(_server->Requests().back()["headers"]["Range"], "bytes=99000-");

    // A cut download keeps its part file only when it is to be resumed; the resumed one completes the file.
    const std::filesystem::path target = _root / "files" / "big.bin";
    // The fault covers two requests, `once` and `first`; the third, `second`, is served normally
    // and can finish the file.
    Fault("/bundles/big.bin", {{"kind", "cut"}, {"after", 40000}, {"times", 2}});
    Ref<WebRequest> once = WebRequest::Get(http() + "/bundles/big.bin");
    once->SetDownloadFile(target);
    once->SendBlocking();
    EXPECT_EQ(once->errorKind(), WebErrorKind::Receive);
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));

    Ref<WebRequest> first = WebRequest::Get(http() + "/bundles/big.bin");
    first->SetDownloadFile(target, true);
    first->SendBlocking();
    EXPECT_EQ(first->errorKind(), WebErrorKind::Receive);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(Read(target.string() + ".part"), _big.substr(0, 40000));

    Ref<WebRequest> second = WebRequest::Get(http() + "/bundles/big.bin");
    second->SetDownloadFile(target, true);
    Ref<WebRequestOperation> operation = second->Send();
    Frames(*operation);
    ASSERT_TRUE(second->succeeded()) << second->error();
    EXPECT_EQ(second->responseCode(), 206);
    // Only bytes moved by this request count: 100000 - 40000 = 60000, although the finished file
    // has all 100000.
    EXPECT_EQ(second->downloadedBytes(), _big.size() - 40000);
    EXPECT_TRUE(second->body().empty());
    EXPECT_EQ(Read(target), _big);
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));

    // A part file that is already whole gets nothing more from the server and is moved into place.
    const std::filesystem::path whole = _root / "files" / "whole.bin";
    // SetUp does not create "files"; it exists by now because the downloads above put their target
    // there, so this block has to come after them.
    Write("files/whole.bin.part", _big);
    Ref<WebRequest> finished = WebRequest::Get(http() + "/bundles/big.bin");
    finished->SetDownloadFile(whole, true);
    finished->SendBlocking();
    EXPECT_TRUE(finished->succeeded()) << finished->error();
    // The part file already holds 100000 bytes, so the range would start at the very end and the
    // server answers 416. For a resumed download that still counts as success.
    EXPECT_EQ(finished->responseCode(), 416);
    EXPECT_EQ(Read(whole), _big);

    // An error answer leaves the file alone and keeps its body in memory.
    Ref<WebRequest> missing = WebRequest::Get(http() + "/nothing");
    missing->SetDownloadFile(target);
    missing->SendBlocking();
    EXPECT_EQ(missing->errorKind(), WebErrorKind::Http);
    EXPECT_EQ(missing->text(), "not found");
    // The target is the file completed earlier in this test; a 404 must not replace it with the
    // error page.
    EXPECT_EQ(Read(target), _big);
}

TEST_F(WebRequestTest, PostBodiesArriveExactly) {
    // A telemetry-style body: sent as it is, not encoded, over HTTP/1.0.
    const std::string raw = R"(headInfo={"deviceId":"d 1","gameId":"g"}&dataType=16&info={"name":"名字ü"})";
    Ref<WebRequest> telemetry = WebRequest::Post(http() + "/log/", raw, "application/x-www-form-urlencoded");
    telemetry->http10 = true;
    telemetry->SendBlocking();
    EXPECT_TRUE(telemetry->succeeded()) << telemetry->error();

    WebForm fields;
    fields.AddField("uuid", "a b&c=d");
    fields.AddField("level", "3");
    EXPECT_FALSE(fields.multipart());
    EXPECT_TRUE(Blocking(WebRequest::Post(http() + "/info", fields))->succeeded());

    WebForm upload;
    upload.AddField("userId", "1001");
    // The length is passed because the text contains a zero byte, where a plain C string would
    // stop. The visible part is 8 + 1 + 8 + 1 + 3 = 21 characters, and 22 takes in the literal's
    // own terminator too.
    upload.AddFile("log", ToBytes(std::string("line one\nline two\0end", 22)), "1002_2026-01-07.log", "text/plain");
    upload.AddField("platform", "2");
    Ref<WebRequest> multipart = WebRequest::Post(http() + "/upload", upload);
    Ref<WebRequestOperation> operation = multipart->Send();
    Frames(*operation);
    EXPECT_TRUE(multipart->succeeded()) << multipart->error();
    // The count covers the whole body with its boundaries and other fields, so it exceeds the 22
    // bytes of the file.
    EXPECT_GT(multipart->uploadedBytes(), 22u);

    const std::vector<nlohmann::json> requests = _server->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["body"], raw);
    EXPECT_EQ(requests[0]["version"], "HTTP/1.0");
    EXPECT_EQ(requests[0]["headers"]["Content-Type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0]["headers"]["Content-Length"], std::to_string(raw.size()));
    // The space, & and = inside the value are escaped as %20, %26 and %3D; left as they were, they
    // would read as further fields.
    EXPECT_EQ(requests[1]["body"], "uuid=a%20b%26c%3Dd&level=3");

    const std::string type = requests[2]["headers"]["Content-Type"];
    ASSERT_TRUE(type.starts_with("multipart/form-data; boundary=")) << type;
    // The first = in the header is the one after "boundary". In the body each boundary line
    // carries two extra dashes in front.
    const std::string boundary = "--" + type.substr(type.find('=') + 1);
    const std::string body = requests[2]["body"];
    // Each search includes the delimiter that follows the value, so a value with extra or missing
    // bytes at its end is not found. The last one also needs the closing dashes after the
    // boundary.
    const auto user = body.find("name=\"userId\"\r\n\r\n1001\r\n" + boundary);
    const auto file = body.find("name=\"log\"; filename=\"1002_2026-01-07.log\"\r\nContent-Type: text/plain\r\n\r\n" +
                                std::string("line one\nline two\0end", 22) + "\r\n" + boundary);
    const auto platform = body.find("name=\"platform\"\r\n\r\n2\r\n" + boundary + "--");
    EXPECT_NE(user, std::string::npos) << body;
    EXPECT_NE(file, std::string::npos) << body;
    EXPECT_NE(platform, std::string::npos) << body;
    EXPECT_TRUE(user < file && file < platform) << "parts keep their order";
}

TEST_F(WebRequestTest, CertificatesAreChecked) {
    Ref<WebRequest> trusted = WebRequest::Get(_server->Base("https") + "/version.txt");
    trusted->caBundle = _server->ca();
    trusted->SendBlocking();
    EXPECT_TRUE(trusted->succeeded()) << trusted->error();
    EXPECT_EQ(trusted->text(), "1.0.2");

    // The bundle can come from the settings; without it the system's authorities refuse the test CA.
    Settings::SetCurrent(
        Settings::FromText(nlohmann::json{{WebRequest::caBundleKey, _server->ca().string()}}.dump(), "test settings"));
    EXPECT_TRUE(Blocking(WebRequest::Get(_server->Base("https") + "/version.txt"))->succeeded());
    // The current settings are emptied again before the next request; otherwise it would still
    // find the test CA and succeed.
    Settings::SetCurrent({});
    Ref<WebRequest> unknown = Blocking(WebRequest::Get(_server->Base("https") + "/version.txt"));
    EXPECT_EQ(unknown->errorKind(), WebErrorKind::Tls) << unknown->error();
    // Taken after the good requests, so that any request recorded from here on must have come
    // through the untrusted port.
    const std::size_t recorded = _server->Requests().size();

    Ref<WebRequest> untrusted = WebRequest::Post(_server->Base("https_untrusted") + "/log/", "secret=1", "text/plain");
    untrusted->caBundle = _server->ca();
    Ref<WebRequestOperation> operation = untrusted->Send();
    Frames(*operation);
    // The CA bundle is given, yet the check still fails, because this port's certificate is not
    // signed by that CA.
    EXPECT_EQ(untrusted->errorKind(), WebErrorKind::Tls);
    EXPECT_TRUE(untrusted->error().starts_with("SSL error: ")) << untrusted->error();
    EXPECT_EQ(untrusted->responseCode(), 0);
    EXPECT_EQ(_server->Requests().size(), recorded) << "a bad certificate gets nothing";
}

TEST_F(WebRequestTest, FailuresHaveKindsAndTexts) {
    // A port that refuses: bound once, then closed.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Binding to port 0 lets the system choose a free port, and getsockname tells which one it
    // was. Nobody listens there once the socket is closed.
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";

    Fault("/bundles/big.bin", {{"kind", "cut"}, {"after", 10}});
    Fault("/busy", {{"kind", "status"}, {"status", 503}});
    // `text` is only the start of the expected message, and an empty one matches any message; that
    // is why the loop also demands that the error is not empty. A `code` of 0 means no HTTP answer
    // came, while the cut transfer has 200 because its headers arrived before the failure.
    struct Case {
        std::string url;
        WebErrorKind kind;
        std::string text;
        long code;
    };
    const std::vector<Case> cases = {
        {http() + "/missing", WebErrorKind::Http, "HTTP/1.1 404 Not Found", 404},
        {http() + "/busy", WebErrorKind::Http, "HTTP/1.1 503 Service Unavailable", 503},
        {http() + "/bundles/big.bin", WebErrorKind::Receive, "Failed to receive data", 200},
        {refused, WebErrorKind::Connection, "Cannot connect to destination host", 0},
        {"file:///etc/passwd", WebErrorKind::Other, "", 0},
        {"not a url", WebErrorKind::Other, "", 0},
    };
    for (const Case& test : cases) {
        Ref<WebRequest> request = Blocking(WebRequest::Get(test.url));
        EXPECT_EQ(request->errorKind(), test.kind) << test.url << ": " << request->error();
        EXPECT_TRUE(request->error().starts_with(test.text)) << test.url << ": " << request->error();
        EXPECT_FALSE(request->error().empty()) << test.url;
        EXPECT_EQ(request->responseCode(), test.code) << test.url;
    }
    // A line break in the value would start a second header line in the request, so it is refused
    // when the header is set, before anything is sent.
    EXPECT_THROW(WebRequest::Get(http())->SetRequestHeader("X-Bad", "a\r\nHost: elsewhere"), Error);
}

TEST_F(WebRequestTest, StallAndTotalTimeOutsFireOnTime) {
    Fault("/silent", {{"kind", "stall"}});
    Fault("/bundles/big.bin", {{"kind", "stall"}, {"after", 1000}});
    Fault("/version.txt", {{"kind", "slow"}, {"rate", 4}});
    struct Case {
        std::string path;
        // Both limits are in seconds, and 0 leaves that limit off, so each row tests one of them
        // alone.
        double stall, total;
        WebErrorKind kind;
        std::uint64_t received;
    };
    const std::vector<Case> cases = {
        {"/silent", 1, 0, WebErrorKind::Stall, 0},
        {"/bundles/big.bin", 1, 0, WebErrorKind::Stall, 1000},
        {"/silent", 0, 1, WebErrorKind::Timeout, 0},
        {"/version.txt", 1, 0, WebErrorKind::None, 5},  // Slow but never still for a second.
    };
    for (const Case& test : cases) {
        Ref<WebRequest> request = WebRequest::Get(http() + test.path);
        request->stallTimeout = test.stall;
        request->timeout = test.total;
        const auto start = Clock::now();
        Ref<WebRequestOperation> operation = request->Send();
        Frames(*operation);
        const double seconds = SecondsSince(start);
        EXPECT_EQ(request->errorKind(), test.kind) << test.path << ": " << request->error();
        EXPECT_EQ(request->downloadedBytes(), test.received) << test.path;
        if (test.kind != WebErrorKind::None) {
            // The limit is one second in each failing row. The lower bound shows that it did not
            // fire early, and the upper one leaves room for a slow machine.
            EXPECT_GE(seconds, 0.9) << test.path;
            EXPECT_LT(seconds, 1.8) << test.path;
            EXPECT_NE(request->error().find("timeout"), std::string::npos) << request->error();
        }
    }
}

TEST_F(WebRequestTest, AbortEndsAStalledTransferAtOnce) {
    // An empty path stalls every path, so the blocking request further down hangs as well.
    Fault("", {{"kind", "stall"}});
    Ref<WebRequest> request = WebRequest::Get(http() + "/version.txt");
    Ref<WebRequestOperation> operation = request->Send();
    bool completed = false;
    operation->OnCompleted([&](WebRequestOperation&) { completed = true; });
    // The short limit is meant to run out: it gives the transfer time to get under way, so that
    // Abort meets a running request.
    Frames(*operation, 300ms);
    ASSERT_FALSE(operation->isDone());

    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->errorKind(), WebErrorKind::Aborted);
    EXPECT_EQ(WebRequest::pending(), 0u);
    EXPECT_FALSE(completed) << "handlers run at the next frame";
    WebRequest::Update();
    EXPECT_TRUE(completed);
    request->Abort();  // Harmless once done.

    // A blocking send on a worker returns when its stop token asks.
    std::jthread worker([&](std::stop_token stop) {
        Ref<WebRequest> blocked = WebRequest::Get(http() + "/version.txt");
        blocked->SendBlocking(stop);
        EXPECT_EQ(blocked->errorKind(), WebErrorKind::Aborted);
    });
    // Gives the worker time to get into SendBlocking, so that the stop has to interrupt a waiting
    // call.
    std::this_thread::sleep_for(200ms);
    const auto start = Clock::now();
    worker.request_stop();
    worker.join();
    EXPECT_LT(SecondsSince(start), 0.5);
}

TEST_F(WebRequestTest, ShutdownDoesNotWaitForADeadEndpoint) {
    // Accepts connections into its backlog and never answers.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The system completes connections into the backlog without an accept, so both requests
    // connect and then wait for an answer that never comes.
    ASSERT_EQ(listen(listener, 8), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string dead = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/big";

    Ref<WebRequest> polled = WebRequest::Get(dead);
    Ref<WebRequestOperation> operation = polled->Send();
    std::thread worker([&] {
        Ref<WebRequest> blocked = WebRequest::Get(dead);
        // No stop token is passed here, so only Shutdown, called from the other thread, can end
        // this wait.
        blocked->SendBlocking();
        EXPECT_EQ(blocked->errorKind(), WebErrorKind::Aborted);
    });
    // Drives the polled request and lets the worker start its own, so that both are in flight when
    // Shutdown is called.
    Frames(*operation, 300ms);
    const auto start = Clock::now();
    WebRequest::Shutdown();
    EXPECT_LT(SecondsSince(start), 1.0);
    worker.join();
    // Measured from the same start as above: the shutdown and the worker's return together must
    // stay under a second.
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_EQ(polled->errorKind(), WebErrorKind::Aborted);
    EXPECT_EQ(WebRequest::pending(), 0u);
    close(listener);

    // Requests work again after a shutdown.
    Ref<WebRequest> again = WebRequest::Get(http() + "/version.txt");
    Ref<WebRequestOperation> next = again->Send();
    Frames(*next);
    EXPECT_TRUE(again->succeeded()) << again->error();
}

}  // namespace
}  // namespace Engine
