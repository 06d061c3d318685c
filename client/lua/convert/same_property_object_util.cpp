/*
 * Copies data between JSON trees and live values by recursion, in both directions. Reading starts
 * in CopyJsonToHashtable or CopyJsonValue: CopyValue picks a route by what the target is, and
 * Merge, parseObj and parseArray fill it and come back for nested containers. Writing runs through
 * ToJson, which hands containers to DictionaryToJson, ListToJson or ClassToJson and is called
 * again for their contents. Each walk shares one CycleGuard, passed down by reference, so its path
 * is the chain of containers open at that moment. CopyHashtableToLO stands apart: it sets the
 * members of one object through ConvertTo and does not recurse.
 */
#include "client/lua/convert/same_property_object_util.h"

#include <cmath>

#include "client/core/log/log_manager.h"
#include "client/lua/convert/value_text.h"
#include "engine/base/error.h"
#include "engine/base/number_text.h"
#include "engine/base/text16.h"
#include "engine/reflect/type.h"

namespace GameFrameWork {
namespace {

using Client::Detail::CycleGuard;
using Engine::MakeRef;
using Engine::Ref;
using Engine::Value;
using Engine::ValueKind;

// 2^63 is exact as a double while the largest 64-bit integer, 2^63 - 1, is not, so range checks
// must use `< twoTo63` and not `<=` against the integer limit.
constexpr double twoTo63 = 9223372036854775808.0;

/// The registered type and the `self` pointer of an object value, or nothing for other values.
struct Target {
    const Engine::Type* type = nullptr;
    Engine::Object* object = nullptr;
};
// The pointers are borrowed, so the Value must stay alive while the Target is in use. Callers test
// `type` for null to detect a value that is not an object.
Target TargetOf(const Value& value) {
    if (value.kind() != ValueKind::Object || !value.AsObject()) return {};
    Engine::Object* object = value.AsObject();
    return {&object->GetType(), object};
}

// Leaving properties out means ClassToJson writes stored fields only and runs no getters.
bool IsPublicField(const Engine::Field& field) { return !field.isPrivate() && !field.isProperty(); }

/// The value for a member or element of a type known by its simple name.
Value TypedScalar(const JSONNode& node, const Engine::Type& type) {
    // Compares simple names, where ConvertTo compares full ones. A type that matches none of these
    // tests, a text member included, gets the node's text.
    const std::string& name = type.name();
    if (name == "Int32") return Value(node.AsInt());
    if (name == "Int64") return Value(Engine::NumberText::ToInt64(node.Value()));
    if (name == "Double") return Value(node.AsDouble());
    if (name == "Boolean") return Value(node.AsBool());
    if (name == "Single") return Value(node.AsFloat());
    return Value(node.Value());
}

// Declared ahead because the four functions that fill a target call each other.
void Merge(const JSONNode& origin, Engine::Hashtable& target, bool isLongToString, CycleGuard& guard);
void CopyValue(const JSONNode& origin, const Value& target, bool isLongToString, CycleGuard& guard);

// Each name is tried as a field and then as a property, and both are set if the type has both.
// Names that match no public member are skipped without a message.
void parseObj(const JSONObject& origin, const Target& target, CycleGuard& guard) {
    for (const auto& [name, node] : origin.Members()) {
        if (!node) continue;
        for (const bool property : {false, true}) {
            const Engine::Field* member = property ? target.type->FindProperty(name) : target.type->FindField(name);
            if (!member || member->isPrivate() || (!property && member->isProperty())) continue;
            if (property && !member->canWrite()) continue;
            if (node->IsObject() || node->IsArray()) {
                // Fills the container the member already holds. Nothing is created here, unlike in
                // Merge and parseArray, so a member that is none only causes CopyValue's warning.
                // The `false` ends `isLongToString` at a registered object: numbers in tables
                // below it become integers or doubles.
                CopyValue(*node, member->Get(target.object), false, guard);
            } else {
                member->Set(target.object, TypedScalar(*node, member->type()));
            }
        }
    }
}

Value NewElement(const JSONNode& node, const Engine::Type* elementType) {
    // Without an element type the node's own shape decides. The caller passes only objects and
    // arrays, so whatever is not an object is an array.
    if (!elementType) {
        if (node.IsObject()) return Value(MakeRef<Engine::Hashtable>());
        return Value(MakeRef<Engine::ArrayList>());
    }
    if (!elementType->canCreate()) throw Engine::Error("{} has no parameterless constructor", elementType->fullName());
    return Value(elementType->CreateInstance());
}

// Works by position. Two JSON elements copied into a list of three replace the first two and leave
// the third; three copied into a list of one replace the first and append the others.
void parseArray(const JSONArray& origin, Engine::IList& target, bool isLongToString, CycleGuard& guard) {
    const Engine::Type* elementType = &target.elementType();
    if (elementType->name() == "Value") elementType = nullptr;  // An untyped list.
    const auto& elements = origin.Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const JSONNode* node = elements[i].get();
        const auto index = static_cast<std::int32_t>(i);
        const bool present = index < target.Count();
        // Stays none when the array holds no node at this position. It is still stored, so that
        // later elements keep their index.
        Value element;
        if (node && (node->IsObject() || node->IsArray())) {
            element = present ? target.Get(index) : NewElement(*node, elementType);
            if (auto* table = dynamic_cast<Engine::Hashtable*>(element.AsObject()); table && node->IsObject())
                Merge(*node, *table, isLongToString, guard);
            else
                CopyValue(*node, element, isLongToString, guard);
        } else if (node) {
            element = elementType ? TypedScalar(*node, *elementType)
                                  : SamePropertyObjectUtil::ScalarOf(*node, isLongToString);
        }
        // Elements are handled in order, so an index that is not present equals Count() and Add
        // puts the element exactly there.
        if (present)
            target.Set(index, element);
        else
            target.Add(element);
    }
}

void Merge(const JSONNode& origin, Engine::Hashtable& target, bool isLongToString, CycleGuard& guard) {
    const JSONObject* object = origin.AsObject();
    if (!object) return;
    // Tracks the table being filled, not the JSON. If the table holds itself under "a", merging
    // {"a":{}} throws as soon as the nested merge enters the same table again.
    CycleGuard::Entry entry(guard, &target);
    for (const auto& [name, node] : object->Members()) {
        if (!node) continue;
        const Value key(name);
        if (node->IsObject()) {
            Value current;
            // A missing table is stored first and filled afterwards through `current`, which
            // relies on both referring to the same object. An existing table is reused, so keys
            // the JSON does not mention survive.
            if (!target.TryGetValue(key, current)) {
                current = Value(MakeRef<Engine::Hashtable>());
                target.Set(key, current);
            }
            if (auto* table = dynamic_cast<Engine::Hashtable*>(current.AsObject()))
                Merge(*node, *table, isLongToString, guard);
            else
                CopyValue(*node, current, isLongToString, guard);
        } else if (node->IsArray()) {
            Value current;
            if (!target.TryGetValue(key, current)) {
                current = Value(MakeRef<Engine::ArrayList>());
                target.Set(key, current);
            }
            // An entry of another kind is not replaced: if the key holds the number 5, CopyValue
            // returns without a message and 5 stays.
            CopyValue(*node, current, isLongToString, guard);
        } else {
            // Scalars overwrite whatever the key held, containers included. A JSON null sets the
            // key to none.
            target.Set(key, SamePropertyObjectUtil::ScalarOf(*node, isLongToString));
        }
    }
}

// The target's type is tested before the node's shape, and a pair that does not match, such as an
// array for a Hashtable or a scalar for an object, copies nothing.
void CopyValue(const JSONNode& origin, const Value& target, bool isLongToString, CycleGuard& guard) {
    if (target.IsNone()) {
        GameFrameWork::LogManager::instance().LogWarning("SamePropertyObjectUtil.CopyJsonValue()中target没有实例化");
        return;
    }
    Engine::Object* object = target.kind() == ValueKind::Object ? target.AsObject() : nullptr;
    if (!object) return;
    if (auto* table = dynamic_cast<Engine::Hashtable*>(object)) {
        // Merge makes its own guard entry. Another one here for the same table would make it look
        // as if the table held itself.
        Merge(origin, *table, isLongToString, guard);
    } else if (const JSONObject* members = origin.AsObject()) {
        CycleGuard::Entry entry(guard, object);
        parseObj(*members, TargetOf(target), guard);
    } else if (const JSONArray* elements = origin.AsArray()) {
        if (auto* list = dynamic_cast<Engine::IList*>(object)) {
            CycleGuard::Entry entry(guard, object);
            parseArray(*elements, *list, isLongToString, guard);
        }
    }
}

Ref<JSONNode> ToJson(const Value& value, CycleGuard& guard);

Ref<JSONNode> DictionaryToJson(const Engine::IDictionary& origin, CycleGuard& guard) {
    // The entry lasts until the function returns, so it covers the conversion of every value
    // below.
    CycleGuard::Entry entry(guard, &origin);
    auto object = MakeRef<JSONObject>();
    for (std::int32_t i = 0; i < origin.Count(); ++i) {
        const auto [key, value] = origin.EntryAt(i);
        // Keys become text, so the keys 1 and "1" both write the member "1". A none value becomes
        // a JSONString, which keeps the key but reads back as text and not as none.
        object->Set(Client::Detail::TextOf(key), value.IsNone() ? MakeRef<JSONString>() : ToJson(value, guard));
    }
    return object;
}

Ref<JSONNode> ListToJson(const Engine::IList& origin, CycleGuard& guard) {
    CycleGuard::Entry entry(guard, &origin);
    auto array = MakeRef<JSONArray>();
    for (std::int32_t i = 0; i < origin.Count(); ++i) {
        const Value element = origin.Get(i);
        // None is written as a string node here too, so the array keeps the list's length and
        // positions.
        array->Add(element.IsNone() ? MakeRef<JSONString>() : ToJson(element, guard));
    }
    return array;
}

Ref<JSONNode> ClassToJson(const Value& value, CycleGuard& guard) {
    auto object = MakeRef<JSONObject>();
    const Target target = TargetOf(value);
    // A value that is not an object gives an empty JSON object, not null.
    if (!target.type) return object;
    CycleGuard::Entry entry(guard, target.object);
    for (const Engine::Field* field : target.type->fields()) {
        if (!IsPublicField(*field)) continue;
        const Value member = field->Get(target.object);
        // Members that are none are left out, whereas dictionaries and lists write them as a
        // string node.
        if (!member.IsNone()) object->Set(field->name(), ToJson(member, guard));
    }
    return object;
}

/// Client values to JSON nodes, tests in order.
Ref<JSONNode> ToJson(const Value& value, CycleGuard& guard) {
    switch (value.kind()) {
        case ValueKind::Object: {
            Engine::Object* object = value.AsObject();
            // Containers must be tested before the fallback, since ClassToJson would write their
            // public fields instead of their contents.
            if (auto* map = dynamic_cast<Engine::IDictionary*>(object)) return DictionaryToJson(*map, guard);
            if (auto* list = dynamic_cast<Engine::IList*>(object)) return ListToJson(*list, guard);
            return ClassToJson(value, guard);
        }
        case ValueKind::Bool:
            return MakeRef<JSONBool>(value.AsBool());
        case ValueKind::Int32:
        case ValueKind::Int64:
            return MakeRef<JSONLong>(value.AsInt64());
        case ValueKind::Float:
            // Widening keeps the float's exact value, so 0.1f arrives as about 0.10000000149 and
            // not as 0.1.
            return MakeRef<JSONNumber>(static_cast<double>(value.AsFloat()));
        case ValueKind::Double:
            return MakeRef<JSONNumber>(value.AsDouble());
        default:
            // Covers text, bytes and enums. An enum is written as its item name, or as its number
            // in text form when no item matches.
            return MakeRef<JSONString>(Client::Detail::TextOf(value));
    }
}

/// `value` rounded half to even, when it fits 64 bits.
std::optional<std::int64_t> Rounded64(double value) {
    const double rounded = std::nearbyint(value);
    // Written as a negated range so that NaN, for which both comparisons are false, is rejected as
    // well.
    if (!(rounded >= -twoTo63 && rounded < twoTo63)) return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

// None counts as 0, so ConvertTo turns it into 0 for Single and Double and into false for Boolean.
double ToReal(const Value& value) {
    switch (value.kind()) {
        case ValueKind::None:
            return 0;
        case ValueKind::Bool:
            return value.AsBool() ? 1 : 0;
        case ValueKind::Text:
            return Engine::NumberText::ToDouble(value.AsText());
        default:
            return value.AsDouble();
    }
}

}  // namespace

Value SamePropertyObjectUtil::ScalarOf(const JSONNode& node, bool isLongToString) {
    switch (node.Tag()) {
        case JSONNodeType::String:
            return Value(static_cast<const JSONString&>(node).Text());
        case JSONNodeType::Boolean:
            return Value(node.AsBool());
        case JSONNodeType::Number:
        case JSONNodeType::Long: {
            const std::string text = node.Value();
            // Tested before `isLongToString`, so 5 is a 32-bit integer either way. With the option
            // set, 3000000000 and 2.5 both stay text; without it they become a 64-bit integer and
            // a double.
            if (auto small = Engine::NumberText::ParseInt32(text)) return Value(*small);
            if (isLongToString) return Value(text);
            if (node.Tag() == JSONNodeType::Long) return Value(node.AsLong());
            const double number = node.AsDouble();
            // 2.5 differs from its truncated value 2 and stays a double. 1e300 is whole, but
            // Rounded64 gives nothing for it, so it stays a double too.
            if (number == std::trunc(number))
                if (auto whole = Rounded64(number)) return Value(*whole);
            return Value(number);  // A fraction, or a number beyond 64 bits, stays a double.
        }
        default:
            // Callers handle objects and arrays themselves, so this branch is meant for null,
            // which is recognised by its text.
            if (node.Value() == "null") return {};
            return Value(node.AsDouble());
    }
}

void SamePropertyObjectUtil::CopyJsonToHashtable(const JSONNode* origin, Engine::Hashtable* target,
                                                 bool isLongToString) {
    if (!target) {
        GameFrameWork::LogManager::instance().LogError("SamePropertyObjectUtil.CopyToHashtable()中target没有实例化");
        return;
    }
    if (!origin) {
        GameFrameWork::LogManager::instance().LogError("SamePropertyObjectUtil.CopyValue()中origin没有实例化");
        return;
    }
    CycleGuard guard;
    // There is no rollback: if this throws, the entries merged so far remain in the target. A node
    // that is not a JSON object leaves the table unchanged.
    Merge(*origin, *target, isLongToString, guard);
}

void SamePropertyObjectUtil::CopyJsonValue(const JSONNode* origin, const Value& target, bool isLongToString) {
    if (target.IsNone()) {
        GameFrameWork::LogManager::instance().LogWarning("SamePropertyObjectUtil.CopyJsonValue()中target没有实例化");
        return;
    }
    if (!origin) {
        GameFrameWork::LogManager::instance().LogWarning("SamePropertyObjectUtil.CopyJsonValue()中origin没有实例化");
        return;
    }
    CycleGuard guard;
    CopyValue(*origin, target, isLongToString, guard);
}

Ref<JSONNode> SamePropertyObjectUtil::CopyObjToJson(const Value& origin) {
    if (origin.IsNone()) {
        GameFrameWork::LogManager::instance().LogWarning("SamePropertyObjectUtil.CopyObjToJson()中origin没有实例化");
        return nullptr;
    }
    CycleGuard guard;
    // Only objects go through ToJson. A bare scalar such as 5 goes to ClassToJson and gives an
    // empty JSON object, although a 5 inside a container is written as a number.
    if (origin.kind() == ValueKind::Object) return ToJson(origin, guard);
    return ClassToJson(origin, guard);
}

Ref<JSONNode> SamePropertyObjectUtil::HashtableToJson(const Engine::IDictionary* origin) {
    if (!origin) {
        GameFrameWork::LogManager::instance().LogWarning("SamePropertyObjectUtil.HashtableToJson()中origin没有实例化");
        return nullptr;
    }
    CycleGuard guard;
    return DictionaryToJson(*origin, guard);
}

Ref<JSONNode> SamePropertyObjectUtil::ArrayToJson(const Engine::IList* origin) {
    if (!origin) {
        GameFrameWork::LogManager::instance().LogWarning("SamePropertyObjectUtil.ArrayToJson()中origin没有实例化");
        return nullptr;
    }
    CycleGuard guard;
    return ListToJson(*origin, guard);
}

Value SamePropertyObjectUtil::ConvertTo(const Value& value, const Engine::Type& type) {
    const std::string& name = type.fullName();
    // The integer conversions round half to even and throw when out of range: 2.5 becomes 2, and
    // 3000000000 fails for Int32.
    if (name == "Engine.Int32") return Value(Client::Detail::ToInteger<std::int32_t>(value));
    if (name == "Engine.Int64") return Value(Client::Detail::ToInteger<std::int64_t>(value));
    if (name == "Engine.Single") return Value(static_cast<float>(ToReal(value)));
    if (name == "Engine.Double") return Value(ToReal(value));
    if (name == "Engine.Boolean") {
        // Only these four spellings are accepted. Text such as "1" throws, while the number 1
        // gives true.
        if (value.kind() == ValueKind::Text) {
            const std::string& text = value.AsText();
            if (text == "true" || text == "True") return Value(true);
            if (text == "false" || text == "False") return Value(false);
            throw Engine::Error("\"{}\" is no boolean", text);
        }
        return Value(ToReal(value) != 0);
    }
    // None stays none here; TextOf alone would turn it into an empty text.
    if (name == "Engine.String") return value.IsNone() ? Value() : Value(Client::Detail::TextOf(value));
    // Any other type gets the value as it is, so a mismatch is left to the member's Set.
    return value;
}

void SamePropertyObjectUtil::CopyHashtableToLO(const Engine::Hashtable* origin, const Value& target) {
    if (target.IsNone()) {
        GameFrameWork::LogManager::instance().LogError("SamePropertyObjectUtil.CopyHashtableToLO()中target没有实例化");
        return;
    }
    if (!origin) {
        GameFrameWork::LogManager::instance().LogError("SamePropertyObjectUtil.CopyHashtableToLO()中origin没有实例化");
        return;
    }
    const Target object = TargetOf(target);
    if (!object.type) throw Engine::Error("a {} has no members to fill", Engine::Value::KindName(target.kind()));
    for (const auto& [key, value] : *origin) {
        // Entries are set one at a time, so members set before a bad key keep their new values
        // when this throws.
        if (key.kind() != ValueKind::Text)
            throw Engine::Error("a {} key cannot name a member", Engine::Value::KindName(key.kind()));
        const Engine::Field* member = object.type->FindProperty(key.AsText());
        // A private property does not hide a public field of the same name.
        if (!member || member->isPrivate()) member = object.type->FindField(key.AsText());
        if (!member || member->isPrivate()) continue;
        member->Set(object.object, ConvertTo(value, member->type()));
    }
}

Value SamePropertyObjectUtil::CloneObject(const Value& origin) {
    // Scalars, none and null objects have no object type to ask for a copy, so they are returned
    // as they are.
    if (origin.kind() != ValueKind::Object || !origin.AsObject()) return origin;
    return origin.AsObject()->GetType().Clone(origin);
}

std::optional<Engine::Bytes> SamePropertyObjectUtil::GetStringForBytes(const std::string& str) {
    if (str.empty()) return std::nullopt;
    Engine::Bytes bytes;
    // Counts UTF-16 units, not characters: "aé" gives 97, 63, and a character beyond U+FFFF takes
    // two units and gives 63 twice.
    for (const char16_t unit : Engine::Text16::ToUtf16(str))
        bytes.push_back(unit < 128 ? static_cast<std::uint8_t>(unit) : 63);
    return bytes;
}

}  // namespace GameFrameWork
