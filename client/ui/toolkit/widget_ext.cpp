/*
 * Writes a panel's clip state into materials that the caller supplies. UpdateClip either applies
 * one texture mask or walks from the panel up through its parents, turning each clipping panel
 * into a viewport rectangle, an edge sharpness and an angle. Applier carries the state of that one
 * call and sets keywords and vectors on the materials.
 */
#include "client/ui/toolkit/widget_ext.h"

#include "client/ui/toolkit/widget_panel.h"
#include "engine/base/console.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/math/mathf.h"

#include <cmath>

namespace Widget::Scripts::Extend {

using namespace Engine;

namespace {

/// Sharpness of an edge without softness.
constexpr float hardSharpness = 1000;
constexpr int maxRegions = 2;
constexpr float degreesToRadians = 0.017453292f;

// Brings an angle into -180 to 180: 350 becomes -10 and -190 becomes 170.
float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

struct Applier {
    const std::vector<Material*>& materials;
    Material* single;
    bool textureMask;
    Texture* clipTexture;
    // Highest region applied so far. Starting at -1 makes region 0 set the keywords.
    int scrollIndex = -1;

    void SetClipping(Material* material, int index, Vector2 centre, Vector2 half, Vector2 sharpness, float angle) {
        // Clipping panels beyond the second are ignored, which also keeps `index` inside the name
        // arrays below.
        if (!material || index >= maxRegions) return;
        // Keywords are switched once per new region, for the whole list. A second region replaces
        // SCROLL_VIEW_1 with SCROLL_VIEW_2.
        if (index > scrollIndex) {
            scrollIndex = index;
            for (Material* each : materials) {
                if (!each) continue;
                if (textureMask) {
                    each->EnableKeyword("TEXTURE_CLIP");
                    each->DisableKeyword("SCROLL_VIEW_1"), each->DisableKeyword("SCROLL_VIEW_2");
                } else {
                    each->DisableKeyword("TEXTURE_CLIP");
                    if (scrollIndex == 0)
                        each->EnableKeyword("SCROLL_VIEW_1"), each->DisableKeyword("SCROLL_VIEW_2");
                    else
                        each->EnableKeyword("SCROLL_VIEW_2"), each->DisableKeyword("SCROLL_VIEW_1");
                }
            }
        }
        // The angle is negated before its sine and cosine are stored, so 90 degrees gives -1 and
        // 0.
        const float radians = -angle * degreesToRadians;
        static constexpr const char* ranges[maxRegions] = {"_ClipRange0", "_ClipRange1"};
        static constexpr const char* args[maxRegions] = {"_ClipArgs0", "_ClipArgs1"};
        material->SetVector(ranges[index], {centre.x, centre.y, half.x, half.y});
        material->SetVector(args[index], {sharpness.x, sharpness.y, std::sin(radians), std::cos(radians)});
        if (textureMask) material->SetTexture("_ClipTex", clipTexture);
    }
    void ForAll(int index, Vector2 centre, Vector2 half, Vector2 sharpness, float angle) {
        if (single) return SetClipping(single, index, centre, half, sharpness, angle);
        for (Material* material : materials) SetClipping(material, index, centre, half, sharpness, angle);
    }
};

void Viewport(WidgetPanel& panel, Camera& camera, Vector2& centre, Vector2& half) {
    const auto corners = panel.worldCorners();
    // Corners 0 and 2 are opposite ones. Viewport x values of 0.2 and 0.8 give a half width of 0.3
    // and a centre of 0.5.
    const Vector3 c0 = camera.WorldToViewportPoint(corners[0]), c2 = camera.WorldToViewportPoint(corners[2]);
    half = {(c2.x - c0.x) * 0.5f, (c2.y - c0.y) * 0.5f};
    centre = {c0.x + half.x, c0.y + half.y};
}

}  // namespace

void WidgetExt::UpdateClip(const std::vector<Material*>& materials, WidgetPanel& panel, Camera& uiCamera,
                           Material* single) {
    // Without a texture, the mask mode falls through to the rectangle path.
    const bool mask = panel.clipping() == WidgetPanel::Clipping::TextureMask && panel.clipTexture;
    Applier applier{materials, single, mask, panel.clipTexture.get()};
    Vector2 centre, half;
    if (mask) {
        Viewport(panel, uiCamera, centre, half);
        const Vector2 sharpness = single ? Vector2{0, 0} : Vector2{hardSharpness, hardSharpness};
        applier.ForAll(0, centre, half, sharpness, 0);
        return;
    }
    const Vector4 base = panel.baseClipRegion();
    const Vector3 firstAngles = panel.transform()->eulerAngles();
    int index = 0;
    for (WidgetPanel* clipping = &panel; clipping; clipping = clipping->parentPanel()) {
        // Skipped panels use up no index, so region 0 is the nearest panel that clips.
        if (!clipping->hasClipping()) continue;
        Viewport(*clipping, uiCamera, centre, half);
        float angle = 0;
        if (clipping != &panel) {
            const Vector3 angles = clipping->transform()->eulerAngles();
            // Wrapping matters near a full turn: 359.9 against 0.1 differs by -0.2, not 359.8.
            const float dx = Wrap180(angles.x - firstAngles.x), dy = Wrap180(angles.y - firstAngles.y);
            if (std::abs(dx) > 0.001f || std::abs(dy) > 0.001f)
                Console::LogWarning("Panel can only be clipped properly if X and Y rotation is left at 0");
            angle = Wrap180(angles.z - firstAngles.z);
        }
        const Vector2 soft = clipping->clipSoftness;
        // A size of 400 with softness 20 gives sharpness 20. Zero softness takes the hard edge
        // value instead of dividing by zero.
        const Vector2 sharpness{soft.x > 0 ? base.z / soft.x : hardSharpness,
                                soft.y > 0 ? base.w / soft.y : hardSharpness};
        applier.ForAll(index++, centre, half, sharpness, angle);
    }
}

}  // namespace Widget::Scripts::Extend
