#pragma once

#include <optional>
#include <string>

#include "client/lua/json/json_node.h"
#include "engine/base/value.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

/// Moves data between JSON nodes, Hashtables and ArrayLists, and registered objects matched by member names.
///
/// Scalars from JSON into tables and untyped lists: strings give their text, booleans the boolean, numbers a 32-bit
/// integer when their text is one, else (unless `isLongToString`, which keeps the text) a 64-bit integer when the
/// number is whole and fits, else the double; null gives none. A value that holds itself, or nesting deeper than 1000
/// levels, is an error. Missing arguments are logged and copy nothing.
class SamePropertyObjectUtil {
public:
    static void Reflect(Engine::TypeBuilder<SamePropertyObjectUtil>& type);

    /// Merges a JSON object into `target`: nested objects and arrays merge into what the table already holds.
    static void CopyJsonToHashtable(const JSONNode* origin, Engine::Hashtable* target, bool isLongToString);
    /// Copies a node into a Hashtable, a list (element by element, never shrinking) or a registered object.
    static void CopyJsonValue(const JSONNode* origin, const Engine::Value& target, bool isLongToString);

    /// A Hashtable, an ArrayList or a registered object's public fields as JSON; none gives none.
    static Engine::Ref<JSONNode> CopyObjToJson(const Engine::Value& origin);
    static Engine::Ref<JSONNode> HashtableToJson(const Engine::IDictionary* origin);
    static Engine::Ref<JSONNode> ArrayToJson(const Engine::IList* origin);

    /// Sets the target's property (first) or field named by each text key to the value converted to its type.
    static void CopyHashtableToLO(const Engine::Hashtable* origin, const Engine::Value& target);
    /// A deep copy: containers and registered objects are copied, references inside objects kept.
    static Engine::Value CloneObject(const Engine::Value& origin);
    /// One byte per 16-bit unit: its code below 128, else '?'. None for an empty text.
    static std::optional<Engine::Bytes> GetStringForBytes(const std::string& str);

    /// The scalar rule above.
    static Engine::Value ScalarOf(const JSONNode& node, bool isLongToString);
    /// A value converted as the language's general conversion does for a member of `type`.
    static Engine::Value ConvertTo(const Engine::Value& value, const Engine::Type& type);
};

}  // namespace GameFrameWork
