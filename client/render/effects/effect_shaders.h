#pragma once

/// Makes the shaders of the effect components findable by name: "Effects/RadialFill" (a sprite cut to a pie by
/// `_Arc1`, clockwise from the top, or `_Arc2`, both ways from the top: the angle in degrees left out),
/// "Effects/AtlasClip" (`_MainTex` shown through the rectangle `_Offset` = left, width, bottom, height) and
/// "Effects/PlanarShadow" (the mesh flattened onto the ground plane through `_ModelPosition`, along
/// `_ShadowDirection`) and "Custom/RapidBlurEffect" (down-sample, vertical and horizontal blur passes, taps
/// `_DownSampleValue` texels apart).
/// "Effects/TvInterfere" (rows jumping and snow by `_Gain`) and "Effects/WaterWave" (a ring of waves round
/// `_startPos`). Compiles nothing until asked.
void RegisterEffectShaders();
