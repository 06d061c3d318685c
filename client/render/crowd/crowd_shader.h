#pragma once

namespace GameFrameWork {

/// Registers "GPUInstancing/Crowd", the shader that skins crowd instances from the baked bone texture. Its
/// per-instance inputs: `_ani_matrix_index` (first texel of the frame shown), `_ModelPosition` (world position,
/// the centre the rim light is measured from), `_RimValue` (strength of a bright rim, `_RimColor`) and
/// `_XiaoSanValue` (opacity: 1 opaque, 0 gone). Also `_MainTex`, `_Color`.
void RegisterCrowdShader();

}  // namespace GameFrameWork
