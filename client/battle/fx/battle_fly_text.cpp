/*
 * Feeds a battle entity's digits and clock to the fly number shader through a property block.
 * Creation makes the block and finds the renderer; without both, later updates return early. Each
 * update starts from the values the renderer holds, changes a few and hands the block back.
 */
#include "client/battle/fx/battle_fly_text.h"

#include "client/battle/fx/fly_number.h"
#include "engine/graphics/renderer.h"

namespace JovScripts::Logic::Battle {

void BattleFlyText::OnCreate() {
    BattleEntity::OnCreate();
    if (!Mpb) Mpb = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    _renderer = GetComponent<Engine::Renderer>();
    if (animeClip && _renderer)
        if (Engine::Material* shared = _renderer->sharedMaterial()) ApplyClip(*shared, *animeClip);
}

void BattleFlyText::SetFlyNumber(std::int64_t number, bool critical) {
    Engine::Renderer* renderer = _renderer.get();
    if (!renderer || !Mpb) return;
    renderer->GetPropertyBlock(*Mpb);
    WriteNumber(*Mpb, number, critical);
    renderer->SetPropertyBlock(*Mpb);
}

void BattleFlyText::ResetPauseState() {
    BattleEntity::ResetPauseState();
    Engine::Renderer* renderer = _renderer.get();
    if (!renderer || !Mpb) return;
    renderer->GetPropertyBlock(*Mpb);
    const float now = SceneTime();
    const Engine::PropertySheet& values = Mpb->values();
    auto read = [&](int id) {
        const float* value = values.FindFloat(id);
        return value ? *value : 0.0f;
    };
    // Started at 10 and paused at 12, the clock records 0 + 12 - 10 = 2; resumed at 20, it reads 2
    // + (21 - 20) = 3 at 21.
    if (Pause()) {
        Mpb->SetFloat(FlyNumberProperties::RecordTime(),
                      read(FlyNumberProperties::RecordTime()) + now - read(FlyNumberProperties::StartTime()));
        Mpb->SetFloat(FlyNumberProperties::Pause(), 1);
    } else {
        Mpb->SetFloat(FlyNumberProperties::StartTime(), now);
        Mpb->SetFloat(FlyNumberProperties::Pause(), 0);
    }
    renderer->SetPropertyBlock(*Mpb);
}

}  // namespace JovScripts::Logic::Battle
