/*
 * Keeps the list of entities whose line points at this object in step with each entity's own line
 * target, so that destroying the object can clear just those lines. Aiming goes through the new
 * target, which takes the entity off the earlier one.
 */
#include "client/battle/fx/line_renderer_target.h"

#include <algorithm>

#include "client/battle/entity/battle_entity.h"

namespace JovScripts::Logic::Battle {

void LineRendererTarget::InitMainLineRendererEntity(BattleEntity* entity) {
    if (!entity || entity->destroyed()) return;
    // A line aimed at another target leaves that one's list, which would otherwise clear it later.
    if (auto* earlier = dynamic_cast<LineRendererTarget*>(entity->lineTarget()); earlier && earlier != this)
        earlier->RemoveMainLineRendererEntity(entity);
    if (std::find(mainLineRendererEntitys.begin(), mainLineRendererEntitys.end(), entity) ==
        mainLineRendererEntitys.end())
        mainLineRendererEntitys.push_back(entity);
    entity->InitLineRendererEntity(this);
}

void LineRendererTarget::RemoveMainLineRendererEntity(BattleEntity* entity) {
    if (!entity) return;
    std::erase_if(mainLineRendererEntitys,
                  [entity](const Engine::Handle<BattleEntity>& listed) { return listed.get() == entity; });
}

void LineRendererTarget::OnDestroy() {
    // The list is emptied before the loop, so a removal set off by `ClearLineRenderer` cannot
    // disturb the iteration. Entities since aimed elsewhere keep their line.
    const std::vector<Engine::Handle<BattleEntity>> listed = std::move(mainLineRendererEntitys);
    mainLineRendererEntitys.clear();
    for (const Engine::Handle<BattleEntity>& handle : listed)
        if (BattleEntity* entity = handle.get(); entity && entity->lineTarget() == this)
            entity->ClearLineRenderer(false);
}

}  // namespace JovScripts::Logic::Battle
