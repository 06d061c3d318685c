#pragma once

#include "engine/base/object.h"
#include "engine/canvas/graphic.h"
#include "engine/math/vector2.h"
#include "engine/scene/component.h"

#include <vector>

namespace Engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// The root of a canvas UI: draws the graphics below it (depth first, children in order, later on top) and is where
/// pointer events look for their targets.
///
/// - Screen overlay: over everything, in screen pixels divided by `scaleFactor`; the canvas's rectangle is the
///   screen's and its object is placed for it each frame.
/// - Screen camera: the same rectangle, placed `planeDistance` in front of `worldCamera` and scaled to fill its view
///   (an overlay when there is no camera); drawn right after that camera, so under the cameras of greater depth.
/// - World: wherever its object is; drawn right after each camera that sees its layer; `worldCamera` turns events'
///   screen points into rays (the main camera when none).
///
/// Canvases that a camera shows draw after it by `sortingOrder`, then age; overlays after all cameras, in the same
/// order. Every enabled canvas is laid out once a frame, drawn or not, for the hit tests.
class Canvas final : public Behaviour {
public:
    static void Reflect(TypeBuilder<Canvas>& type);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    float scaleFactor = 1;

    /// The camera that sees it for events and drawing, or null for screen pixels.
    Camera* eventCamera() const;
    /// The enabled canvases, in drawing order.
    static std::vector<Canvas*> allCanvases();

    /// Lays the rectangles out and fills the draw list; `Draw` and hit tests use what it found.
    void Rebuild();
    /// The graphics drawn last `Rebuild`, bottom first; held, so that one destroyed since reads as destroyed.
    const std::vector<Ref<Graphic>>& graphics() const { return _graphics; }
    /// Draws its graphics into the current target with the view of `eventCamera()`.
    void Draw();

    /// Draws the camera and world canvases that `camera` shows, with its view; run after each camera.
    static void DrawFor(Camera& camera);
    /// Rebuilds the canvases no camera drew this frame and draws the overlays; the frame loop's camera phase runs
    /// it after the cameras.
    static void DrawAll();
    /// Plugs `DrawFor` and `DrawAll` into the frame loop once.
    static void InstallPhase();

    /// Screen pixels per canvas unit where the canvas fills the screen.
    Vector2 screenSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceRoot();

    /// Rebuilds unless done since the last `DrawAll`.
    void RebuildOnce();

    std::vector<Ref<Graphic>> _graphics;
    long _order = 0;
    long _builtInFrame = -1;  // The count of `DrawAll` calls when it was last rebuilt.
};

/// Fades and blocks a subtree: the product of the `alpha` of every group above a graphic scales its alpha; a group
/// that is not `interactable` makes its controls refuse input; one that does not `blocksRaycasts` lets pointer events
/// pass through its graphics.
class CanvasGroup final : public Behaviour {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& type);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// When set, the groups above do not count.
    bool ignoreParentGroups = false;

    /// What the groups at and above `object` allow: their alpha, and whether input and hits pass.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Of(const SceneObject& object);
};

}  // namespace Engine
