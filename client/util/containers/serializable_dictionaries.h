#pragma once

#include <cstdint>
#include <string>

#include "client/util/containers/serializable_dictionary.h"
#include "engine/base/object.h"

namespace Engine {
class Component;
class SceneObject;
class Transform;
}  // namespace Engine

// The concrete maps that components declare as saved fields.
namespace GameFrameWork {

class DictionaryKStringVBool : public SerializableDictionary<std::string, bool> {};
class DictionaryKStringVFloat : public SerializableDictionary<std::string, float> {};
class DictionaryKStringVString : public SerializableDictionary<std::string, std::string> {};
class DictionaryKIntVString : public SerializableDictionary<std::int32_t, std::string> {};
class DictionaryKComponentVInt : public SerializableDictionary<Engine::Handle<Engine::Component>, std::int32_t> {};
class DictionaryKTransVTrans
    : public SerializableDictionary<Engine::Handle<Engine::Transform>, Engine::Handle<Engine::Transform>> {};
class DictionaryKStringVDictionaryKStringVBool
    : public SerializableDictionary<std::string, std::shared_ptr<DictionaryKStringVBool>> {};
class DictionaryKStringVDictionaryKIntVString
    : public SerializableDictionary<std::string, std::shared_ptr<DictionaryKIntVString>> {};
class DictionaryKStringVSceneObject : public SerializableDictionary<std::string, Engine::Handle<Engine::SceneObject>> {};

}  // namespace GameFrameWork
