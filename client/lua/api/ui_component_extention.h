#pragma once

#include "engine/graphics/sprite_renderer.h"
#include "engine/math/color.h"
#include "engine/reflect/type_builder.h"

namespace GameFrameWork {

/// Helpers on sprite renderers. Fades and size tweens of canvas groups, canvas images and rect transforms are not
/// here: the engine has no canvas UI.
// TODO(CanvasGroup): `Fade` of a canvas group, distance-field text or canvas image, and `SizeDelta` of a rect
// transform.
struct UIComponentExtention {
    static void Reflect(Engine::TypeBuilder<UIComponentExtention>& type);

    /// The one colour `SetSpriteRendererAlpha` gives every renderer; only its alpha is ever written.
    static inline Engine::Color spriteRendererColor{1, 1, 1, 1};

    static void SetSize(Engine::SpriteRenderer& renderer, float width, float height) {
        renderer.SetSize({width, height});
    }
    /// The renderer becomes white at `alpha`: its own tint is replaced.
    static void SetSpriteRendererAlpha(Engine::SpriteRenderer& renderer, float alpha) {
        spriteRendererColor.a = alpha;
        renderer.SetColor(spriteRendererColor);
    }
};

}  // namespace GameFrameWork
