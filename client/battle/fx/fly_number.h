#pragma once

#include <cstdint>

#include "client/battle/fx/serialized_clip.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace Engine {
class Renderer;
class MeshRenderer;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

/// Shader property names of a damage number. The shader lays out the digits of "_Number" and plays the baked clip
/// from "_StartTime"; the client writes numbers, never text meshes.
struct FlyNumberProperties {
    static int Number();
    static int DigitCount();
    static int Critical();
    static int StartTime();
    static int RecordTime();
    static int Pause();
    static int ClipDuration();
    static int ClipFrameTime();
    static int ClipInfoBuffer();
};

/// Decimal digits of the magnitude of `number`; 0 for 0, 19 for the most negative value.
std::int32_t DigitCount(std::int64_t number);

/// The shared clock of shader effects: seconds since the current scene loaded.
float SceneTime();

/// Hands a baked clip's duration, frame time and data to `material`, and so to everything that draws with it.
void ApplyClip(Engine::Material& material, const JovScripts::Assets::SerializedClip& clip);

/// Writes a number, its digit count, the critical flag and a fresh clock into `block`.
void WriteNumber(Engine::MaterialPropertyBlock& block, std::int64_t number, bool critical);

/// A damage number that Lua moves with a tween; it has no pause of its own.
class FlyNumber final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<FlyNumber>& type);

    /// The baked clip handed to the shared material at creation; none leaves the material alone.
    Engine::Ref<JovScripts::Assets::SerializedClip> animeClip;

    /// Shows `number` and restarts the clip. Without a mesh renderer only the values are kept.
    void SetFlyNumber(std::int64_t number, bool critical);
    /// Does nothing: the shader animates.
    void DoAnimeClip() {}

    std::int64_t number() const { return _number; }
    std::int32_t digitCount() const { return _digitCount; }

private:
    void OnCreate() override;

    Engine::Ref<Engine::MaterialPropertyBlock> Mpb;
    Engine::Handle<Engine::MeshRenderer> _renderer;
    std::int64_t _number = 0;
    std::int32_t _digitCount = 0;
};

}  // namespace JovScripts::Logic::Battle
