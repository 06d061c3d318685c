/*
 * Offers the scripts two kinds of request. A GET runs as a routine on the root component and hands
 * its text to a callback, while a POST runs on the shared thread pool and is followed through an
 * `HttpTask`. The POST body is built before the job is queued, so the pool thread works on plain
 * strings and never touches a script table.
 */
#include "client/net/http/http_helper.h"

#include <nlohmann/json.hpp>

#include "client/core/singleton/behaviour_singleton.h"
#include "engine/base/error.h"
#include "engine/base/thread_pool.h"
#include "engine/device/web_request.h"
#include "engine/reflect/dictionary.h"

namespace GameFrameWork {

// A wait of zero seconds only asks for the state, so this can be polled every frame.
bool HttpTask::IsCompleted() const { return _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

// The future is shared, so the text can be fetched repeatedly; a stored error is raised again on
// each call.
std::string HttpTask::Result() { return _result.get(); }

void HttpHelper::Get(const std::string& url, ReceiveHandler onReceive) {
    auto* host = dynamic_cast<Engine::Behaviour*>(SingletonRoot().get());
    Engine::Routines::Start(host, DoGet(url, std::move(onReceive)));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first suspension.
Engine::Routine HttpHelper::DoGet(std::string url, ReceiveHandler onReceive) {
    Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::Get(std::move(url));
    Engine::Ref<Engine::WebRequestOperation> operation = request->Send();
    co_await operation;
    // Without a handler the request is still made and its answer dropped.
    if (onReceive) onReceive(std::string(request->text()));
}

namespace {

// The map's pairs as JSON texts; keys and values are taken as texts.
std::string JsonOf(const Engine::Value& contentDic) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    auto put = [&](const Engine::Value& key, const Engine::Value& value) {
        const std::string* name = key.TextIf();
        const std::string* text = value.TextIf();
        if (!name || !text) throw Engine::Error("a POST body maps texts to texts");
        object[*name] = *text;
    };
    if (auto* dictionary = dynamic_cast<Engine::IDictionary*>(contentDic.AsObject())) {
        for (std::int32_t i = 0; i < dictionary->Count(); ++i) {
            const auto [key, value] = dictionary->EntryAt(i);
            put(key, value);
        }
    } else if (Engine::ScriptReference* table = contentDic.AsScript(); table && !table->IsFunction()) {
        table->ForEach(put);
    } else if (!contentDic.IsNone()) {
        throw Engine::Error("a POST body is a table or a Hashtable");
    }
    return object.dump();
}

}  // namespace

Engine::Ref<HttpTask> HttpHelper::Post(const std::string& url, const Engine::Value& contentDic) {
    // Runs on the caller's thread, so a bad map raises its error from `Post` itself and not later
    // from `Result`.
    std::string body = JsonOf(contentDic);
    return Engine::MakeRef<HttpTask>(Engine::ThreadPool::Shared().Submit([url, body = std::move(body)] {
        Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::Post(url, body, "text/plain; charset=utf-8");
        request->SendBlocking();
        // An HTTP error status still has an answer, so a 404 with a body returns that body; the
        // other kinds of error raise.
        if (request->errorKind() != Engine::WebErrorKind::None && request->errorKind() != Engine::WebErrorKind::Http)
            throw Engine::Error("POST {} failed: {}", url, request->error());
        return std::string(request->text());
    }));
}

}  // namespace GameFrameWork
