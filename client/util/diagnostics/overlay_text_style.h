#pragma once

#include <string_view>

#include "engine/graphics/text_mesh.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

/// The text style of a developer overlay, and its label in screen rectangles measured from the top left, as
/// overlays are laid out.
struct OverlayTextStyle {
    int fontSize = 16;
    Engine::Color textColor{1, 1, 1, 1};
    Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft;

    /// Draws `text` in `topLeftRect` (pixels, origin at the screen's top left); call from `OnGui`.
    void Label(const Engine::Rect& topLeftRect, std::string_view text) const;
};
