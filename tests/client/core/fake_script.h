/*
 * Implements the script reference interface in memory, with a text-keyed map for the table side
 * and an optional C++ callback for the function side. Clearing open makes field access and calls
 * throw, while identity, hash and the type query keep working.
 */
#pragma once
// A stand-in for a Lua table or function, for code that holds script references.

#include <functional>
#include <map>
#include <string>

#include "engine/base/error.h"
#include "engine/base/value.h"

namespace Testing {

class FakeScript : public Engine::ScriptReference {
public:
    using Body = std::function<std::vector<Engine::Value>(std::span<const Engine::Value>)>;

    explicit FakeScript(Body body = nullptr) : _body(std::move(body)) {}

    bool open = true;  ///< False once "its VM" is closed.
    std::map<std::string, Engine::Value> fields;

    bool IsFunction() const override { return static_cast<bool>(_body); }
    bool alive() const override { return open; }
    bool Equals(const ScriptReference& other) const override { return this == &other; }
    std::size_t Hash() const override { return std::hash<const void*>{}(this); }
    Engine::Value Get(const Engine::Value& key) const override {
        Check();
        // Keys are compared as text, so the number 1 and the text "1" share one entry; a missing
        // key gives an empty Value.
        const auto found = fields.find(key.AsText());
        return found == fields.end() ? Engine::Value() : found->second;
    }
    void Set(const Engine::Value& key, const Engine::Value& value) override {
        Check();
        fields[key.AsText()] = value;
    }
    std::int64_t Length() const override { return 0; }
    void ForEach(const std::function<void(const Engine::Value&, const Engine::Value&)>& visit) const override {
        Check();
        for (const auto& [key, value] : fields) visit(Engine::Value(key), value);
    }
    std::vector<Engine::Value> Call(std::span<const Engine::Value> args) const override {
        Check();
        // A fake built without a body holds an empty std::function, so calling it throws
        // std::bad_function_call.
        return _body(args);
    }

private:
    void Check() const {
        if (!open) throw Engine::Error("the Lua VM is closed");
    }
    Body _body;
};

}  // namespace Testing
