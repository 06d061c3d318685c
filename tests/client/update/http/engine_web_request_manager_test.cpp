#include "client/update/http/engine_web_request_manager.h"

#include "client/assets/storage/md5_util.h"
#include "client/lua/host/lua_manager.h"
#include "tests/client/update/cdn_fixture.h"

namespace UpdateTest {
namespace {

/// What one request ended with.
struct Outcome {
    bool done = false;
    std::string body;
    Engine::Ref<RequestErorr> error;
    std::vector<float> progress;

    RequestSuccessBack success() {
        return RequestSuccessBack([this](Engine::Bytes bytes, RequestParam*) {
            EXPECT_FALSE(done) << "a second answer";
            done = true;
            body.assign(bytes.begin(), bytes.end());
        });
    }
    RequestErrorBack failure() {
        return RequestErrorBack([this](RequestErorr* erorr, RequestParam*) {
            EXPECT_FALSE(done) << "a second answer";
            done = true;
            error = Engine::MakeRef<RequestErorr>(*erorr);
        });
    }
    RequestProgressBack onProgress() {
        return RequestProgressBack([this](float value, RequestParam*) { progress.push_back(value); });
    }
};

using HttpTest = CdnTest;

Engine::Ref<RequestParam> Normal(const std::string& url, Outcome& outcome) {
    return EngineWebRequestManager::instance().GetWithNormal(url, outcome.success(), outcome.failure(),
                                                             outcome.onProgress());
}

TEST_F(HttpTest, RotatesThroughTheCdnsUntilOneServes) {
    Put("VersionTime.txt", "1.0.3");
    Fault("/cdn0/VersionTime.txt", {{"kind", "status"}, {"status", 404}});
    Fault("/cdn1/VersionTime.txt", {{"kind", "status"}, {"status", 503}});
    Outcome outcome;
    auto param = Normal("VersionTime.txt", outcome);
    ASSERT_TRUE(FramesUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.body, "1.0.3");
    EXPECT_EQ(Paths(),
              (std::vector<std::string>{"/cdn0/VersionTime.txt", "/cdn1/VersionTime.txt", "/cdn2/VersionTime.txt"}));
    ASSERT_EQ(param->errors.size(), 6u);
    EXPECT_EQ(param->errors[1], Cdn(0));
    EXPECT_EQ(param->errors[5], Cdn(1) + "VersionTime.txt");
    EXPECT_EQ(param->restartTimeCount, 2);
    EXPECT_FALSE(param->routine);
    EXPECT_FLOAT_EQ(param->timeout(), 7);  // One second more per retry.
}

TEST_F(HttpTest, FailureAfterThreeAttemptsNamesTheLastOneAndTheCdnIsCapped) {
    UseCdns(2);
    Fault("", {{"kind", "status"}, {"status", 404}});
    Outcome outcome;
    auto param = Normal("missing.txt", outcome);
    ASSERT_TRUE(FramesUntil([&] { return outcome.done; }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->wwwError.rfind("HTTP/1.1 404", 0), 0u) << outcome.error->wwwError;
    EXPECT_EQ(outcome.error->error(), outcome.error->wwwError);
    EXPECT_EQ(outcome.error->fullUrl, Cdn(1) + "missing.txt");
    EXPECT_FALSE(outcome.error->isOverTime);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/cdn0/missing.txt", "/cdn1/missing.txt", "/cdn1/missing.txt"}));
}

TEST_F(HttpTest, AnEmptyBodyIsAFailedAttempt) {
    UseCdns(1);
    Put("empty.txt", "");
    Outcome outcome;
    Normal("empty.txt", outcome);
    ASSERT_TRUE(FramesUntil([&] { return outcome.done; }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->wwwError, "ErrorNull");
    EXPECT_EQ(Paths().size(), 3u);
}

TEST_F(HttpTest, AStallFailsAfterTheTimeOutAndIsRetried) {
    EngineWebRequestManager::global_timeout = 1;
    UseCdns(1);
    Put("big.bin", std::string(20000, 'x'));
    Fault("/cdn0/big.bin", {{"kind", "stall"}, {"after", 1000}, {"times", 1}});
    Outcome outcome;
    auto param = Normal("big.bin", outcome);
    ASSERT_TRUE(FramesUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.body.size(), 20000u);
    ASSERT_EQ(param->errors.size(), 3u);
    EXPECT_EQ(param->errors[0], "下载超时");
    EXPECT_FALSE(outcome.progress.empty());

    Fault("/cdn0/big.bin", {{"kind", "stall"}});
    Outcome stalled;
    Normal("big.bin", stalled);
    ASSERT_TRUE(FramesUntil([&] { return stalled.done; }));
    ASSERT_TRUE(stalled.error);
    EXPECT_TRUE(stalled.error->isOverTime);
    EXPECT_EQ(stalled.error->error(), "下载超时");
}

TEST_F(HttpTest, ASecureConnectionErrorStaysOnHttps) {
    ResManager::instance().InitCDNList({server->Base("https_untrusted") + "/cdn0/", Cdn(1)});
    Put("a.txt", "served");
    Outcome outcome;
    auto param = Normal("a.txt", outcome);
    ASSERT_TRUE(FramesUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.body, "served");
    ASSERT_EQ(param->errors.size(), 6u);
    EXPECT_TRUE(LuaManager::CheckSSLError(param->errors[0])) << param->errors[0];
    EXPECT_EQ(param->errors[5].rfind("https://", 0), 0u) << "the retry dropped to http: " << param->errors[5];
    EXPECT_EQ(param->lastFullURL, Cdn(1) + "a.txt");
    EXPECT_EQ(Paths(), std::vector<std::string>{"/cdn1/a.txt"});
    EXPECT_FALSE(param->reduceHttps);
}

TEST_F(HttpTest, OnlyABodyCheckedAgainstItsEntryRetriesOverHttpAfterASecureConnectionError) {
    const std::string secure = server->Base("https_untrusted") + "/cdn0/";
    ResManager::instance().InitCDNList({secure, Cdn(1)});
    Put("a.bundle", "served");
    auto entry = Engine::MakeRef<ResVO>();
    entry->name = "a";
    entry->md5 = MD5Util::GetMD5("served");
    struct Case {
        const char* what;
        bool checked;  // Whether the second attempt may drop to http.
    };
    for (const Case c : {Case{"a bundle with its MD5", true}, Case{"an entry without an MD5", false}}) {
        SCOPED_TRACE(c.what);
        entry->md5 = c.checked ? MD5Util::GetMD5("served") : "";
        Outcome outcome;
        auto param = EngineWebRequestManager::instance().GetWithVersion("a.bundle", entry, outcome.success(),
                                                                        outcome.failure(), nullptr);
        ASSERT_TRUE(FramesUntil([&] { return outcome.done; }));
        EXPECT_EQ(outcome.body, "served");
        ASSERT_GE(param->errors.size(), 6u);
        EXPECT_TRUE(LuaManager::CheckSSLError(param->errors[0])) << param->errors[0];
        const std::string second = c.checked ? "http" + secure.substr(5) + "a.bundle" : secure + "a.bundle";
        EXPECT_EQ(param->errors[5], second);
        EXPECT_EQ(param->lastFullURL, Cdn(1) + "a.bundle");
    }
}

TEST_F(HttpTest, ALooseFileMustMatchItsEntryButABundleIsLeftToTheWriter) {
    UseCdns(1);
    Put("Data/a.json", "{}");
    auto loose = Engine::MakeRef<ResVO>();
    loose->name = "Data/a.json";
    loose->isCustomAsset = true;
    loose->md5 = "0123456789abcdef0123456789abcdef";
    Outcome outcome;
    auto param = EngineWebRequestManager::instance().GetWithVersion("Data/a.json", loose, outcome.success(),
                                                                    outcome.failure(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return outcome.done; }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->otherErorr, "MD5校验不一致");
    EXPECT_EQ(Paths().size(), 1u);
    EXPECT_EQ(param->errors.size(), 3u);

    auto bundle = Engine::MakeRef<ResVO>(*loose);
    bundle->isCustomAsset = false;
    Outcome written;
    EngineWebRequestManager::instance().GetWithVersion("Data/a.json", bundle, written.success(), written.failure(),
                                                       nullptr);
    ASSERT_TRUE(FramesUntil([&] { return written.done; }));
    EXPECT_EQ(written.body, "{}");
}

TEST_F(HttpTest, DisposedRequestsAndAnEmptyCdnListAnswerAsTheyShould) {
    UseCdns(1);
    Put("a.txt", "x");
    Fault("/cdn0/a.txt", {{"kind", "stall"}});
    Outcome disposed;
    auto param = Normal("a.txt", disposed);
    FramesUntil([] { return false; }, 5);
    param->Dispose();
    FramesUntil([] { return false; }, 100);
    EXPECT_FALSE(disposed.done);

    ResManager::instance().InitCDNList({});
    Outcome none;
    Normal("a.txt", none);
    ASSERT_TRUE(none.done);
    ASSERT_TRUE(none.error);
}

TEST_F(HttpTest, TheStallTimeOutFollowsTheNetworkAndItsCap) {
    struct Case {
        float timeout;
        int netType;
        float expected;
    };
    for (const Case& c : {Case{5, 1, 5}, Case{5, 2, 3}, Case{20, 1, 10}}) {
        EngineWebRequestManager::global_timeout = c.timeout;
        EngineWebRequestManager::global_net_type = c.netType;
        Outcome outcome;
        auto param = Normal("a.txt", outcome);
        EXPECT_FLOAT_EQ(param->timeout(), c.expected) << c.timeout << " " << c.netType;
        param->Dispose();
    }
    EngineWebRequestManager::global_net_type = 1;
}

}  // namespace
}  // namespace UpdateTest

#include "engine/script/lua_vm.h"

namespace UpdateTest {
namespace {

TEST_F(HttpTest, ScriptsConfigureTheCdnsAndFetchThroughTheirOwnInstance) {
    Put("a.txt", "from lua");
    auto vm = std::make_unique<Engine::LuaVM>();
    vm->DoString(
        "Manager = Client.GameFrameWork.EngineWebRequestManager\n"
        "Manager.global_timeout = 4\n"
        "Client.GameFrameWork.ResManager.instance:InitCDNList({'" +
        Cdn(2) +
        "'})\n"
        "local request = Manager()\n"
        "param = request:GetWithNormal('a.txt', function(bytes, p) body = bytes; url = p.lastFullURL end,\n"
        "    function(error, p) failure = error.error end, nil)\n");
    EXPECT_FLOAT_EQ(EngineWebRequestManager::global_timeout, 4);
    ASSERT_TRUE(FramesUntil([&] { return !vm->DoString("return body or failure").front().IsNone(); }));
    EXPECT_EQ(vm->DoString("return body").front().AsText(), "from lua");
    EXPECT_EQ(vm->DoString("return url").front().AsText(), Cdn(2) + "a.txt");
    EXPECT_EQ(Paths(), std::vector<std::string>{"/cdn2/a.txt"});
    vm.reset();
}

}  // namespace
}  // namespace UpdateTest
