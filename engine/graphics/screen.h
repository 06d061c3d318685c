#pragma once

namespace Engine {

template <class T>
class TypeBuilder;

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

/// The screen as the game sees it: the pixel size frames are drawn at, which a game may set below the window's own
/// (the frame is then stretched over the window, and touches are scaled to it), and the orientation the device is
/// asked to show it in. Main thread only.
class Screen {
public:
    static void Reflect(TypeBuilder<Screen>& type);

    /// Pixels of the frame; 1 without a GL context.
    static int width();
    static int height();
    /// Draws at `width` x `height` from the next frame on. The window's own size draws at it again; this build's
    /// window never goes full-screen, and the flag is only kept. Throws for a size below 1x1 or without a context.
    static void SetResolution(int width, int height, bool fullscreen);
    static bool fullScreen();

    /// Kept for the device: the desktop window does not turn.
    static ScreenOrientation orientation;
    static bool autorotateToPortrait;
    static bool autorotateToPortraitUpsideDown;
    static bool autorotateToLandscapeLeft;
    static bool autorotateToLandscapeRight;
};

}  // namespace Engine
