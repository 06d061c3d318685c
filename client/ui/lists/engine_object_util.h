#pragma once

#include "engine/reflect/dictionary.h"
#include "engine/scene/scene_object.h"

#include <map>
#include <string>

namespace GameFrameWork {

/// Name-to-object maps of a hierarchy for scripts. Every object below the root, inactive ones and the root
/// included, is found under its name; of two with one name the earlier in depth-first order wins.
class EngineObjectUtil final {
public:
    static void Reflect(Engine::TypeBuilder<EngineObjectUtil>& type);

    /// `root` is a scene object or a component (its object); none gives an empty map.
    static Engine::Ref<Engine::Hashtable> GetNameObjHash(const Engine::Value& root);
    /// A dictionary from text to scene object.
    static Engine::Ref<Engine::IDictionary> GetNameObjDict(const Engine::Value& root);
};

}  // namespace GameFrameWork
