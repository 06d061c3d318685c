/*
 * Passes size queries to the camera and size changes to the GPU context, and keeps the full-screen
 * flag and orientation settings as plain stored values.
 */
#include "engine/graphics/screen.h"

#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"

namespace Engine {
namespace {

bool fullScreenAsked = false;

}  // namespace

ScreenOrientation Screen::orientation = ScreenOrientation::Portrait;
bool Screen::autorotateToPortrait = true;
bool Screen::autorotateToPortraitUpsideDown = true;
bool Screen::autorotateToLandscapeLeft = true;
bool Screen::autorotateToLandscapeRight = true;

int Screen::width() { return Camera::screenWidth(); }
int Screen::height() { return Camera::screenHeight(); }

void Screen::SetResolution(int width, int height, bool fullscreen) {
    Gpu::Context::Require().SetResolution(width, height);
    // Stored last, so a throw from the context leaves the previous flag in place.
    fullScreenAsked = fullscreen;
}

bool Screen::fullScreen() { return fullScreenAsked; }

}  // namespace Engine
