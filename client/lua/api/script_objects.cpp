/*
 * Serves scripts with component lookups, cloning and layer changes, type tests on generic values,
 * access to hashtables and arrays, and a few file, settings and language calls. Lookups by type
 * name go through `ComponentNamed`, and lookups in a hashtable go through `StoredObject`. A bad
 * hashtable entry throws, while a component missing from a valid object comes back as null or
 * none. `InitLanguage` depends on its order: Lua data first, then the stored choice, the language
 * code, and last the switch itself.
 */
#include "client/lua/api/script_objects.h"

#include <filesystem>

#include "client/assets/storage/local_data.h"
#include "client/core/log/log_manager.h"
#include "client/lua/api/extension_helpers.h"
#include "client/lua/host/game_global_data.h"
#include "client/lua/host/lua_manager.h"
#include "client/platform/telemetry/crash_report.h"
#include "client/scene/level/camera_manager.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/ui/lua/lua_items.h"
#include "engine/base/error.h"
#include "engine/device/application.h"
#include "engine/physics/layer_mask.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {
namespace {

using Engine::Value;

/// The type or one of its bases has this short or full name.
bool NamedAs(const Engine::Type* type, std::string_view name) {
    // Walking up the bases lets the name of a base class match a derived component. A null type
    // ends the loop at once and gives false.
    for (; type; type = type->base())
        if (type->name() == name || type->fullName() == name) return true;
    return false;
}

// The first match in component order wins, even if a later component fits the name more exactly.
// Destroyed components still in the list are passed over.
Engine::Component* ComponentNamed(const Engine::SceneObject& go, std::string_view typeName) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Engine::Component& component = go.componentAt(i);
        if (!component.destroyed() && NamedAs(&component.GetType(), typeName)) return &component;
    }
    return nullptr;
}

/// The scene object stored at `key`; anything else is an error.
Engine::SceneObject& StoredObject(const Engine::Hashtable& table, const Value& key) {
    const Value stored = table.Get(key);
    // The kind is checked before the object is read. The cast gives null for other classes of
    // object as well as for a null reference, so both end in the error below.
    auto* object =
        stored.kind() == Engine::ValueKind::Object ? dynamic_cast<Engine::SceneObject*>(stored.AsObject()) : nullptr;
    if (!object) throw Engine::Error("the Hashtable holds no scene object at {}", LogManager::TextOf(key));
    // A destroyed object can still sit in the table, so it gets its own error instead of being
    // handed out.
    if (object->destroyed()) throw Engine::Error("the scene object at {} was destroyed", LogManager::TextOf(key));
    return *object;
}

/// The stored language when nothing is stored, or what is stored is no number.
constexpr std::int32_t defaultLanguage = 10;
// `InitLanguage` reads this key and removes it when its text is no valid number.
constexpr std::string_view languageKey = "LocalLanguageKey";
// Relative to the streaming assets folder; `GetFileData` lists it.
constexpr std::string_view baseDataFolder = "ResourcesData/GameData/basedb_F/basedata";

/// What a new array holds: zero numbers, false, zero vectors and the first enum value; none for objects and texts.
Value DefaultElement(const Engine::Type& element) {
    switch (element.kind()) {
        case Engine::TypeKind::Struct:
            return element.Construct();
        case Engine::TypeKind::Enum:
            return Value::Enum(element, 0);
        case Engine::TypeKind::Primitive:
            switch (element.primitive()) {
                case Engine::PrimitiveTag::Boolean:
                    return Value(false);
                case Engine::PrimitiveTag::Int32:
                    return Value(std::int32_t{0});
                case Engine::PrimitiveTag::Int64:
                    return Value(std::int64_t{0});
                case Engine::PrimitiveTag::Single:
                    return Value(0.0f);
                case Engine::PrimitiveTag::Double:
                    return Value(0.0);
                default:
                    // Primitive types not listed above start as none, not as zero.
                    return {};
            }
        default:
            return {};
    }
}

}  // namespace

