#pragma once

#include <unordered_map>

#include "client/battle/unit/unit.h"

namespace Engine {
class LuaTable;
}

namespace JovScripts::Logic::Battle {

/// How scripts drive the units of the lighter battles: animation, moves, pause and freeze, their objects' life,
/// placement and scale, skill display and riding. A member given an object without a unit logs that and does
/// nothing (or returns false).
class BattleUnitHelper final {
public:
    static void Reflect(Engine::TypeBuilder<BattleUnitHelper>& type);

    /// The unit on `go`, from the cache when it is still alive; logs and gives null when there is none.
    static Vardun::Unit* GetUnit(Engine::SceneObject* go);

    static void PlayAnimate(Engine::SceneObject* go, Vardun::EAnimate animate);
    static void FoceIdle(Engine::SceneObject* go);
    /// Turns towards the target on the ground, walks there at `speed` and plays the walk.
    static void MoveTo(Engine::SceneObject* go, float speed, Engine::SceneObject* target);
    static void MoveToPos(Engine::SceneObject* go, float speed, float x, float z);
    /// Moves the object at once by its forward axis times `distance`; no unit needed.
    static void MoveForward(Engine::SceneObject* object, float distance);
    /// Stops, and goes idle unless it is idle already.
    static void StopMove(Engine::SceneObject* go);
    static void Clear() { go2Unit.clear(); }
    static void SetSceneObjectDir(Engine::SceneObject* go, float sx, float sy, float sz);
    /// 0 pause, 1 resume, 2 freeze, 3 melt; other numbers do nothing.
    static void DoEntityTimeOperate(Engine::SceneObject* entityInstance, int operate);
    static void ChangeEntityTimeScale(Engine::SceneObject* entityInstance, float localTimeScale);
    /// A hidden copy of the asset; `entityId` is not used. A copy without a unit comes back deactivated.
    static Engine::Ref<Engine::SceneObject> InstantiateBattleUnit(int entityId, Engine::SceneObject* modelAsset);
    static void DestroyInstance(Engine::SceneObject* entityObject);
    /// World scale: divided by the parent's world scale, per axis, where that is not 0.
    static void SetEntityScale(Engine::SceneObject* entity, float scaleX, float scaleY, float scaleZ);
    static void ShowBattleObject(Engine::SceneObject* entityObject, float x, float y, float z, float dirX, float dirY,
                                 float dirZ, float scaleX, float scaleY, float scaleZ);
    static void HideBattleObject(Engine::SceneObject* entityObject);
    static void SetEntitySkillDisplay(Engine::SceneObject* entityObject, bool display);
    /// Makes the unit ride the target's unit, always attached: placed at the target's position plus `pos` (world),
    /// facing `dir`, at world scale `scale`. False for itself, a missing unit or a refused ride.
    static bool InfectBattleObject(Engine::SceneObject* entityObject, Engine::SceneObject* targetObject, bool attach,
                                   float posX, float posY, float posZ, float dirX, float dirY, float dirZ, float scaleX,
                                   float scaleY, float scaleZ);

    static inline std::unordered_map<std::int32_t, Engine::Handle<Vardun::Unit>> go2Unit;  // By instance id.
    static inline Engine::Vector3 _posSave, _dirSave, _scaleSave;
};

}  // namespace JovScripts::Logic::Battle

namespace Vardun {

/// Ground hit queries that give the ids of the units they find, into a Lua table from key 1 on; keys past the last
/// written are left as they were. At most 128 hits a query; hits without a unit or with an id not above 0 are
/// skipped.
class HitPoint final {
public:
    static void Reflect(Engine::TypeBuilder<HitPoint>& type);

    static constexpr float RAYCASTRANGE = 3;   ///< Height the casts start from.
    static constexpr float RAYCASTLENGTH = 6;  ///< How far down they go.
    static constexpr int capacity = 128;

    /// A sphere of radius `r` cast straight down over (centerX, centerZ).
    static void RaycastCircal(float centerX, float centerZ, float r, const Engine::Ref<Engine::LuaTable>& table);
    /// A box of size (sizeX, 2, sizeZ) turned to look along `dir`, cast the same way.
    static void RaycastRect(float centerX, float centerZ, float sizeX, float sizeZ, float dirX, float dirY, float dirZ,
                            const Engine::Ref<Engine::LuaTable>& table);
};

/// A loader of soldier assets that nothing in the game calls; its asset paths are empty.
class UnitFactory final {
public:
    static void Reflect(Engine::TypeBuilder<UnitFactory>& type);

    static constexpr int SoldierCountPerPrefab = 6;
    static std::string Soldier2AssetPath(EUnitType type);
    /// Loads and instantiates the type's asset; the list it gives is empty.
    static std::vector<Engine::Ref<Unit>> CreateSoldiers(EUnitType type, int count);
    static Unit* CreateHero(const std::string& assetPath);
};

}  // namespace Vardun
