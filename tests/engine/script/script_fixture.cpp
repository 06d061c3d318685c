/*
 * Describes the test classes to the reflection layer and holds their longer function bodies. Each
 * Reflect function lists, under script-visible names, the constructors, fields, methods and
 * operators of one type. RegisterTestTypes adds the types to the process-wide Registry under their
 * full names and then seals it, which has to come last. Scripts in the tests reach the C++ code
 * through those names.
 */
#include "tests/engine/script/script_fixture.h"

#include <cmath>

namespace ScriptTest {

using namespace Engine;

// The operators return new vectors and leave their operands unchanged: negating (1, -2, 3) gives
// (-1, 2, -3). `magnitude` is bound to a getter, so it is computed from the current fields and not
// stored.
void Vector3::Reflect(TypeBuilder<Vector3>& type) {
    type.Constructor<float, float, float>()
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z)
        .Method("Set", &Vector3::Set)
        .Property("magnitude", &Vector3::Magnitude)
        .Operator("__add",
                  [](const Vector3& a, const Vector3& b) {
                      return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
                  })
        .Operator("__unm",
                  [](const Vector3& a) {
                      return Vector3{-a.x, -a.y, -a.z};
                  })
        .Operator("__tostring", [](const Vector3& a) { return fmt::format("({}, {}, {})", a.x, a.y, a.z); });
}

// For example, (3, 4, 0) gives sqrt(9 + 16 + 0) = 5.
float Vector3::Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

// The static fields are bound by address, so script and C++ share the same variables, while
// `isInitLua` is read by calling a function.
void LuaManager::Reflect(TypeBuilder<LuaManager>& type) {
    type.StaticField("isShowLog", &LuaManager::isShowLog)
        .StaticField("progress", &LuaManager::progress)
        .Static("Greet", &LuaManager::Greet)
        .StaticProperty("isInitLua", &LuaManager::IsInitLua);
}

void EventManager::Reflect(TypeBuilder<EventManager>&) {}
// Clip is registered twice under one name to form an overload set. Each static_cast picks one
// overload, since a bare &EventHandler::Clip would be ambiguous.
void EventManager::EventHandler::Reflect(TypeBuilder<EventHandler>& type) {
    type.Static("Code", &EventHandler::Code)
        .Static("Scale", &EventHandler::Scale)
        .Static("Clip", static_cast<float (*)(float, float)>(&EventHandler::Clip))
        .Static("Clip", static_cast<std::int32_t (*)(std::int32_t, std::int32_t)>(&EventHandler::Clip));
}

// Limits from above only: Clip(7, 5) is 5, but Clip(-3, 5) stays -3.
std::int32_t EventManager::EventHandler::Clip(std::int32_t value, std::int32_t most) {
    if (most < 0) throw Error("most is negative");
    return value > most ? most : value;
}

// The sign is applied before multiplying: Scale(1.5, 2, true) is -1.5 * 2 = -3.
float EventManager::EventHandler::Scale(float value, std::int32_t times, bool negate) {
    if (times < 0) throw Error("times is negative");
    return (negate ? -value : value) * static_cast<float>(times);
}

void Component::Reflect(TypeBuilder<Component>& type) {
    type.Base<Object>().Constructor<>().Field("label", &Component::label);
}

void LuaBehaviour::Reflect(TypeBuilder<LuaBehaviour>& type) { type.Base<Component>().Constructor<>(); }

// Each argument is read as a double, so 1 and 2.5 add up to 3.5; a call without arguments gives 0.
double Node::Total(Varargs values) {
    double total = 0;
    for (const Value& value : values) total += value.AsDouble();
    return total;
}

// On an empty name it returns false and leaves both output arguments untouched. Otherwise it makes
// a new node with that name rather than searching for one, and sets the depth to 2.
bool Node::TryFind(const std::string& child, Ref<Node>& found, std::int32_t& depth) {
    if (child.empty()) return false;
    found = MakeRef<Node>(child);
    depth = 2;
    return true;
}

std::string Node::Join(const std::string& separator, std::int32_t times) {
    std::string text;
    // The separator goes before every copy except the first: the name "a" with "-" and 3 gives
    // "a-a-a". Zero or negative `times` gives an empty string.
    for (std::int32_t i = 0; i < times; ++i) text += (i ? separator : "") + name;
    return text;
}

Ref<Component> Node::AddComponent(const Type* type) {
    if (!type) throw Error("no type given");
    // `made` keeps the new object alive while the raw pointer below is checked. If the type is not
    // a Component, the throw releases this reference and the components list stays as it was.
    Ref<Object> made = type->CreateInstance();
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) throw Error("{} is not a component", type->fullName());
    // The list takes its own reference here, before `made` goes out of scope, so the component
    // lives on with the node.
    components.emplace_back(component);
    return components.back();
}

