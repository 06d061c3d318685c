/*
 * Converts client objects and JSON into Lua tables, and Lua tables back into Hashtables. Towards
 * Lua, the public entry points choose a converter by the kind of origin, and the converters
 * recurse through ObjectToLua or JsonToLua; new tables come from the shared LuaTableFactory. Back
 * from Lua, TableFromLua and ParseLuaValue call each other. Object walks carry a CycleGuard, JSON
 * walks a depth count, and Lua walks also a list of the open tables, since nested input is
 * followed recursively.
 */
#include "client/lua/convert/lua_same_property_object_util.h"

#include <cmath>

#include "client/core/log/log_manager.h"
#include "client/lua/convert/lua_table_factory.h"
#include "client/lua/convert/same_property_object_util.h"
#include "client/lua/convert/value_text.h"
#include "engine/base/error.h"
#include "engine/base/number_text.h"
#include "engine/reflect/type.h"

namespace GameFrameWork {
namespace {

using Client::Detail::CycleGuard;
using Engine::MakeRef;
using Engine::Ref;
using Engine::ScriptReference;
using Engine::Value;
using Engine::ValueKind;

Ref<ScriptReference> NewTable() {
    const LuaTableFactory& factory = LuaTableFactory::current();
    // With no createTable installed this is null, and the converters towards Lua then return an
    // empty Value instead of a table.
    return factory.createTable ? factory.createTable() : nullptr;
}

/// The scripts' array object around `content` (keys 1 to n).
Value MakeArray(const Ref<ScriptReference>& content) {
    const LuaTableFactory& factory = LuaTableFactory::current();
    return factory.createArray ? factory.createArray(content) : Value();
}

Value ObjectToLua(const Value& value, CycleGuard& guard, bool classesAsTables);
Value DictionaryToLua(const Engine::IDictionary& origin, CycleGuard& guard);
Value ListToLua(const Engine::IList& origin, CycleGuard& guard);
Value ClassToLua(const Value& origin, CycleGuard& guard);

Value DictionaryToLua(const Engine::IDictionary& origin, CycleGuard& guard) {
    Ref<ScriptReference> table = NewTable();
    if (!table) return {};
    // A local, so the entry lasts exactly as long as this container's walk, nested conversions
    // included.
    CycleGuard::Entry entry(guard, &origin);
    for (std::int32_t i = 0; i < origin.Count(); ++i) {
        const auto [key, value] = origin.EntryAt(i);
        if (value.IsNone()) continue;
        // Keys are stored as their text, so two keys with equal text share one slot and the later
        // entry wins. Passing false keeps plain objects as references here, whereas lists and
        // class fields turn them into tables.
        table->Set(Value(Client::Detail::TextOf(key)), ObjectToLua(value, guard, false));
    }
    return Value(table);
}

Value ListToLua(const Engine::IList& origin, CycleGuard& guard) {
    Ref<ScriptReference> content = NewTable();
    if (!content) return {};
    CycleGuard::Entry entry(guard, &origin);
    for (std::int32_t i = 0; i < origin.Count(); ++i) {
        const Value element = origin.Get(i);
        if (element.IsNone()) continue;
        // Lua arrays count from 1, so index 0 goes to key 1. Skipped elements leave a gap rather
        // than shifting the rest: a list of a, none, c fills keys 1 and 3.
        content->Set(Value(i + 1), ObjectToLua(element, guard, true));
    }
    return MakeArray(content);
}

Value ClassToLua(const Value& origin, CycleGuard& guard) {
    Ref<ScriptReference> table = NewTable();
    if (!table) return {};
    // A value that is no object, such as the number 5, has no fields to read and gives an empty
    // table rather than an error.
    if (origin.kind() != ValueKind::Object || !origin.AsObject()) return Value(table);
    Engine::Object* object = origin.AsObject();
    CycleGuard::Entry entry(guard, object);
    for (const Engine::Field* field : object->GetType().fields()) {
        // Only public plain fields are copied; skipping properties also means their getters are
        // not run.
        if (field->isPrivate() || field->isProperty()) continue;
        const Value member = field->Get(object);
        if (!member.IsNone()) table->Set(Value(field->name()), ObjectToLua(member, guard, true));
    }
    return Value(table);
}

/// A value stored into a Lua table: containers become tables, 64-bit integers text; plain objects become tables
/// (`classesAsTables`) or stay references.
Value ObjectToLua(const Value& value, CycleGuard& guard, bool classesAsTables) {
    // A double holds every whole number only up to 2^53, so 9007199254740993 would turn into
    // 9007199254740992. As text it keeps all digits, but ParseLuaValue leaves text alone, so it
    // does not come back as an integer.
    if (value.kind() == ValueKind::Int64) return Value(Engine::NumberText::Integer(value.AsInt64()));
    if (value.kind() != ValueKind::Object || !value.AsObject()) return value;
    Engine::Object* object = value.AsObject();
    // The dictionary test comes first, so an object that implements both interfaces is converted
    // by its keys.
    if (auto* map = dynamic_cast<Engine::IDictionary*>(object)) return DictionaryToLua(*map, guard);
    if (auto* list = dynamic_cast<Engine::IList*>(object)) return ListToLua(*list, guard);
    return classesAsTables ? ClassToLua(value, guard) : value;
}

/// JSON scalars for Lua: a 32-bit integer when the text is one, else the number's text.
Value LuaScalar(const JSONNode& node) {
    if (node.IsNumber()) {
        const std::string text = node.Value();
        // "42" becomes the integer 42, while "3000000000" is above 2147483647 and stays text, so
        // scripts must expect either form.
        if (auto small = Engine::NumberText::ParseInt32(text)) return Value(*small);
        return Value(text);
    }
    return SamePropertyObjectUtil::ScalarOf(node, true);
}

Value JsonToLua(const JSONNode& node, int depth);

Value CopyJsonClasToLuaTable(const JSONObject& object, int depth) {
    Ref<ScriptReference> table = NewTable();
    if (!table) return {};
    for (const auto& [name, member] : object.Members()) {
        if (!member) continue;
        Value value = JsonToLua(*member, depth + 1);
        // A member that converts to none is left out, so Lua reads it as nil, just like a name the
        // JSON never had.
        if (!value.IsNone()) table->Set(Value(name), value);
    }
    return Value(table);
}

Value CopyJsonAryToLuaTable(const JSONArray& array, int depth) {
    Ref<ScriptReference> content = NewTable();
    if (!content) return {};
    const auto& elements = array.Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i]) continue;
        Value value = JsonToLua(*elements[i], depth + 1);
        // The key comes from the JSON position, so an element left out keeps its gap and later
        // ones keep their places.
        if (!value.IsNone()) content->Set(Value(static_cast<std::int32_t>(i + 1)), value);
    }
    return MakeArray(content);
}

