#pragma once

#include <string_view>

namespace GameFrameWork {

/// The shaders of the 2D light map.
///
/// - "OqamShader/Light2D-Point": drawn additively into the light map over a point light's mesh, in the light's
///   local plane. "_LightColor" at full strength out to "_InnerRadius", falling to nothing at "_OuterRadius" with
///   the exponent "_LightFalloff" (below 1 a wide glow, above 1 a tight one). Unless "_IsFull" is 1, the light is
///   also cut by angle from the local +y axis: full within half of "_InnerAngle", nothing past half of
///   "_OuterAngle" (degrees).
/// - "OqamShader/Light2D-Area": drawn additively: "_LightColor" × the mesh's vertex colours, white inside the
///   outline and graded to black across its rings. "_LightPos" and "_LightFalloff" are there for scene shaders.
/// - "OqamShader/Sprite-Lit2D": a sprite ("_MainTex" × vertex colour × "_Color", premultiplied) whose colour is
///   multiplied by the light map "_LightMap" at its world point, mapped through "_LightMapScreenWorldRect".
///   "_DirStrength" (0 to 1) also darkens it by how far "_Global2DLightDir" turns away from the view, the sprite
///   facing -z.
class Light2DShaders {
public:
    static constexpr std::string_view point = "OqamShader/Light2D-Point";
    static constexpr std::string_view area = "OqamShader/Light2D-Area";
    static constexpr std::string_view spriteLit = "OqamShader/Sprite-Lit2D";

    /// Lets `Engine::Shader::Find` compile them by name.
    static void AddSources();
};

}  // namespace GameFrameWork
