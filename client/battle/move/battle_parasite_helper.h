#pragma once

#include "client/battle/move/bezier_curve_speed_rate.h"
#include "engine/reflect/list.h"

namespace Engine {
class SceneObject;
}

namespace JovScripts::Logic::Battle {

/// Scripts' front to riders' motions. Every `Add` call takes the motion's time scale first: a motion of the top's
/// own kind is set up again in place, another kind covers the top and gives it back when stopped.
class BattleParasiteHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleParasiteHelper>& type);

    /// The target must carry an entity.
    static void AddAimTargetMotion(float timeScale, Engine::SceneObject* parasite, Engine::SceneObject* target);
    static void AddChasingBehaviour(float timeScale, Engine::SceneObject* parasite, float x, float y, float z,
                                    float chasingTime, bool changeRotation);
    static void AddChasingMeBehaviour(float timeScale, Engine::SceneObject* parasite, Engine::SceneObject* me,
                                      float offsetx, float offsety, float offsetz, float chasingTime,
                                      bool changeRotation, bool localChasing);
    /// Drops the stack unless the top is already a chase.
    static void AddChasingMeBehaviour_BezierCurve(float timeScale, Engine::SceneObject* parasite,
                                                  Engine::SceneObject* me, float offsetx, float offsety, float offsetz,
                                                  float chasingTime, bool changeRotation,
                                                  Engine::Ref<Engine::List<Engine::Vector3>> bezierPoints,
                                                  Engine::Ref<Engine::List<SpeedRateInfo>> speedRates, bool isFollow,
                                                  float infoOffsetx, float infoOffsety, float infoOffsetz);
    static void AddTurningBehaviour(float timeScale, Engine::SceneObject* parasite, float avx, float avy, float avz,
                                    float delayTime);
    static void AddParabolaBehaviour(float timeScale, Engine::SceneObject* parasite, float duration, float gravity,
                                     bool syncForward, float delayTime, float x, float y, float z,
                                     Engine::SceneObject* target);
    static void AddBulletBehaviour(float timeScale, Engine::SceneObject* parasite, float speed);
    /// `dx`, `dy` and `dz` are accepted and unused.
    static void AddLinkBehaviour(float timeScale, Engine::SceneObject* parasite,
                                 Engine::SceneObject* targetEntityObject, Engine::SceneObject* attachObject, bool aim,
                                 float x, float y, float z, float dx, float dy, float dz);
    static void StopParasiteBehaviour(Engine::SceneObject* parasite);
    static void SetParasiteBehaviourTimeScale(Engine::SceneObject* parasite, float timeScale);
};

}  // namespace JovScripts::Logic::Battle