Value JsonToLua(const JSONNode& node, int depth) {
    // Checked before going down, which bounds the recursion. The root is depth 0, so a node at
    // exactly maxDepth still converts and the next level raises.
    if (depth > JSONNode::maxDepth) throw Engine::Error("the JSON is nested too deeply for Lua");
    if (const JSONObject* object = node.AsObject()) return CopyJsonClasToLuaTable(*object, depth);
    if (const JSONArray* array = node.AsArray()) return CopyJsonAryToLuaTable(*array, depth);
    return LuaScalar(node);
}

/// The Lua tables being read: each new reference is compared with the open ones, since one Lua table may come back
/// as several references.
struct LuaPath {
    static constexpr std::size_t maxNesting = 200;
    std::vector<const ScriptReference*> open;
};

Value ParseLuaValue(const Value& value, CycleGuard& guard, LuaPath& path);

Ref<Engine::Hashtable> TableFromLua(const ScriptReference& table, CycleGuard& guard, LuaPath& path) {
    // Only tables on the current path are compared. A table that appears twice side by side is no
    // cycle; it is converted twice, into two separate Hashtables.
    for (const ScriptReference* seen : path.open)
        if (seen->Equals(table)) throw Engine::Error("the Lua table holds itself, so it cannot be converted");
    // The outermost table enters with nothing open, so 200 levels convert and the 201st raises.
    if (path.open.size() >= LuaPath::maxNesting)
        throw Engine::Error("the Lua table is nested more than {} levels deep", LuaPath::maxNesting);
    // Only the address is kept. The table has to stay alive until the pop; for nested tables the
    // values held in pairs see to that.
    path.open.push_back(&table);
    auto result = MakeRef<Engine::Hashtable>();
    try {
        // Values are kept and converted after the walk, so that no nested walk runs inside the table's own.
        std::vector<std::pair<Value, Value>> pairs;
        table.ForEach([&](const Value& key, const Value& item) { pairs.emplace_back(key, item); });
        // Items are parsed but keys go in as they came, so a numeric key keeps its kind while a
        // whole-number item becomes a 64-bit integer.
        for (const auto& [key, item] : pairs) result->Set(key, ParseLuaValue(item, guard, path));
    } catch (...) {
        path.open.pop_back();
        throw;
    }
    path.open.pop_back();
    return result;
}

