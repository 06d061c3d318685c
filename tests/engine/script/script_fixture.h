#pragma once

#include <gtest/gtest.h>

#include "engine/reflect/registry.h"
#include "engine/script/lua_vm.h"

// Small classes that stand for engine and client types in the script tests.
namespace ScriptTest {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    static void Reflect(Engine::TypeBuilder<Vector3>& type);
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    float Magnitude() const;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

enum class AudioType { BGM = 1, Sound = 2 };

/// A facade: static members only.
struct LuaManager {
    static void Reflect(Engine::TypeBuilder<LuaManager>& type);
    static inline bool isShowLog = true;
    static inline std::int32_t progress = 0;
    static std::string Greet(const std::string& name) { return "hello " + name; }
    static bool IsInitLua() { return true; }
};

struct EventManager {
    static void Reflect(Engine::TypeBuilder<EventManager>& type);
    struct EventHandler {
        static void Reflect(Engine::TypeBuilder<EventHandler>& type);
        static std::int32_t Code() { return 42; }
        /// Plain numbers in and out; throws for a negative `times`.
        static float Scale(float value, std::int32_t times, bool negate);
        /// Overloads on plain numbers, as `Mathf.Clamp` has them; the integer one throws for a negative `most`.
        static float Clip(float value, float most) { return value > most ? most : value; }
        static std::int32_t Clip(std::int32_t value, std::int32_t most);
    };
};

class Component : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Component>& type);
    std::string label;
};

class LuaBehaviour final : public Component {
public:
    static void Reflect(Engine::TypeBuilder<LuaBehaviour>& type);
};

/// Plain data that C++ keeps on the stack or by value and hands to scripts, which get a heap copy.
class Record final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Record>& type);
    std::int32_t code = 0;
};

/// A class that cannot be copied for scripts.
class Sealed final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Sealed>& type);
};

class Node final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Node>& type);

    Node() = default;
    explicit Node(std::string name) : name(std::move(name)) {}

    std::string name = "node";
    Vector3 position;
    std::int64_t id = 0;
    Engine::Bytes data;
    AudioType audio = AudioType::BGM;
    Engine::Ref<Engine::List<std::int32_t>> numbers = Engine::MakeRef<Engine::List<std::int32_t>>();
    Engine::Ref<Engine::Hashtable> table = Engine::MakeRef<Engine::Hashtable>();
    Engine::Delegate<void(std::string)> callback;
    Engine::Event<void(std::int32_t)> onClick;
    std::vector<Engine::Ref<Component>> components;
    std::vector<std::int32_t> scores;
    std::vector<Vector3> points;
    std::vector<std::string> tags;
    Record record;  // By value: scripts see copies.
    Sealed sealed;
    Engine::Delegate<void(Record*)> onRecord;

    std::vector<std::string>& Tags() { return tags; }
    Record& LastRecord() { return record; }
    Sealed& LastSealed() { return sealed; }
    /// Hands a record that lives on this stack to the script's handler.
    void SendRecord(std::int32_t code) {
        Record local;
        local.code = code;
        onRecord(&local);
    }
    std::string Echo(const std::string& text) { return "[" + text + "]"; }
    std::string Maybe(const std::optional<std::string>& text) { return text ? "text " + *text : "none"; }
    std::string Pick(const std::string& text) { return "text " + text; }
    std::string Pick(Node* node) { return node ? "node " + node->name : "no node"; }

    std::string Play(AudioType type) { return type == AudioType::BGM ? "music" : "sound"; }
    std::string Play(const std::string& clip) { return "clip " + clip; }
    std::string Take(const std::string& text) { return "text " + text; }
    std::string Take(const Engine::Bytes& bytes) { return "bytes " + std::to_string(bytes.size()); }
    std::string Count(std::int32_t n) { return "int " + std::to_string(n); }
    std::string Count(double n) { return "double " + std::to_string(n); }
    double Total(Engine::Varargs values);
    bool TryFind(const std::string& child, Engine::Ref<Node>& found, std::int32_t& depth);
    std::string Join(const std::string& separator, std::int32_t times);
    Engine::Ref<Component> AddComponent(const Engine::Type* type);
    std::int32_t SumList(const Engine::Ref<Engine::List<std::int32_t>>& list);
    void Fire(std::int32_t value) { onClick.Invoke(value); }
    void Call(const std::string& text) { callback(text); }
    void Destroy() { MarkDestroyed(); }
    void Each(std::int32_t count, const Engine::Delegate<void(std::int32_t)>& visit) {
        for (std::int32_t i = 0; i < count; ++i) visit(i);
    }
    static std::string Describe(const Node& node) { return "node " + node.name; }
};

/// Statics the VM tests call back through.
struct Host {
    static void Reflect(Engine::TypeBuilder<Host>& type);
    static inline Engine::LuaVM* vm = nullptr;
    static inline int guardsDestroyed = 0;
    static void CloseVM() { vm->Close(); }
    /// Calls `function` while a guard lives on the C++ stack; what the function raises goes on.
    static std::int32_t CallBack(const Engine::Ref<Engine::LuaFunction>& function, std::int32_t argument);
    static void Raise(const std::string& message) { throw Engine::Error("{}", message); }
};

/// Registers the test types once per process and seals the registry.
void RegisterTestTypes();

class ScriptTestBase : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestTypes(); }
    /// Runs Lua source in `vm` and gives its first result.
    static Engine::Value Run(Engine::LuaVM& vm, std::string_view source) {
        std::vector<Engine::Value> results = vm.DoString(source);
        return results.empty() ? Engine::Value() : results.front();
    }
};

}  // namespace ScriptTest