std::int32_t Node::SumList(const Ref<List<std::int32_t>>& list) {
    std::int32_t sum = 0;
    for (std::int32_t n : list->items) sum += n;
    return sum;
}

// Repeated names such as Play, Take, Count and Pick form overload sets, with a cast choosing each
// C++ function. Describe is a static function whose first parameter is the node, yet it is
// registered as a method. Record, sealed and tags have no field entry; scripts reach them through
// LastRecord, LastSealed and tagList.
void Node::Reflect(TypeBuilder<Node>& type) {
    type.Base<Object>()
        .Constructor<>()
        .Constructor<std::string>()
        .Field("name", &Node::name)
        .Field("position", &Node::position)
        .Field("id", &Node::id)
        .Field("data", &Node::data)
        .Field("audio", &Node::audio)
        .Field("numbers", &Node::numbers)
        .Field("table", &Node::table)
        .Field("callback", &Node::callback)
        .Field("onClick", &Node::onClick)
        .Method("Play", static_cast<std::string (Node::*)(AudioType)>(&Node::Play))
        .Method("Play", static_cast<std::string (Node::*)(const std::string&)>(&Node::Play))
        .Method("Take", static_cast<std::string (Node::*)(const std::string&)>(&Node::Take))
        .Method("Take", static_cast<std::string (Node::*)(const Bytes&)>(&Node::Take))
        .Method("Count", static_cast<std::string (Node::*)(std::int32_t)>(&Node::Count))
        .Method("Count", static_cast<std::string (Node::*)(double)>(&Node::Count))
        .Method("Total", &Node::Total)
        .Method("TryFind", &Node::TryFind)
        .Method("Join", &Node::Join, Defaults(2))
        .Method("AddComponent", &Node::AddComponent)
        .Method("SumList", &Node::SumList)
        .Method("Fire", &Node::Fire)
        .Method("Call", &Node::Call)
        .Method("Destroy", &Node::Destroy)
        .Method("Each", &Node::Each)
        .Method("Describe", &Node::Describe)
        .Field("scores", &Node::scores)
        .Field("points", &Node::points)
        .Property("tagList", &Node::Tags)
        .Field("onRecord", &Node::onRecord)
        .Method("LastRecord", &Node::LastRecord)
        .Method("LastSealed", &Node::LastSealed)
        .Method("SendRecord", &Node::SendRecord)
        .Method("Echo", &Node::Echo)
        .Method("Maybe", &Node::Maybe)
        .Method("Pick", static_cast<std::string (Node::*)(const std::string&)>(&Node::Pick))
        .Method("Pick", static_cast<std::string (Node::*)(Node*)>(&Node::Pick));
}

void Record::Reflect(TypeBuilder<Record>& type) { type.Base<Object>().Copyable().Field("code", &Record::code); }

// Unlike Record, this leaves out Copyable(); adding it would defeat the purpose of the class.
void Sealed::Reflect(TypeBuilder<Sealed>& type) { type.Base<Object>(); }

void Host::Reflect(TypeBuilder<Host>& type) {
    type.Static("CloseVM", &Host::CloseVM).Static("CallBack", &Host::CallBack).Static("Raise", &Host::Raise);
}

std::int32_t Host::CallBack(const Ref<LuaFunction>& function, std::int32_t argument) {
    // The destructor runs on a normal return and also when an exception unwinds this frame, so the
    // counter tells whether errors from the call below really unwind C++ stack objects.
    struct Guard {
        ~Guard() { ++guardsDestroyed; }
    } guard;
    const Value args[] = {Value(argument)};
    const std::vector<Value> results = function->Call(args);
    // A function that returns nothing counts as 0, and results after the first are ignored.
    return results.empty() ? 0 : results.front().AsInt32();
}

void RegisterTestTypes() {
    Registry& registry = Registry::instance();
    // The registry lasts for the whole process while each test suite calls this function, so a
    // sealed registry means the work is already done.
    if (registry.sealed()) return;
    RegisterReflectTypes(registry);
    RegisterScriptTypes(registry);
    registry.Add<Vector3>("Test.Vector3");
    registry.Enum<AudioType>("Client.AudioType").Item("BGM", AudioType::BGM).Item("Sound", AudioType::Sound);
    registry.Add<LuaManager>("Client.GameFrameWork.LuaManager");
    registry.Add<EventManager>("Client.GameFrameWork.EventManager");
    registry.Add<EventManager::EventHandler>("Client.GameFrameWork.EventManager.EventHandler");
    registry.Add<Component>("Test.Component");
    registry.Add<LuaBehaviour>("Client.LuaBehaviour");
    registry.Add<Record>("Test.Record");
    registry.Add<Sealed>("Test.Sealed");
    registry.Add<Node>("Test.Node");
    registry.Add<Host>("Test.Host");
    registry.Seal();
}

}  // namespace ScriptTest
