#pragma once

#include "client/lua/components/lua_behaviour.h"
#include "engine/physics/contacts.h"

namespace GameFrameWork {

/// Hands the trigger contacts of its object to its Lua instance: "OnTriggerEnter", "OnTriggerStay" and
/// "OnTriggerExit", each called with the instance and the other collider. A function the instance lacks makes its
/// event do nothing.
class HotelTrigger : public LuaBehaviour, public Engine::ContactListener {
public:
    static void Reflect(Engine::TypeBuilder<HotelTrigger>& type);

    void InitTable() override;
    /// Also drops the three contact functions, so that they die with the instance.
    void ReleaseLua() override;

    FunctionRef OnTriggerEnterFun, OnTriggerExitFun, OnTriggerStayFun;

private:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

/// The hotel's walking character: its trigger and collision contacts and every physics step go to its Lua instance
/// ("OnCollisionEnter", "OnCollisionStay", "OnCollisionExit" with the collision record; the trigger functions as
/// `HotelTrigger` calls them; "OnFixUpdateFun" with the instance alone).
class LuaHotelPlayerBehaviour : public LuaBehaviour, public Engine::ContactListener {
public:
    static void Reflect(Engine::TypeBuilder<LuaHotelPlayerBehaviour>& type);

    void InitTable() override;
    void ReleaseLua() override;

    FunctionRef OnCollisionEnterFun, OnCollisionStayFun, OnCollisionExitFun, OnTriggerEnterFun, OnTriggerExitFun,
        OnTriggerStayFun, OnFixUpdateFun;

private:
    void OnFixedUpdate() override;
    void OnCollisionEnter(Engine::Collision& collision) override;
    void OnCollisionStay(Engine::Collision& collision) override;
    void OnCollisionExit(Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace GameFrameWork
