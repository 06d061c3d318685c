#pragma once

#include <future>
#include <string>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/routine.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// A POST under way: its answer text once `IsCompleted`; a transport error is raised by `Result`.
class HttpTask final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<HttpTask>& type);
    explicit HttpTask(std::future<std::string> result) : _result(std::move(result)) {}

    bool IsCompleted() const;
    /// Waits for the answer; a transport error is raised here.
    std::string Result();

private:
    std::shared_future<std::string> _result;
};

/// HTTP requests for the scripts.
class HttpHelper final {
public:
    static void Reflect(Engine::TypeBuilder<HttpHelper>& type);

    using ReceiveHandler = Engine::Delegate<void(std::string)>;

    /// Starts `DoGet` as a routine of the root component and returns.
    static void Get(const std::string& url, ReceiveHandler onReceive);
    /// GETs `url` and hands the body text, whatever the outcome (maybe empty), to `onReceive`.
    static Engine::Routine DoGet(std::string url, ReceiveHandler onReceive);
    /// POSTs the text-to-text map as one JSON object (text/plain, UTF-8); the answer body whatever its status.
    static Engine::Ref<HttpTask> Post(const std::string& url, const Engine::Value& contentDic);
};

}  // namespace GameFrameWork