Engine::Component* ScriptObjects::GetComponentStr(const Engine::SceneObject& go, std::string_view typeName) {
    return ComponentNamed(go, typeName);
}

// Null means either that no child is at `path` or that the child lacks the component.
Engine::Component* ScriptObjects::GetComponentViaChildPath(const Engine::Transform& t, std::string_view path,
                                                           const Engine::Type& type) {
    Engine::Transform* child = t.Find(path);
    return child ? child->object()->GetComponent(type) : nullptr;
}

void ScriptObjects::GetComponentsInChildren(const Engine::SceneObject& go, const Engine::Type& type,
                                            bool includeInactive, const Engine::Ref<Engine::LuaTable>& table) {
    const std::vector<Engine::Component*> found = go.GetComponentsInChildren(type, includeInactive);
    // Lua arrays count from 1, so the first component goes to index 1. Entries already in the
    // table beyond the number found are left there, so pass an empty table to get an exact list.
    for (std::size_t i = 0; i < found.size(); ++i) table->Set(Value(std::int32_t(i + 1)), Value(found[i]));
}

void ScriptObjects::ChangeLayer(Engine::SceneObject& go, std::string_view layerName, bool recursive) {
    ChangeLayer(go, Engine::LayerMask::NameToLayer(layerName), recursive);
}

// The direct children change even when `recursive` is false; the flag decides whether deeper
// levels follow. With go > A > B, false changes go and A, and true changes B as well.
void ScriptObjects::ChangeLayer(Engine::SceneObject& go, int layer, bool recursive) {
    go.SetLayer(layer);
    Engine::Transform& t = go.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        Engine::SceneObject& child = *t.GetChild(i).object();
        if (recursive) {
            ChangeLayer(child, layer, true);
        } else {
            child.SetLayer(layer);
        }
    }
}

// The clone is given the identity rotation, so the original's own rotation is not used.
Engine::Ref<Engine::SceneObject> ScriptObjects::InitWithPos(const Engine::SceneObject& original, float x, float y,
                                                            float z) {
    return Engine::SceneObject::Instantiate(original, Engine::Vector3{x, y, z}, Engine::Quaternion::identity);
}

// Passes no position or rotation, unlike the other clone calls here.
Engine::Ref<Engine::SceneObject> ScriptObjects::InitWithParent(const Engine::SceneObject& original,
                                                               Engine::Transform* parent) {
    return Engine::SceneObject::Instantiate(original, parent, false);
}

Engine::Ref<Engine::SceneObject> ScriptObjects::InitWithParentAndPos(const Engine::SceneObject& original, float x,
                                                                     float y, float z, Engine::Transform* parent) {
    return Engine::SceneObject::Instantiate(original, Engine::Vector3{x, y, z}, Engine::Quaternion::identity, parent);
}

Engine::Ref<Engine::SceneObject> ScriptObjects::InitAll(const Engine::SceneObject& original, float x, float y, float z,
                                                        float ax, float ay, float az, Engine::Transform* parent) {
    return Engine::SceneObject::Instantiate(original, Engine::Vector3{x, y, z}, Engine::Quaternion::Euler(ax, ay, az),
                                            parent);
}

void ScriptObjects::DestroyChildren(Engine::SceneObject& go) {
    Engine::Transform& t = go.transform();
    // Counts down so that the indexes still to be visited stay valid if a child leaves the list
    // when destroyed. The test comes before the decrement, so the unsigned index works for no
    // children too: three children are visited as 2, 1, 0.
    for (std::size_t i = t.childCount(); i-- > 0;) Engine::SceneObject::Destroy(t.GetChild(i).object());
}

// Numbers, texts, tables and other values that are not objects are never null here, not even zero
// or an empty text.
bool ScriptObjects::IsNull(const Value& value) {
    if (value.IsNone()) return true;
    if (value.kind() != Engine::ValueKind::Object) return false;
    Engine::Object* object = value.AsObject();
    return !object || object->destroyed();
}