/// Lua values into client values: whole doubles become 64-bit integers, tables Hashtables.
Value ParseLuaValue(const Value& value, CycleGuard& guard, LuaPath& path) {
    switch (value.kind()) {
        case ValueKind::Double: {
            const double number = value.AsDouble();
            const double rounded = std::nearbyint(number);
            // This must come before the cast, which is undefined for values out of range. The
            // upper bound is exclusive because 2^63 itself does not fit. Written as a negated
            // test, it also rejects NaN, for which both comparisons are false.
            if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
                throw Engine::Error("the Lua number {} is outside the 64-bit range",
                                    Engine::NumberText::General15(number));
            // 3.0 rounds to itself and becomes the integer 3; 2.5 rounds to 2, differs, and stays
            // a double.
            if (rounded == number) return Value(static_cast<std::int64_t>(rounded));
            return value;
        }
        case ValueKind::LuaTable: {
            // The same table reached twice is one Lua value: identity goes by the reference's equality.
            ScriptReference* table = value.AsScript();
            return Value(TableFromLua(*table, guard, path));
        }
        case ValueKind::Object: {
            Engine::Object* object = value.AsObject();
            // Client containers are rebuilt rather than edited, so the original keeps its elements
            // even where the copy holds converted ones. Other objects pass through as the same
            // reference.
            if (auto* list = dynamic_cast<Engine::ArrayList*>(object)) {
                CycleGuard::Entry entry(guard, list);
                auto copy = MakeRef<Engine::ArrayList>();
                for (const Value& element : list->items) copy->items.push_back(ParseLuaValue(element, guard, path));
                return Value(copy);
            }
            if (auto* map = dynamic_cast<Engine::Hashtable*>(object)) {
                CycleGuard::Entry entry(guard, map);
                auto copy = MakeRef<Engine::Hashtable>();
                for (const auto& [key, element] : *map) copy->Set(key, ParseLuaValue(element, guard, path));
                return Value(copy);
            }
            return value;
        }
        default:
            return value;
    }
}

}  // namespace

// One factory for the whole program, created on first use and returned by mutable reference, so
// whoever installs createTable and createArray here serves every later conversion.
LuaTableFactory& LuaTableFactory::current() {
    static LuaTableFactory factory;
    return factory;
}

Value LuaSamePropertyObjectUtil::CopyJsonToLuaTable(const JSONNode* origin) {
    if (!origin) {
        // A null origin is logged and gives an empty Value instead of an exception, so callers
        // have to check the result.
        GameFrameWork::LogManager::instance().LogError(
            "LuaSamePropertyObjectUtil.CopyJsonToLuaTable()中origin没有实例化");
        return {};
    }
    return JsonToLua(*origin, 0);
}

Value LuaSamePropertyObjectUtil::CopyObjToLuaTable(const Value& origin) {
    if (origin.IsNone()) {
        GameFrameWork::LogManager::instance().LogError(
            "LuaSamePropertyObjectUtil.CopyObjToLuaTable()中origin没有实例化");
        return {};
    }
    CycleGuard guard;
    // For a scalar the pointer is null, both casts fail, and ClassToLua returns an empty table.
    Engine::Object* object = origin.kind() == ValueKind::Object ? origin.AsObject() : nullptr;
    if (auto* map = dynamic_cast<Engine::IDictionary*>(object)) return DictionaryToLua(*map, guard);
    if (auto* list = dynamic_cast<Engine::IList*>(object)) return ListToLua(*list, guard);
    return ClassToLua(origin, guard);
}

Value LuaSamePropertyObjectUtil::CopyHashtableToLuaTable(const Engine::IDictionary* origin) {
    if (!origin) {
        GameFrameWork::LogManager::instance().LogError(
            "LuaSamePropertyObjectUtil.CopyHashtableToLuaTable()中origin没有实例化");
        return {};
    }
    CycleGuard guard;
    return DictionaryToLua(*origin, guard);
}

Value LuaSamePropertyObjectUtil::CopyArrayListToLuaTable(const Engine::IList* origin) {
    if (!origin) {
        GameFrameWork::LogManager::instance().LogError(
            "LuaSamePropertyObjectUtil.CopyArrayListToLuaTable()中origin没有实例化");
        return {};
    }
    CycleGuard guard;
    return ListToLua(*origin, guard);
}

Value LuaSamePropertyObjectUtil::CopyClassToLuaTable(const Value& origin) {
    if (origin.IsNone()) {
        GameFrameWork::LogManager::instance().LogError(
            "LuaSamePropertyObjectUtil.CopyClassToLuaTable()中origin没有实例化");
        return {};
    }
    CycleGuard guard;
    // Containers are not singled out at this level: a list passed here is read through its
    // reflected fields, not its elements. Use CopyObjToLuaTable when the kind is not known.
    return ClassToLua(origin, guard);
}

Value LuaSamePropertyObjectUtil::CopyLuaTableToObj(const Value& origin) {
    // None gives none without a log line, unlike the copies towards Lua; any other kind that is
    // not a Lua table raises.
    if (origin.IsNone()) return {};
    if (origin.kind() != ValueKind::LuaTable)
        throw Engine::Error("a {} is no Lua table", Engine::Value::KindName(origin.kind()));
    // Guard and path are created afresh for each call, so a conversion that raised leaves no open
    // entries behind for the next.
    CycleGuard guard;
    LuaPath path;
    return Value(TableFromLua(*origin.AsScript(), guard, path));
}

}  // namespace GameFrameWork
