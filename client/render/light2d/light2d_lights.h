#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/graphics/gizmos.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/shader.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/component.h"

namespace Engine {
class CommandBuffer;
}

namespace GameFrameWork {

/// The scene's ambient light for the 2D light map and its light direction.
class Light2D_Global final : public Engine::Behaviour, public Engine::GizmoSource {
public:
    static void Reflect(Engine::TypeBuilder<Light2D_Global>& type);

    Engine::Color Color{1, 1, 1, 1};
    float Intensity = 1;  ///< Multiplies all four channels of `Color`.

    static inline Engine::Vector3 LOCAL_TARGET{0, 0, 2};  ///< The local point the light looks from.
    static inline float WIDTH = 0.3f;                     ///< Size of the editor gizmo.

    /// From the world point of `LOCAL_TARGET` to the object's origin, not normalised.
    Engine::Vector3 GetDir() const;

    /// A red sphere of radius `WIDTH` and five lines along `LOCAL_TARGET`: from its origin and from `WIDTH` along
    /// local ±x and ±y.
    void OnDrawGizmosSelected() override;
};

/// A circle or cone of light in its object's local x-y plane, opening about local +y, drawn into the 2D light map.
/// Its mesh and material are rebuilt only after a property setter has marked it dirty; writing a field directly
/// does not.
class Light2D_Point final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<Light2D_Point>& type);

    Engine::Color Color{1, 1, 1, 1};
    float Intensity = 1;
    float InnerRadius = 1;  ///< Local units.
    float OuterRadius = 5;  ///< Where the light ends; also the half-size of the mesh square.
    float InnerAngle = 30;  ///< Degrees.
    float OuterAngle = 90;  ///< Degrees of the cone's opening; 360 or more is a full circle.
    float FalloffStrength = 0.5f;
    bool dirty = true;

    const Engine::Color& mColor() const { return Color; }
    void SetColor(const Engine::Color& value) { Color = value, dirty = true; }
    float mIntensity() const { return Intensity; }
    void SetIntensity(float value) { Intensity = value, dirty = true; }
    float mInnerRadius() const { return InnerRadius; }
    void SetInnerRadius(float value) { InnerRadius = value, dirty = true; }
    float mOuterRadius() const { return OuterRadius; }
    void SetOuterRadius(float value) { OuterRadius = value, dirty = true; }
    float mInnerAngle() const { return InnerAngle; }
    void SetInnerAngle(float value) { InnerAngle = value, dirty = true; }
    float mOuterAngle() const { return OuterAngle; }
    void SetOuterAngle(float value) { OuterAngle = value, dirty = true; }
    float mFalloffStrength() const { return FalloffStrength; }
    void SetFalloffStrength(float value) { FalloffStrength = value, dirty = true; }
    bool IsFull() const { return OuterAngle >= 360; }

    /// Looks the shader up (until found), rebuilds when dirty and records one draw of the light mesh.
    void RenderToCommandBuffer(Engine::CommandBuffer& buffer);
    /// Builds the quad or cone mesh now.
    void CreateLightMesh();
    /// Brings the values into range, as the editor does after an edit; does not mark the light dirty.
    void OnValidate();

    Engine::Mesh* mesh() const { return _mesh.get(); }
    Engine::Material* lightMat() const { return _lightMat.get(); }

private:
    void OnDestroy() override;

    Engine::Ref<Engine::Mesh> _mesh;
    Engine::Ref<Engine::Material> _lightMat;
    Engine::Ref<Engine::Shader> _shader;
};

/// A light filling the outlines of the polygon colliders on its object (path 0 of each) and growing outwards in
/// rings 0.1 apart, out to `Falloff`, whose vertex colours fade from white to black.
class Light2D_Area final : public Engine::Behaviour, public Engine::GizmoSource {
public:
    static void Reflect(Engine::TypeBuilder<Light2D_Area>& type);

    Engine::Color Color{1, 1, 1, 1};
    float Intensity = 1;
    float Falloff = 0.5f;        ///< How far the light reaches outside the outline, local units.
    float Falloff_Strength = 3;  ///< Steepness of the ring colours.
    bool dirty = true;

    const Engine::Color& mColor() const { return Color; }
    void SetColor(const Engine::Color& value) { Color = value, dirty = true; }
    float mIntensity() const { return Intensity; }
    void SetIntensity(float value) { Intensity = value, dirty = true; }
    float mFalloff() const { return Falloff; }
    void SetFalloff(float value) { Falloff = value, dirty = true; }
    float mFalloff_Strength() const { return Falloff_Strength; }
    void SetFalloff_Strength(float value) { Falloff_Strength = value, dirty = true; }

    /// As `Light2D_Point::RenderToCommandBuffer`; the outline is taken again from the object at each rebuild.
    void RenderToCommandBuffer(Engine::CommandBuffer& buffer);
    /// Builds the mesh from `borderList` now.
    void CreateLightMesh();
    /// The light mesh as white lines in its object's space.
    void OnDrawGizmosSelected() override;

    /// The polygon colliders the last build was made from.
    const std::vector<Engine::Handle<Engine::PolygonCollider2D>>& borderList() const { return _borderList; }
    Engine::Mesh* mesh() const { return _mesh.get(); }
    Engine::Material* lightMat() const { return _lightMat.get(); }

private:
    void OnStart() override { FillBorderList(); }
    void OnDestroy() override;
    void FillBorderList();

    std::vector<Engine::Handle<Engine::PolygonCollider2D>> _borderList;
    Engine::Ref<Engine::Mesh> _mesh;
    Engine::Ref<Engine::Material> _lightMat;
    Engine::Ref<Engine::Shader> _shader;
};

}  // namespace GameFrameWork
