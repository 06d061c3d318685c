#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"
#include "engine/reflect/list.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_reference.h"

namespace Oqam::UI {

/// Hands a window's or an item's authored objects, text parameters and red-point definitions to its Lua instance,
/// once, when the Lua-driven window or item on the same object creates that instance.
class ObjectContainer final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<ObjectContainer>& type);

    /// A scene object the Lua instance receives under the field `n`.
    class SingleInject final : public Engine::Object {
    public:
        static void Reflect(Engine::TypeBuilder<SingleInject>& type);
        std::string n;
        Engine::Handle<Engine::SceneObject> o;
    };

    /// A text the Lua instance receives under `key`.
    class ExtraParam final : public Engine::Object {
    public:
        static void Reflect(Engine::TypeBuilder<ExtraParam>& type);
        std::string key;
        std::string value;
    };

    /// A red point: the event it answers and the objects that show it. What they mean lies in the scripts.
    class RedPoint final : public Engine::Object {
    public:
        static void Reflect(Engine::TypeBuilder<RedPoint>& type);

        enum class RedPointType : std::int32_t { Normal = 0, Number = 1 };

        struct RedPointData {
            static void Reflect(Engine::TypeBuilder<RedPointData>& type);
            std::int32_t eventIndex = 0;
            RedPointType type = RedPointType::Normal;
            Engine::Handle<Engine::SceneObject> redPointSceneObject;
            bool isDynamicUISub = false;
            Engine::Handle<Engine::SceneObject> uiSubSceneObject;

            /// The same point, not as a dynamic sub-item.
            RedPointData CopyAndChangeDynamic() const { return {eventIndex, type, redPointSceneObject, false, {}}; }
        };

        RedPoint() : objects(Engine::MakeRef<Engine::List<RedPointData>>()) {}

        std::int32_t eventId = 0;
        Engine::Ref<Engine::List<RedPointData>> objects;
    };

    ObjectContainer();

    Engine::Ref<Engine::List<Engine::Ref<SingleInject>>> injects;
    Engine::Ref<Engine::List<Engine::Ref<ExtraParam>>> extraParams;
    Engine::Ref<Engine::List<Engine::Ref<RedPoint>>> redPoints;

    /// Sets, in this order, every inject, every parameter, "RedPoint" (the list itself) and "RedPointCount"; later
    /// keys replace earlier ones. Nothing for none.
    void SetLuaTable(const Engine::Ref<Engine::LuaTable>& table) const;
};

}  // namespace Oqam::UI
