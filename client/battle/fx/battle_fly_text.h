#pragma once

#include <cstdint>

#include "client/battle/entity/battle_entity.h"
#include "client/battle/fx/serialized_clip.h"
#include "engine/graphics/material.h"

namespace JovScripts::Logic::Battle {

/// A damage number that is a battle entity: pooled, shown and paused like one. Its clock freezes with the entity's
/// pause ("_RecordTime" collects the time shown, "_Pause" is 1) and resumes from where it stopped.
class BattleFlyText final : public BattleEntity {
public:
    static void Reflect(Engine::TypeBuilder<BattleFlyText>& type);

    /// The baked clip handed to the shared material at creation; none leaves the material alone.
    Engine::Ref<JovScripts::Assets::SerializedClip> animeClip;

    /// Shows `number` and restarts its clock.
    void SetFlyNumber(std::int64_t number, bool critical);
    /// Does nothing: the shader animates.
    void DoAnimeClip(std::int64_t number, bool critical) { (void)number, (void)critical; }

    void ResetPauseState() override;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::MaterialPropertyBlock> Mpb;
    Engine::Handle<Engine::Renderer> _renderer;
};

}  // namespace JovScripts::Logic::Battle
