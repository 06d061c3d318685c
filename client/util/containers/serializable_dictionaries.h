/*
 * Turns the template map into a fixed set of named classes, one for each pair of key and value
 * types that saved fields use. Each class inherits its storage, locking and save steps from the
 * template and adds only a Reflect function that describes it to the engine.
 */
#pragma once

#include <cstdint>
#include <string>

#include "client/util/containers/serializable_dictionary.h"
#include "engine/base/object.h"

namespace Engine {
class Component;
class SceneObject;
class Transform;
class Registry;
}  // namespace Engine

// The concrete maps that components declare as saved fields.
namespace GameFrameWork {

// Each use declares a distinct final class, not an alias, so each map has its own TypeBuilder
// specialisation; the closing semicolon comes from the use.
#define CLIENT_SERIALIZABLE_DICTIONARY(Name, K, V)            \
    class Name final : public SerializableDictionary<K, V> {  \
    public:                                                   \
        static void Reflect(Engine::TypeBuilder<Name>& type); \
    }

CLIENT_SERIALIZABLE_DICTIONARY(DictionaryKStringVBool, std::string, bool);
CLIENT_SERIALIZABLE_DICTIONARY(DictionaryKStringVFloat, std::string, float);
CLIENT_SERIALIZABLE_DICTIONARY(DictionaryKStringVString, std::string, std::string);
CLIENT_SERIALIZABLE_DICTIONARY(DictionaryKIntVString, std::int32_t, std::string);
CLIENT_SERIALIZABLE_DICTIONARY(DictionaryKComponentVInt, Engine::Handle<Engine::Component>, std::int32_t);
CLIENT_SERIALIZABLE_DICTIONARY(DictionaryKTransVTrans, Engine::Handle<Engine::Transform>,
                               Engine::Handle<Engine::Transform>);
// The value refers to another map, so that map's class has to be declared above this line.
CLIENT_SERIALIZABLE_DICTIONARY(DictionaryKStringVDictionaryKStringVBool, std::string,
                               Engine::Ref<DictionaryKStringVBool>);
CLIENT_SERIALIZABLE_DICTIONARY(DictionaryKStringVDictionaryKIntVString, std::string,
                               Engine::Ref<DictionaryKIntVString>);
CLIENT_SERIALIZABLE_DICTIONARY(DictionaryKStringVSceneObject, std::string, Engine::Handle<Engine::SceneObject>);

#undef CLIENT_SERIALIZABLE_DICTIONARY

/// Registers the concrete maps; the scene module's types first.
void RegisterSerializableDictionaries(Engine::Registry& registry);

}  // namespace GameFrameWork