// Both values must be tables, so two nones or two equal numbers give false.
bool ScriptObjects::CheckLuaTableSame(const Value& a, const Value& b) {
    return a.kind() == Engine::ValueKind::LuaTable && b.kind() == Engine::ValueKind::LuaTable && a == b;
}

std::string ScriptObjects::GetObjectTypeName(const Value& value) {
    const Engine::Type* type = value.type();
    if (!type) throw Engine::Error("GetObjectTypeName of none");
    return type->name();
}

// Matches the exact type by identity; an instance of a derived class gives false, unlike the
// lookups by name, which accept base classes. A value without a type never matches.
bool ScriptObjects::CheckObjectType(const Value& value, const Engine::Type& type) { return value.type() == &type; }

// A class table that stands for no known type is logged and answered with false, so the script
// carries on.
bool ScriptObjects::CheckObjectTypeByTable(const Value& value, const Value& classTable) {
    const Engine::Type* type = LuaTableExtension::GetUnderlyingSystemType(classTable);
    if (!type) {
        LogManager::instance().LogError(Value("Can't find type!"));
        return false;
    }
    return CheckObjectType(value, *type);
}

// None means that the object has no `LuaItems`; a key without a live scene object throws instead.
Value ScriptObjects::GetHashLuaTable(const Engine::Hashtable& table, const Value& key) {
    auto* item = StoredObject(table, key).GetComponent<LuaItems>();
    if (!item) return {};
    return Value(item->luaTable());
}

Engine::Component* ScriptObjects::GetHashCom(const Engine::Hashtable& table, const Value& key,
                                             const Engine::Type& type) {
    return StoredObject(table, key).GetComponent(type);
}

Engine::Component* ScriptObjects::GetHashComStr(const Engine::Hashtable& table, const Value& key,
                                                std::string_view typeName) {
    return ComponentNamed(StoredObject(table, key), typeName);
}

// The class table is resolved before the hashtable is read, so an unknown type gives a logged null
// even when the key is bad as well.
Engine::Component* ScriptObjects::GetHashComByTable(const Engine::Hashtable& table, const Value& key,
                                                    const Value& classTable) {
    const Engine::Type* type = LuaTableExtension::GetUnderlyingSystemType(classTable);
    if (!type) {
        LogManager::instance().LogError(Value("Can't find type:" + LogManager::TextOf(key)));
        return nullptr;
    }
    return GetHashCom(table, key, *type);
}

Value ScriptObjects::GetArrayItem(const Engine::IList& array, std::int32_t index) {
    // Indexes count from 0, unlike Lua's own: an array of 3 takes 0 to 2, and 3 throws.
    if (index < 0 || index >= array.Count())
        throw Engine::Error("index {} is outside an array of {}", index, array.Count());
    return array.Get(index);
}

// All or nothing: one item that is not exactly a `Vector3` throws, and the vectors gathered so far
// are dropped.
std::vector<Engine::Vector3> ScriptObjects::GetVectorArray(const Engine::ArrayList& list) {
    std::vector<Engine::Vector3> vectors;
    vectors.reserve(list.items.size());
    const Engine::Type* vectorType = Engine::TypeOf<Engine::Vector3>();
    for (const Value& item : list.items) {
        if (item.kind() != Engine::ValueKind::Struct || item.type() != vectorType)
            throw Engine::Error("GetVectorArray: {} is no vector", LogManager::TextOf(item));
        vectors.push_back(item.AsStruct<Engine::Vector3>());
    }
    return vectors;
}

Engine::Ref<Engine::Object> ScriptObjects::GetNewDic(const Engine::Type& key, const Engine::Type& value) {
    return Engine::MakeRef<Engine::TypedDictionary>(key, value);
}

