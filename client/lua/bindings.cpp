/*
 * Describes script-facing classes to the engine's reflection registry and adds extension methods
 * to engine types. Each `Reflect` function lists what scripts may call on one class, and
 * `RegisterLuaApiTypes` adds those classes under their script names. It then extends the engine's
 * containers unconditionally, and its scene types only if they are already known. The registration
 * therefore has to run after the scene types are registered, or their extensions are skipped
 * without a message.
 */
#include "client/lua/api/comparers.h"
#include "client/lua/api/extension_helpers.h"
#include "client/lua/api/script_api_classes.h"
#include "client/lua/convert/lua_same_property_object_util.h"
#include "client/lua/convert/same_property_object_util.h"
#include "client/lua/lua_api_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

void SamePropertyObjectUtil::Reflect(Engine::TypeBuilder<SamePropertyObjectUtil>& type) {
    // The wrapper adapts the reference-counted argument to the raw pointer the function takes. The
    // unary plus turns the captureless lambda into a plain function pointer.
    type.Static(
            "CopyHashtableToLO",
            +[](const Engine::Ref<Engine::Hashtable>& origin, const Engine::Value& target) {
                SamePropertyObjectUtil::CopyHashtableToLO(origin.get(), target);
            })
        .Static("CloneObject", &SamePropertyObjectUtil::CloneObject)
        .Static("GetStringForBytes", &SamePropertyObjectUtil::GetStringForBytes);
}

void LuaSamePropertyObjectUtil::Reflect(Engine::TypeBuilder<LuaSamePropertyObjectUtil>& type) {
    using L = LuaSamePropertyObjectUtil;
    // The two container copies need wrappers because they take raw pointers; the remaining
    // functions are bound directly.
    type.Static("CopyObjToLuaTable", &L::CopyObjToLuaTable)
        .Static(
            "CopyHashtableToLuaTable",
            +[](const Engine::Ref<Engine::Hashtable>& origin) { return L::CopyHashtableToLuaTable(origin.get()); })
        .Static(
            "CopyArrayListToLuaTable",
            +[](const Engine::Ref<Engine::ArrayList>& origin) { return L::CopyArrayListToLuaTable(origin.get()); })
        .Static("CopyClassToLuaTable", &L::CopyClassToLuaTable)
        .Static("CopyLuaTableToObj", &L::CopyLuaTableToObj);
}

// No constructor is listed, unlike for the comparers below, so the type serves as a base and as a
// parameter type. `Compare` is declared here once, and the derived types name this one as their
// base instead of listing it again.
void IComparer::Reflect(Engine::TypeBuilder<IComparer>& type) {
    type.Base<Engine::Object>().Method("Compare", &IComparer::Compare);
}
void IntCompare::Reflect(Engine::TypeBuilder<IntCompare>& type) { type.Base<IComparer>().Constructor<>(); }
void HastableCompare::Reflect(Engine::TypeBuilder<HastableCompare>& type) { type.Base<IComparer>().Constructor<>(); }
// `sortId` belongs to one comparer instance, while `setSort` is static and is called on the class.
void ArrayListCompare::Reflect(Engine::TypeBuilder<ArrayListCompare>& type) {
    type.Base<IComparer>()
        .Constructor<>()
        .Field("sortId", &ArrayListCompare::sortId)
        .Static("setSort", &ArrayListCompare::setSort);
}
// The constructor takes no arguments, so `fun` is bound as a field for scripts to reach on the
// finished object.
void DelegateCompare::Reflect(Engine::TypeBuilder<DelegateCompare>& type) {
    type.Base<IComparer>().Constructor<>().Field("fun", &DelegateCompare::fun);
}
void HashAlgorithms::Reflect(Engine::TypeBuilder<HashAlgorithms>& type) {
    // Wrapping the call fixes the script signature to a single byte array, whatever form the C++
    // function's own parameter takes.
    type.Static(
        "fnvHash", +[](const Engine::Bytes& data) { return HashAlgorithms::fnvHash(data); });
}
void EnumHelper::Reflect(Engine::TypeBuilder<EnumHelper>& type) {
    type.Static("GetEnumDescription", &EnumHelper::GetEnumDescription);
}

}  // namespace GameFrameWork

