/*
 * Describes the Lua-driven components to the engine's reflection and registers each under a fixed
 * type name. RegisterLuaComponentTypes adds the types, while each Reflect function states the
 * base, the constructor and whichever members can be reached by name. LuaBehaviour publishes both
 * data and binding calls, LuaStarter only data fields, and the remaining two just their base and
 * constructor.
 */
#include "client/lua/components/lua_behaviour.h"
#include "client/lua/components/lua_component_types.h"
#include "client/lua/components/lua_starter.h"
#include "client/lua/components/ruv_driver.h"
#include "engine/reflect/registry.h"

using namespace Engine;

namespace GameFrameWork {

void LuaBehaviour::Reflect(TypeBuilder<LuaBehaviour>& type) {
    using B = LuaBehaviour;
    // The last three methods go through captureless lambdas, which unary + turns into plain
    // function pointers. The GetTableInstance one returns its own TableRef by value, though the
    // member returns a const reference. The other two dispatch virtually, so a LuaUpdateBehaviour
    // runs its own ReleaseLua and InitTable.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("LuaPath", &B::LuaPath)
        .Field("DebugStr", &B::DebugStr)
        .Field("CfgId", &B::CfgId)
        .Field("Id", &B::Id)
        .Method("SetLuaPath", &B::SetLuaPath)
        .Method("SetLuaPathAnCreateTable", &B::SetLuaPathAnCreateTable)
        .Method("SetTableInstance", &B::SetTableInstance)
        .Method(
            "GetTableInstance", +[](const B& behaviour) { return behaviour.GetTableInstance(); })
        .Method(
            "ReleaseLua", +[](B& behaviour) { behaviour.ReleaseLua(); })
        .Method(
            "InitTable", +[](B& behaviour) { behaviour.InitTable(); });
}

void LuaUpdateBehaviour::Reflect(TypeBuilder<LuaUpdateBehaviour>& type) { type.Base<LuaBehaviour>().Constructor<>(); }

// The engine drives it; scripts see no members.
void RuvDriver::Reflect(TypeBuilder<RuvDriver>& type) { type.Base<Behaviour>().Constructor<>(); }

// Scene assets set these; scripts see no members.
void LuaStarter::Reflect(TypeBuilder<LuaStarter>& type) {
    using S = LuaStarter;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("CameraOffset", &S::CameraOffset)
        .Field("FrameRate", &S::FrameRate)
        .Field("CustomFloat", &S::CustomFloat)
        .Field("PresetName", &S::PresetName)
        .Field("SelectedScene", &S::SelectedScene)
        .Field("ProgramName", &S::ProgramName)
        .Field("GridFolderPrefix", &S::GridFolderPrefix);
}

}  // namespace GameFrameWork

void RegisterLuaComponentTypes(Registry& registry) {
    // The names are literals: renaming a C++ class leaves its registered name unchanged.
    registry.Add<GameFrameWork::LuaBehaviour>("Client.GameFrameWork.LuaBehaviour");
    registry.Add<GameFrameWork::LuaUpdateBehaviour>("Client.GameFrameWork.LuaUpdateBehaviour");
    registry.Add<GameFrameWork::RuvDriver>("Client.GameFrameWork.RuvDriver");
    registry.Add<GameFrameWork::LuaStarter>("Client.GameFrameWork.LuaStarter");
}
