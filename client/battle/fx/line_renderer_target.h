#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace JovScripts::Logic::Battle {

class BattleEntity;

/// Sits on an object that entity lines point at, so that their lines let go of it when it goes. An entity is listed
/// once, and only with the target its line points at: aiming it elsewhere takes it off this list first.
class LineRendererTarget final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LineRendererTarget>& type);

    /// The entities whose line points here, in the order they came.
    std::vector<Engine::Handle<BattleEntity>> mainLineRendererEntitys;

    /// Lists the entity and aims its line here; none does nothing.
    void InitMainLineRendererEntity(BattleEntity* entity);
    void RemoveMainLineRendererEntity(BattleEntity* entity);

private:
    void OnDestroy() override;
};

}  // namespace JovScripts::Logic::Battle
