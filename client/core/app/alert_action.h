#pragma once

#include <functional>
#include <utility>

#include "engine/base/object.h"
#include "engine/base/value.h"

namespace GameFrameWork {

/// A confirm action given from C++ to the built-in alert, where scripts give a Lua function.
class AlertAction final : public Engine::Object {
public:
    explicit AlertAction(std::function<void(const Engine::Value&)> run) : _run(std::move(run)) {}
    void Run(const Engine::Value& clickParam) const {
        if (_run) _run(clickParam);
    }
    /// Boxed for the alert's open data.
    static Engine::Value Make(std::function<void(const Engine::Value&)> run) {
        return Engine::Value(Engine::MakeRef<AlertAction>(std::move(run)));
    }

private:
    std::function<void(const Engine::Value&)> _run;
};

}  // namespace GameFrameWork
