/*
 * Forwards physics events to functions of a Lua instance. InitTable looks the functions up once
 * and keeps references, the event methods call through those references with the instance as first
 * argument, and ReleaseLua drops them. Nothing is searched by name while contacts are being
 * reported.
 */
#include "client/scene/hotel/hotel_relays.h"

#include "engine/physics/collider.h"

namespace GameFrameWork {

using Engine::Value;

void HotelTrigger::InitTable() {
    // The base call comes first because the lookups below read _luaInstance.
    LuaBehaviour::InitTable();
    // The reference is fixed at this point; a function the script assigns to the same key later is
    // not seen until InitTable runs again.
    OnTriggerEnterFun = LuaHooks::Find(_luaInstance, "OnTriggerEnter");
    OnTriggerExitFun = LuaHooks::Find(_luaInstance, "OnTriggerExit");
    OnTriggerStayFun = LuaHooks::Find(_luaInstance, "OnTriggerStay");
}

void HotelTrigger::ReleaseLua() {
    LuaBehaviour::ReleaseLua();
    // Clearing the references makes later contact events do nothing.
    OnTriggerEnterFun = OnTriggerExitFun = OnTriggerStayFun = nullptr;
}

void HotelTrigger::OnTriggerEnter(Engine::Collider& other) {
    LuaHooks::Call(OnTriggerEnterFun, _luaInstance, {Value(&other)});
}
void HotelTrigger::OnTriggerStay(Engine::Collider& other) {
    LuaHooks::Call(OnTriggerStayFun, _luaInstance, {Value(&other)});
}
void HotelTrigger::OnTriggerExit(Engine::Collider& other) {
    LuaHooks::Call(OnTriggerExitFun, _luaInstance, {Value(&other)});
}

void LuaHotelPlayerBehaviour::InitTable() {
    LuaBehaviour::InitTable();
    OnCollisionEnterFun = LuaHooks::Find(_luaInstance, "OnCollisionEnter");
    OnCollisionStayFun = LuaHooks::Find(_luaInstance, "OnCollisionStay");
    OnCollisionExitFun = LuaHooks::Find(_luaInstance, "OnCollisionExit");
    OnTriggerEnterFun = LuaHooks::Find(_luaInstance, "OnTriggerEnter");
    OnTriggerExitFun = LuaHooks::Find(_luaInstance, "OnTriggerExit");
    OnTriggerStayFun = LuaHooks::Find(_luaInstance, "OnTriggerStay");
    // This key ends in "Fun", unlike the contact keys above, and a script must define it with
    // exactly that spelling.
    OnFixUpdateFun = LuaHooks::Find(_luaInstance, "OnFixUpdateFun");
}

void LuaHotelPlayerBehaviour::ReleaseLua() {
    LuaBehaviour::ReleaseLua();
    // Every reference taken in InitTable has to be cleared here, so a new hook needs a line in
    // both methods.
    OnCollisionEnterFun = OnCollisionStayFun = OnCollisionExitFun = nullptr;
    OnTriggerEnterFun = OnTriggerExitFun = OnTriggerStayFun = OnFixUpdateFun = nullptr;
}

// Passes the instance alone, without a time step.
void LuaHotelPlayerBehaviour::OnFixedUpdate() { LuaHooks::Call(OnFixUpdateFun, _luaInstance); }

void LuaHotelPlayerBehaviour::OnCollisionEnter(Engine::Collision& collision) {
    LuaHooks::Call(OnCollisionEnterFun, _luaInstance, {Value(&collision)});
}
void LuaHotelPlayerBehaviour::OnCollisionStay(Engine::Collision& collision) {
    LuaHooks::Call(OnCollisionStayFun, _luaInstance, {Value(&collision)});
}
void LuaHotelPlayerBehaviour::OnCollisionExit(Engine::Collision& collision) {
    LuaHooks::Call(OnCollisionExitFun, _luaInstance, {Value(&collision)});
}
void LuaHotelPlayerBehaviour::OnTriggerEnter(Engine::Collider& other) {
    LuaHooks::Call(OnTriggerEnterFun, _luaInstance, {Value(&other)});
}
void LuaHotelPlayerBehaviour::OnTriggerStay(Engine::Collider& other) {
    LuaHooks::Call(OnTriggerStayFun, _luaInstance, {Value(&other)});
}
void LuaHotelPlayerBehaviour::OnTriggerExit(Engine::Collider& other) {
    LuaHooks::Call(OnTriggerExitFun, _luaInstance, {Value(&other)});
}

}  // namespace GameFrameWork
