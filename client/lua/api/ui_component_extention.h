#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/sdf_text.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/math/color.h"
#include "engine/reflect/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweener.h"

namespace GameFrameWork {

/// Helpers on sprite renderers, and alpha and size tweens of the canvas UI.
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

    /// Tweens the alpha of a canvas group, of a canvas image or text's colour, or of a distance-field text's colour,
    /// to `alpha`; returns the tween.
    static Engine::Ref<Engine::Tweener> Fade(Engine::CanvasGroup& group, float alpha, float duration);
    static Engine::Ref<Engine::Tweener> Fade(Engine::Graphic& graphic, float alpha, float duration);
    static Engine::Ref<Engine::Tweener> Fade(Engine::SdfSceneText& text, float alpha, float duration);
    /// Tweens the size delta to (width, height) with `ease`.
    static void SizeDelta(Engine::RectTransform& rect, float width, float height, float duration, Engine::Ease ease);
};

}  // namespace GameFrameWork
