#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/value.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_reference.h"

namespace GameFrameWork {

/// The script API's helpers on components, children, layers, copies, identity, Hashtable look-ups, collections
/// made at run time, and the files, settings and platform questions the scripts ask.
struct ScriptObjects {
    // ---- Components, children and layers.
    static Engine::Component* GetComponent(const Engine::SceneObject& go, const Engine::Type& type) {
        return go.GetComponent(type);
    }
    /// By the type's short or full name; an unknown name gives none.
    static Engine::Component* GetComponentStr(const Engine::SceneObject& go, std::string_view typeName);
    /// None when no descendant is at `path`.
    static Engine::Component* GetComponentViaChildPath(const Engine::Transform& t, std::string_view path,
                                                       const Engine::Type& type);
    /// Stores the components at the table's keys 1..n; other keys stay.
    static void GetComponentsInChildren(const Engine::SceneObject& go, const Engine::Type& type, bool includeInactive,
                                        const Engine::Ref<Engine::LuaTable>& table);
    /// Only when the state differs from the object's own.
    static void SetActive(Engine::SceneObject& go, bool active) {
        if (go.activeSelf() != active) go.SetActive(active);
    }
    /// Shows or hides by scale, keeping the object active.
    static void SetUIActive(Engine::SceneObject& go, bool shown) {
        go.transform().SetLocalScale(shown ? Engine::Vector3::one : Engine::Vector3::zero);
    }
    static void ChangeLayer(Engine::SceneObject& go, std::string_view layerName, bool recursive);
    /// The object and its direct children; with `recursive` each child's own subtree too.
    static void ChangeLayer(Engine::SceneObject& go, int layer, bool recursive);
    static Engine::Ref<Engine::SceneObject> InitWithPos(const Engine::SceneObject& original, float x, float y, float z);
    static Engine::Ref<Engine::SceneObject> InitWithParent(const Engine::SceneObject& original,
                                                           Engine::Transform* parent);
    static Engine::Ref<Engine::SceneObject> InitWithParentAndPos(const Engine::SceneObject& original, float x, float y,
                                                                 float z, Engine::Transform* parent);
    static Engine::Ref<Engine::SceneObject> InitAll(const Engine::SceneObject& original, float x, float y, float z,
                                                    float ax, float ay, float az, Engine::Transform* parent);
    /// Every child, last first, at the end of the frame.
    static void DestroyChildren(Engine::SceneObject& go);

    // ---- Types, identity and look-ups.
    static bool IsNull(const Engine::Value& value);
    static bool isEqual(const Engine::Value& a, const Engine::Value& b) { return a == b; }
    static bool CheckLuaTableSame(const Engine::Value& a, const Engine::Value& b);
    static std::string GetObjectTypeName(const Engine::Value& value);
    /// Exactly that type; a subclass does not count.
    static bool CheckObjectType(const Engine::Value& value, const Engine::Type& type);
    /// The same with a class table; one that stands for no type logs "Can't find type!".
    static bool CheckObjectTypeByTable(const Engine::Value& value, const Engine::Value& classTable);
    /// The Lua instance of the item on the scene object stored at `key`.
    static Engine::Value GetHashLuaTable(const Engine::Hashtable& table, const Engine::Value& key);
    static Engine::Component* GetHashCom(const Engine::Hashtable& table, const Engine::Value& key,
                                         const Engine::Type& type);
    static Engine::Component* GetHashComStr(const Engine::Hashtable& table, const Engine::Value& key,
                                            std::string_view typeName);
    /// With a class table; one that stands for no type logs "Can't find type:" + key and gives none.
    static Engine::Component* GetHashComByTable(const Engine::Hashtable& table, const Engine::Value& key,
                                                const Engine::Value& classTable);
    static Engine::Value GetArrayItem(const Engine::IList& array, std::int32_t index);
    static std::vector<Engine::Vector3> GetVectorArray(const Engine::ArrayList& list);

    // ---- Collections made at run time.
    static Engine::Ref<Engine::Object> GetNewList(const Engine::Type& element) { return element.CreateList(); }
    static Engine::Ref<Engine::Object> GetNewDic(const Engine::Type& key, const Engine::Type& value);
    /// A list of `count` default elements.
    static Engine::Ref<Engine::Object> GetNewArry(const Engine::Type& element, std::int32_t count);

    // ---- Files, settings and platform.
    /// Creates the folder and its parents, below the data folder like every device path.
    static void CreateDirectory(const std::string& path);
    /// The bare names of the loose base-data files of the install folder, for development.
    static std::vector<std::string> GetFileData();
    /// The bare name of one of those files: the file name up to its first ".".
    static std::string BareFileName(std::string path);
    static bool GetPADMode();
    static void AddCrashReportSceneData(const std::string& key, const std::string& value);
    /// Reads the stored language number, asks the scripts for its code and switches to it.
    static void InitLanguage();
};

}  // namespace GameFrameWork
