/*
 * Draws overlay text by converting a rectangle measured from the screen's top left into one
 * measured from the bottom left.
 */
#include "client/util/diagnostics/overlay_text_style.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/text/glyph_atlas.h"

void OverlayTextStyle::Label(const Engine::Rect& topLeftRect, std::string_view text) const {
    const float screenHeight = float(Engine::Camera::screenHeight());
    // On a screen 1080 pixels high, y 10 and height 100 give 1080 - 10 - 100 = 970.
    const Engine::Rect bottomLeft(topLeftRect.x, screenHeight - topLeftRect.y - topLeftRect.height, topLeftRect.width,
                                  topLeftRect.height);
    const int size = std::clamp(fontSize, 1, Engine::GlyphAtlas::maxPixelSize);
    Engine::GUI::Label(bottomLeft, text, nullptr, size, textColor, Engine::FontStyle::Normal, alignment);
}
