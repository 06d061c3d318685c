/*
 * Describes utility types to the engine's reflection and enters them in a registry under fixed
 * text names. RegisterUtilTypes is the entry point: it adds the time types, the string query and
 * the dictionaries, then the two behaviours. Each Reflect body tells a type builder which members
 * the type exposes. Types that rest on scene classes are added only when the reflected base they
 * need is already known, so the scene types have to be in place before this runs.
 */
#include "client/util/time/bindings.h"
#include "client/util/containers/serializable_dictionaries.h"
#include "client/util/diagnostics/debugger.h"
#include "client/util/scene/scene_util.h"
#include "client/util/scene/string_query.h"
#include "client/util/util_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameTools::Utils {

// Only static functions are exposed; no constructor or base is described.
void StringQuery::Reflect(Engine::TypeBuilder<StringQuery>& type) {
    type.Static("Register", &StringQuery::Register).Static("Get", &StringQuery::Get);
}

// The strings are the exposed names and are separate from the C++ identifiers, so renaming a
// member does not rename what is registered here.
void FollowRotation::Reflect(Engine::TypeBuilder<FollowRotation>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("target", &FollowRotation::target)
        .Field("follower", &FollowRotation::follower)
        .Field("offsetEulerAngle", &FollowRotation::offsetEulerAngle)
        .Property("curWeight", &FollowRotation::curWeight)
        .Method("SetWeight", &FollowRotation::SetWeight);
}

}  // namespace GameTools::Utils

namespace GameFrameWork {

// Each dictionary hands its builder to Describe and lists no member itself, so a change to what
// the dictionaries expose belongs there and not in these bodies.
void DictionaryKStringVBool::Reflect(Engine::TypeBuilder<DictionaryKStringVBool>& type) { Describe(type); }
void DictionaryKStringVFloat::Reflect(Engine::TypeBuilder<DictionaryKStringVFloat>& type) { Describe(type); }
void DictionaryKStringVString::Reflect(Engine::TypeBuilder<DictionaryKStringVString>& type) { Describe(type); }
void DictionaryKIntVString::Reflect(Engine::TypeBuilder<DictionaryKIntVString>& type) { Describe(type); }
void DictionaryKComponentVInt::Reflect(Engine::TypeBuilder<DictionaryKComponentVInt>& type) { Describe(type); }
void DictionaryKTransVTrans::Reflect(Engine::TypeBuilder<DictionaryKTransVTrans>& type) { Describe(type); }
void DictionaryKStringVDictionaryKStringVBool::Reflect(
    Engine::TypeBuilder<DictionaryKStringVDictionaryKStringVBool>& type) {
    Describe(type);
}
void DictionaryKStringVDictionaryKIntVString::Reflect(
    Engine::TypeBuilder<DictionaryKStringVDictionaryKIntVString>& type) {
    Describe(type);
}
void DictionaryKStringVSceneObject::Reflect(Engine::TypeBuilder<DictionaryKStringVSceneObject>& type) {
    Describe(type);
}

}  // namespace GameFrameWork

// Adds six dictionaries unconditionally and three more when the component type is known.
void GameFrameWork::RegisterSerializableDictionaries(Engine::Registry& registry) {
    registry.Add<DictionaryKStringVBool>("Client.GameFrameWork.DictionaryKStringVBool");
    registry.Add<DictionaryKStringVFloat>("Client.GameFrameWork.DictionaryKStringVFloat");
    registry.Add<DictionaryKStringVString>("Client.GameFrameWork.DictionaryKStringVString");
    registry.Add<DictionaryKIntVString>("Client.GameFrameWork.DictionaryKIntVString");
    registry.Add<DictionaryKStringVDictionaryKStringVBool>(
        "Client.GameFrameWork.DictionaryKStringVDictionaryKStringVBool");
    registry.Add<DictionaryKStringVDictionaryKIntVString>(
        "Client.GameFrameWork.DictionaryKStringVDictionaryKIntVString");
    // The types below have components, transforms or scene objects as keys or values. A dictionary
    // added after this line is also left out when the component type is unknown, so one of plain
    // values belongs above it.
    if (!Engine::TypeOf<Engine::Component>()) return;
    registry.Add<DictionaryKComponentVInt>("Client.GameFrameWork.DictionaryKComponentVInt");
    registry.Add<DictionaryKTransVTrans>("Client.GameFrameWork.DictionaryKTransVTrans");
    registry.Add<DictionaryKStringVSceneObject>("Client.GameFrameWork.DictionaryKStringVSceneObject");
}

// Being a member function, this can take pointers to the class's non-public members. Five fields
// are described through Private and one through Field, and no constructor is described, unlike in
// FollowRotation.
void GameFrameWork::Debugger::Reflect(Engine::TypeBuilder<Debugger>& type) {
    type.Base<Engine::Behaviour>()
        .Field("OnMemoryGUI", &Debugger::OnMemoryGUI)
        .Private("index", &Debugger::index)
        .Private("sUserMemory", &Debugger::sUserMemory)
        .Private("ManagedUsedM", &Debugger::ManagedUsedM)
        .Private("AllMemory", &Debugger::AllMemory)
        .Private("Max", &Debugger::Max);
}

void RegisterUtilTypes(Engine::Registry& registry) {
    RegisterTimeUtilTypes(registry);
    registry.Add<GameTools::Utils::StringQuery>("Client.GameTools.Utils.StringQuery");
    // Called without a condition because the function makes its own check for the scene-dependent
    // dictionaries.
    GameFrameWork::RegisterSerializableDictionaries(registry);
    // Components need the scene module's types; without them (a registry for scripts alone) they are left out.
    if (Engine::TypeOf<Engine::Behaviour>())
        registry.Add<GameTools::Utils::FollowRotation>("Client.GameTools.Utils.FollowRotation");
    if (Engine::TypeOf<Engine::Behaviour>()) registry.Add<GameFrameWork::Debugger>("Client.GameFrameWork.Debugger");
}