// Builds a list and fills it up to `count`, so scripts can assign by index straight away. A count
// of 0 gives an empty list.
Engine::Ref<Engine::Object> ScriptObjects::GetNewArry(const Engine::Type& element, std::int32_t count) {
    if (count < 0) throw Engine::Error("an array cannot have {} elements", count);
    Engine::Ref<Engine::Object> made = element.CreateList();
    // The cast is to a reference, so a created object that is no `IList` throws `std::bad_cast`.
    auto& list = dynamic_cast<Engine::IList&>(*made);
    const Value initial = DefaultElement(element);
    for (std::int32_t i = 0; i < count; ++i) list.Add(initial);
    return made;
}

void ScriptObjects::CreateDirectory(const std::string& path) {
    // The script's path is mapped to the device first. Missing parent folders are made too, a
    // folder that already exists is no error, and a failure throws.
    std::filesystem::create_directories(Engine::Application::MapDevicePath(path));
}

// Cuts at the first dot of the name, so "data\v1.2\item.lua.txt" gives "item". A name without a
// dot is returned whole, and one that starts with a dot gives an empty text.
std::string ScriptObjects::BareFileName(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    // The file name first: a "." in a folder name must not cut the path.
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

std::vector<std::string> ScriptObjects::GetFileData() {
    std::vector<std::string> names;
    const std::filesystem::path folder = Engine::Application::streamingAssetsPath() / baseDataFolder;
    std::error_code error;
    // A folder that cannot be opened yields an iterator already at its end, so the loop is skipped
    // and the error is thrown after it. Subfolders are not entered, and the order of the names is
    // unspecified. Files that differ only in extension give the same name twice.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file()) names.push_back(BareFileName(entry.path().generic_string()));
    if (error) throw Engine::Error("GetFileData: {}: {}", folder.generic_string(), error.message());
    return names;
}

bool ScriptObjects::GetPADMode() {
    // The global switch comes first: while it is off, a stored "open" has no effect.
    if (!LuaManager::OpenPadMode) return false;
    const Value stored = LocalData::instance().GetData("PAD_MODE");
    const std::string* text = stored.TextIf();
    return text && *text == "open";
}

void ScriptObjects::AddCrashReportSceneData(const std::string& key, const std::string& value) {
    CrashReport::SetSceneData(key, value);
}

void ScriptObjects::InitLanguage() {
    // Runs before the Lua call further down, which asks for the language's code.
    GameGlobalData::instance().initLuaData();
    std::int32_t language = defaultLanguage;
    LocalData& store = LocalData::instance();
    const Value stored = store.GetData(languageKey);
    // A stored value that is not text is ignored and left in the store; the default then applies.
    if (const std::string* text = stored.TextIf()) {
        try {
            std::size_t used = 0;
            const long parsed = std::stol(*text, &used);
            // `std::stol` stops at the first character it cannot use, so "12abc" parses as 12 with
            // 2 of 5 characters used and has to be rejected here. The range test matters where
            // long has 64 bits: 3000000000 fits there but not in the result. Throwing sends both
            // cases to the same handler as text that does not parse at all.
            if (used != text->size() || parsed < INT32_MIN || parsed > INT32_MAX) throw std::out_of_range(*text);
            language = std::int32_t(parsed);
        } catch (const std::exception&) {
            // `language` is assigned last in the try block, so it still holds the default here.
            // Removing the key keeps the bad text from being parsed again at the next start.
            store.RemoveKey(languageKey);
        }
    }
    const Value args[] = {Value(language)};
    const Value code = GameGlobalData::instance().callLuaFun("BaseDataManager", "GetLanguageInfoCS", args);
    // A result that is not text becomes empty, and the next line turns that into "en".
    std::string lg = code.TextIf() ? *code.TextIf() : "";
    if (lg.empty()) lg = "en";
    // These two codes are respelled for the localization manager; other codes pass through
    // unchanged.
    if (lg == "zh_cn") lg = "zh-CN";
    if (lg == "zh_tw") lg = "zh-TW";
    XLocalizationManager& localization = XLocalizationManager::instance();
    localization.ChangeLg(lg);
    // Comes after the switch, so the camera step runs with the new language already set.
    if (localization.isImageOpt) CameraManager::instance().LanguageTransCamera();
}

}  // namespace GameFrameWork