// The strings are the names scripts look up, and they are independent of the C++ namespace:
// `GameFrameWork::IntCompare` is known as "Client.GameFrameWork.IntCompare". Renaming a C++ class
// leaves scripts working as long as its string stays the same.
void RegisterLuaApiTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Add<SamePropertyObjectUtil>("Client.GameFrameWork.SamePropertyObjectUtil");
    registry.Add<LuaSamePropertyObjectUtil>("Client.GameFrameWork.LuaSamePropertyObjectUtil");
    registry.Add<IComparer>("Client.GameFrameWork.IComparer");
    registry.Add<IntCompare>("Client.GameFrameWork.IntCompare");
    registry.Add<HastableCompare>("Client.GameFrameWork.HastableCompare");
    registry.Add<ArrayListCompare>("Client.GameFrameWork.ArrayListCompare");
    registry.Add<DelegateCompare>("Client.GameFrameWork.DelegateCompare");
    registry.Add<HashAlgorithms>("Client.GameFrameWork.HashAlgorithms");
    registry.Add<EnumHelper>("Client.GameFrameWork.EnumHelper");
    RegisterScriptHelperTypes(registry);

    // An extension takes the extended object as its first parameter, so a script calls `Sort` on
    // the list and passes just the comparer. The list is passed by non-const reference and sorted
    // in place.
    registry.Extend<Engine::ArrayList>([](Engine::TypeBuilder<Engine::ArrayList>& type) {
        // The list's own sort, which the comparers are made for.
        type.Extension(
                "Sort", +[](Engine::ArrayList& list, const IComparer& comparer) { IComparer::Sort(list, comparer); })
            .Extension("getItem", &ArrayListExtension::getItem)
            .Extension("getStringItem", &ArrayListExtension::getStringItem);
    });
    // Here too the first parameter of each function is the Hashtable it is called on. Text and
    // integer access have names of their own instead of being overloads of `getItem` and
    // `setItem`.
    registry.Extend<Engine::Hashtable>([](Engine::TypeBuilder<Engine::Hashtable>& type) {
        type.Extension("getItem", &HashtableExtension::getItem)
            .Extension("setItem", &HashtableExtension::setItem)
            .Extension("getStringItemByString", &HashtableExtension::getStringItemByString)
            .Extension("setStringItemByString", &HashtableExtension::setStringItemByString)
            .Extension("getIntItemByString", &HashtableExtension::getIntItemByString)
            .Extension("setIntItemByString", &HashtableExtension::setIntItemByString);
    });

    // Look-ups by class table join the engine's own overloads; they need the scene module's types.
    if (Engine::TypeOf<Engine::SceneObject>()) {
        // Extending adds to the existing type, so these entries share names such as `GetComponent`
        // with the engine's methods.
        registry.Extend<Engine::SceneObject>([](Engine::TypeBuilder<Engine::SceneObject>& type) {
            using S = SceneObjectExtension;
            // `Defaults(false)` lets scripts omit the last argument of `GetComponentInChildren`.
            // `BuildItem` is overloaded for scene objects and transforms, so its bare address
            // would be ambiguous; the cast selects the scene-object version.
            type.Extension("AddComponent", &S::AddComponent)
                .Extension("GetComponent", &S::GetComponent)
                .Extension("GetComponentInParent", &S::GetComponentInParent)
                .Extension("GetComponentInChildren", &S::GetComponentInChildren, Engine::Defaults(false))
                .Extension(
                    "BuildItem",
                    static_cast<void (*)(Engine::SceneObject&, std::int32_t, const S::BuildCallback&)>(&S::BuildItem));
        });
    }
    // Each scene type is tested separately, so the absence of one does not keep the others from
    // being extended.
    if (Engine::TypeOf<Engine::Transform>()) {
        registry.Extend<Engine::Transform>([](Engine::TypeBuilder<Engine::Transform>& type) {
            // The same `BuildItem` name as on scene objects, with the cast choosing the overload
            // that takes a transform.
            type.Extension(
                "BuildItem",
                static_cast<void (*)(Engine::Transform&, std::int32_t, const SceneObjectExtension::BuildCallback&)>(
                    &SceneObjectExtension::BuildItem));
        });
    }
    // Components get their own set of look-ups from a different helper class: `GetComponents` is
    // added here and not to scene objects above, while `AddComponent` and `GetComponentInChildren`
    // are added only there.
    if (Engine::TypeOf<Engine::Component>()) {
        registry.Extend<Engine::Component>([](Engine::TypeBuilder<Engine::Component>& type) {
            using E = EngineComponentExtension;
            type.Extension("GetComponent", &E::GetComponent)
                .Extension("GetComponentInParent", &E::GetComponentInParent)
                .Extension("GetComponents", &E::GetComponents);
        });
    }
}
