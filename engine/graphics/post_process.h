#pragma once

#include <vector>

#include "engine/graphics/camera.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Engine {

class Material;

/// A look for the picture: a colour it is multiplied by and a saturation (0 grey, 1 as drawn, above 1 richer).
/// Held inline by volumes and scene components.
class PostProcessProfile final : public Object {
public:
    static void Reflect(TypeBuilder<PostProcessProfile>& type);

    Color colorFilter{1, 1, 1, 1};
    float saturation = 1;
};

/// Gives its profile to every camera with a `PostProcessLayer`, with a weight in [0, 1]. Live global volumes apply
/// in ascending `priority` (the later enabled last on a tie), each blending the look toward its profile.
class PostProcessVolume final : public Behaviour {
public:
    static void Reflect(TypeBuilder<PostProcessVolume>& type);

    Ref<PostProcessProfile> profile;
    float weight = 1;  ///< Clamped to [0, 1] when applied; a value that is not a finite number applies as 0.
    float priority = 0;

    static const std::vector<PostProcessVolume*>& live();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// On a camera's object: grades the camera's picture by the live volumes. With no volume, or when the blend is the
/// plain look, the picture is copied unchanged.
class PostProcessLayer final : public ImageEffect {
public:
    static void Reflect(TypeBuilder<PostProcessLayer>& type);

    /// The look the volumes blend to now.
    static PostProcessProfile Blend();

    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;

private:
    Ref<Material> _material;
};

}  // namespace Engine
