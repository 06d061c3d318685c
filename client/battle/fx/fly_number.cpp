/*
 * Turns a damage number into the shader values that draw it, for both FlyNumber and BattleFlyText.
 * The clip goes to the shared material once, at creation; the number, digit count and clock go
 * into a property block each time a number is shown. After that the shader animates by itself from
 * the scene clock.
 */
#include "client/battle/fx/fly_number.h"

#include "client/battle/fx/battle_shaders.h"

#include <limits>

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"

namespace JovScripts::Logic::Battle {

// Each id is looked up on the first call and kept in a local static, so later calls cost no name
// lookup and nothing runs before the engine is in use.
int FlyNumberProperties::Number() {
    static const int id = Engine::PropertyToID("_Number");
    return id;
}
int FlyNumberProperties::DigitCount() {
    static const int id = Engine::PropertyToID("_DigitCount");
    return id;
}
int FlyNumberProperties::Critical() {
    static const int id = Engine::PropertyToID("_Critical");
    return id;
}
int FlyNumberProperties::StartTime() {
    static const int id = Engine::PropertyToID("_StartTime");
    return id;
}
int FlyNumberProperties::RecordTime() {
    static const int id = Engine::PropertyToID("_RecordTime");
    return id;
}
int FlyNumberProperties::Pause() {
    static const int id = Engine::PropertyToID("_Pause");
    return id;
}
int FlyNumberProperties::ClipDuration() {
    static const int id = Engine::PropertyToID("_ClipDuration");
    return id;
}
int FlyNumberProperties::ClipFrameTime() {
    static const int id = Engine::PropertyToID("_ClipFrameTime");
    return id;
}
int FlyNumberProperties::ClipInfoBuffer() {
    static const int id = Engine::PropertyToID("_ClipInfoBuffer");
    return id;
}

std::int32_t DigitCount(std::int64_t number) {
    if (number == 0) return 0;
    // The magnitude of the most negative value does not fit the signed type.
    std::uint64_t magnitude = number < 0 ? std::uint64_t(0) - std::uint64_t(number) : std::uint64_t(number);
    std::int32_t digits = 0;
    // For -120 the magnitude goes 120, 12, 1, 0, which counts 3 digits; the sign is not counted,
    // as the shader adds its own cell.
    for (; magnitude != 0; magnitude /= 10) ++digits;
    return digits;
}

float SceneTime() {
    BattleShaders::InstallClock();  // The shaders read the same clock from the first effect on.
    return Engine::Time::timeSinceLevelLoad();
}

void ApplyClip(Engine::Material& material, const JovScripts::Assets::SerializedClip& clip) {
    material.SetFloat(FlyNumberProperties::ClipDuration(), clip.duration);
    material.SetFloat(FlyNumberProperties::ClipFrameTime(), clip.frameTime);
    material.SetFloatArray("_ClipInfoBuffer", clip.infoBuffer);
}

void WriteNumber(Engine::MaterialPropertyBlock& block, std::int64_t number, bool critical) {
    // The shader takes 32 bits; larger numbers wrap as the cast does.
    block.SetFloat(FlyNumberProperties::Number(), float(std::int32_t(std::uint32_t(std::uint64_t(number)))));
    block.SetFloat(FlyNumberProperties::DigitCount(), float(DigitCount(number)));
    // A start of now with nothing recorded puts the clip at t = 0. _Pause is left as it was.
    block.SetFloat(FlyNumberProperties::StartTime(), SceneTime());
    block.SetFloat(FlyNumberProperties::RecordTime(), 0);
    block.SetFloat(FlyNumberProperties::Critical(), critical ? 1.0f : 0.0f);
}

void FlyNumber::OnCreate() {
    if (!Mpb) Mpb = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    _renderer = GetComponent<Engine::MeshRenderer>();
    if (animeClip && _renderer)
        if (Engine::Material* shared = _renderer->sharedMaterial()) ApplyClip(*shared, *animeClip);
}

void FlyNumber::SetFlyNumber(std::int64_t number, bool critical) {
    _number = number;
    _digitCount = DigitCount(number);
    // A number may be set before OnCreate has made the block. Later calls reuse it.
    if (!Mpb) Mpb = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    WriteNumber(*Mpb, number, critical);
    // The block holds just what WriteNumber put there; unlike BattleFlyText, the renderer's own
    // values are not read first.
    if (Engine::MeshRenderer* renderer = _renderer.get()) renderer->SetPropertyBlock(*Mpb);
}

}  // namespace JovScripts::Logic::Battle
