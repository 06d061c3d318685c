#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Engine {
class Camera;
}

/// Pans and zooms the city's orthographic main camera (the one tagged "MainCamera"): a finger or the mouse drags it,
/// it glides on after the release, two fingers or the wheel zoom it, and it stays inside a rectangle of its local
/// position that widens as the view zooms in. A press over the user interface starts nothing.
///
/// Each frame, in this order: the two-finger pinch is measured; the zoom is applied (unless `lastview` is -1, or
/// the size equals `lastview`, or `isMoveY` is off); with fewer than two fingers, the drag step or the glide moves
/// the camera; then a press starts a drag and a release (or a second finger) ends it. The glide slows by a fixed
/// amount per frame, not per second, while each step is scaled by the frame time. Units: pointer positions in
/// pixels, moves in world units, the zoom as the orthographic size.
///
/// Without `isMoveY` it is the side-scrolling mode: horizontal drags only, bounds -7 to 7.1, no zoom.
class SceneMove final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SceneMove>& type);

    Engine::Handle<Engine::Transform> leftBottom, rightTop;  ///< Scene markers; not used.
    bool isMoveY = true;
    bool mousePressStatus = false;  ///< A drag is in progress.
    float speed = 3;                ///< A fast glide is divided by this each frame.
    float slowDown = 0.3f;          ///< A slow glide loses this each frame, and stops within it.
    float mouseX = 0, mouseY = 0;   ///< Not used.
    Engine::Vector3 lastPosition{0, 0, 0};
    float minMove = 0.1f;  ///< Pixels a drag step must pass on an axis.
    bool isMoveEnd = true;
    Engine::Vector3 moveVector{0, 0, 0};  ///< The last drag step, and the glide's velocity.
    float minFov = 6, maxFov = 9;
    float sensitivity = 10;                                    ///< Size per wheel notch.
    float lastview = 0;                                        ///< -1 switches zooming off.
    float minX = -6, maxX = 23.2f, minY = -50, maxY = -40.3f;  ///< Local-position bounds at `maxField`.
    /// A drag has moved the camera since the press (or a second finger is down); cleared on release.
    static inline bool isMove = false;
    /// Two or more fingers are down.
    static inline bool isTouchTwo = false;
    float moveSpeed = 1;                 ///< Not used.
    Engine::Vector2 oldPosition{0, 0};   ///< Not used.
    Engine::Vector2 oldPosition1{0, 0};  ///< The two fingers at the last pinch step.
    Engine::Vector2 oldPosition2{0, 0};
    float distance = 5;  ///< The pending pinch step of the size.
    bool flag = false;   ///< A pinch step came since the second finger went down.
    float maxField = 7;  ///< The size at which the bounds are exactly the ones set.
    Engine::Vector3 cameraVelocity{0, 0, 0};
    float smoothTime = 0.02f;  ///< Seconds.

    /// Moves the camera toward its position plus `v` times the frame time, inside the bounds for its current size,
    /// smoothly.
    void moveToVector(const Engine::Vector3& v);
    /// 1 when the new pair is further apart than the old, -1 when closer, 0 when equal.
    static int IsEnlarge(Engine::Vector2 old1, Engine::Vector2 old2, Engine::Vector2 new1, Engine::Vector2 new2);
    /// The camera's local z when it started.
    float cameraZ() const { return _cameraZ; }

private:
    void OnStart() override;
    void OnUpdate() override;

    void PinchStep(float size);
    void ZoomStep(Engine::Camera& camera, float size);
    void DragStep(Engine::Camera& camera);
    void PressStep();

    float _cameraZ = 0;
};

/// Soft bounds that the scripts read for the city camera; the client does not use them.
class CityMoveBounds final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CityMoveBounds>& type);

    float TopBoundary = 10, BottomBoundary = -10, LeftBoundary = -10, RightBoundary = 10;
    bool UseSoftBoundaries = true;
    float Softness = 0.5f;
    float SoftAreaSize = 0.1f;
    Engine::Rect CameraWindowRect{0, 0, 0.3f, 0.3f};
    bool IsRelativeSizeAndPosition = true;
};
