#pragma once

#include <string_view>

namespace Engine {
class Shader;
}

namespace JovScripts::Logic::Battle {

/// The shaders of the battle effects. All read the clock "_SceneTime", seconds since the current scene loaded, which
/// `InstallClock` keeps up to date once a frame before animation and drawing; the client writes start and recorded
/// times by the same clock.
///
/// - "Battle/FlyNumber": a quad that shows "_Number" in seven-segment digits ("_DigitCount" of them, a minus sign
///   before a negative number, "0" for zero), in "_Color" or, for "_Critical" 1, in "_CriticalColor". The baked clip
///   in "_ClipInfoBuffer" holds four floats per frame of "_ClipFrameTime" seconds: scale, rise in object units,
///   alpha and a spare; frames run until "_ClipDuration" and hold the last one. Without a clip the number stands
///   still, opaque.
/// - "Battle/HealthBar": a quad filled from the left to "_FillAmount" in "_Color"; while a change runs, the part
///   between that and the fill being animated from "_AnimStartFillAmount" to "_AnimEndFillAmount" shows in
///   "_DrainColor"; the rest is "_BackColor".
/// - "Battle/Unit": "_Color" × "_MainTex", lit by the main light and ambient, plus a glitter flash of
///   "_GlitterColor" fading over "_GlitterDuration" seconds of the glitter clock, plus a fresnel rim.
/// - "Battle/BakedUnit": the same for baked instances sharing one renderer: the slot of a vertex is its second uv
///   set's x + "_InstanceIndex" × "_GroupCount"; glitter and rim values come from 200-slot arrays, sent four slots
///   to a vector, and the rim colour from texel (slot, 0) of "_FresnelTex". Slots from 200 on show no effect.
class BattleShaders {
public:
    static constexpr std::string_view flyNumber = "Battle/FlyNumber";
    static constexpr std::string_view healthBar = "Battle/HealthBar";
    static constexpr std::string_view unit = "Battle/Unit";
    static constexpr std::string_view bakedUnit = "Battle/BakedUnit";

    /// The shader file of one of the names above; empty for another name.
    static std::string_view Source(std::string_view name);
    /// Makes `Engine::Shader::Find` (and so material files) know the four by name; they compile when first found.
    /// The battle's type registration calls it.
    static void AddSources();
    /// The shader of that name, and the clock started; null for a name that is not one of these.
    static Engine::Shader* Find(std::string_view name);
    /// Compiles all four now and starts the clock.
    static void Install();
    /// Starts keeping "_SceneTime"; later calls do nothing.
    static void InstallClock();
};

}  // namespace JovScripts::Logic::Battle
