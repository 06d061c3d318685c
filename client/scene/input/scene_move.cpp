/*
 * Pans and zooms the main orthographic camera from touches, the mouse and its wheel. PinchStep
 * gathers a size change in distance, ZoomStep spends it and sets it back to zero, DragStep pans or
 * glides unless two fingers are down, and PressStep runs last and leaves the press state for the
 * next frame's drag. Position changes from zooming, dragging and gliding go through moveToVector,
 * which applies the limits and the smoothing.
 */
#include "client/scene/input/scene_move.h"

#include <cmath>

#include "client/assets/storage/md5_util.h"
#include "client/ui/toolkit/widget_camera.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/scene/time.h"

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float pinchStep = 0.1f;          // Size per frame of a pinch.
constexpr float wheelAxisPerNotch = 0.1f;  // The wheel as a scroll axis.
constexpr double moveThreshold = 0.1;      // World units of a drag step that count as a move.
constexpr float glideFast = 10;            // A glide at least this fast shrinks by a factor.
constexpr float sideMinX = -7, sideMaxX = 7.1f;

// The phone builds slow the drag down.
constexpr bool slowDrag =
    PredefineUtil::IS_RELEASE && (PredefineUtil::RELEASE_ID == 1 || PredefineUtil::RELEASE_ID == 2);
constexpr float slowDragDivisor = 5;

// The count is tested first, so a finger that is not there is never asked for its phase.
bool TouchPhaseIs(int index, TouchPhase phase) {
    return Input::touchCount() > index && Input::GetTouch(index).phase == phase;
}

float Glide(float value, float slowDown, float speed) {
    // Values within one slowDown of zero stop here, so the subtraction below cannot cross zero and
    // swing back. With slowDown 0.5 and speed 2, a glide of 20 goes to 10, 5, 4.5 and so on by
    // halves down to 0.5, then 0.
    if (value >= -slowDown && value <= slowDown) return 0;
    if (value > -glideFast && value < glideFast) return value > 0 ? value - slowDown : value + slowDown;
    return value / speed;
}

}  // namespace

void SceneMove::OnStart() {
    if (const Engine::Camera* camera = Engine::Camera::main()) _cameraZ = camera->transform()->localPosition().z;
    if (!isMoveY) {
        minX = sideMinX;
        maxX = sideMaxX;
    }
}

void SceneMove::OnUpdate() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const float size = camera->orthographicSize;
    PinchStep(size);
    ZoomStep(*camera, size);
    if (!isTouchTwo) DragStep(*camera);
    PressStep();
}

void SceneMove::PinchStep(float size) {
    if (Input::touchCount() < 2) {
        distance = 0;
        flag = false;
        isTouchTwo = false;
        return;
    }
    isMove = true;
    isTouchTwo = true;
    const Vector2 first = Input::GetTouch(0).position, second = Input::GetTouch(1).position;
    if (TouchPhaseIs(0, TouchPhase::Moved) || TouchPhaseIs(1, TouchPhase::Moved)) {
        // Fingers closing in give -1 and a larger size, which shows more of the map. The step is
        // the same however fast they move, and a step past a limit is cut off in ZoomStep.
        const int change = IsEnlarge(oldPosition1, oldPosition2, first, second);
        if (change < 0 && size < maxFov) {
            distance += pinchStep;
            flag = true;
        } else if (change > 0 && size >= minFov) {
            distance -= pinchStep;
            flag = true;
        }
    }
    oldPosition1 = first;
    oldPosition2 = second;
}

void SceneMove::ZoomStep(Engine::Camera& camera, float size) {
    // A lastview of -1 or equal to the present size switches zooming off for the frame, as does a
    // map without vertical movement.
    if (lastview == -1 || size == lastview || !isMoveY) return;
    if (!isTouchTwo) {
        size += Input::mouseScrollDelta().y * wheelAxisPerNotch * sensitivity;
    } else if (flag) {
        size += distance;
    }
    size = Engine::Mathf::Max(Engine::Mathf::Min(size, maxFov), minFov);
    camera.orthographicSize = size;
    distance = 0;
    // The limits depend on the size and narrow when zooming out, so a move by zero draws the
    // camera back toward them.
    moveToVector(Vector3::zero);
}

void SceneMove::DragStep(Engine::Camera& camera) {
    const Vector3 pointer = Input::mousePosition();
    if (!isMoveEnd && mousePressStatus) {
        // Last minus current makes the camera go against the pointer, so the map appears to go
        // with the finger.
        const float dx = lastPosition.x - pointer.x;
        const float dy = isMoveY ? lastPosition.y - pointer.y : 0;
        moveVector = Vector3::zero;
        if (dx > minMove || dx < -minMove || dy > minMove || dy < -minMove) {
            moveVector = camera.transform()->TransformDirection(Vector3(dx, dy, 0));
            moveVector.z = 0;
        }
        // The slower vector is used for this step alone; the threshold below and the glide after
        // release work on the undivided one.
        moveToVector(slowDrag ? moveVector / slowDragDivisor : moveVector);
        const double x = moveVector.x, y = moveVector.y;
        if (x > moveThreshold || x < -moveThreshold || y > moveThreshold || y < -moveThreshold) isMove = true;
    } else if (!isMoveEnd) {
        moveVector.x = Glide(moveVector.x, slowDown, speed);
        moveVector.y = Glide(moveVector.y, slowDown, speed);
        moveVector.z = 0;
        if (moveVector.x == 0 && moveVector.y == 0) isMoveEnd = true;
        moveToVector(moveVector);
    }
    // Kept up to date without a press as well, so a new drag starts from the pointer's latest
    // place and does not jump.
    lastPosition = pointer;
}

void SceneMove::PressStep() {
    if (Input::GetMouseButtonDown(0) || TouchPhaseIs(0, TouchPhase::Began)) {
        if (WidgetCamera::isOverUI()) {
            // A press on the UI starts no drag, but it leaves isMoveEnd alone, so a glide under
            // way runs on.
            mousePressStatus = false;
        } else {
            isMoveEnd = false;
            mousePressStatus = true;
        }
    }
    // A cancelled touch does not end the drag; a lifted one, the button's release or a second finger does.
    if (Input::GetMouseButtonUp(0) || TouchPhaseIs(0, TouchPhase::Ended) || isTouchTwo) {
        mousePressStatus = false;
        isMove = false;
    }
}

void SceneMove::moveToVector(const Vector3& v) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    Engine::Transform& view = *camera->transform();
    float lowX = minX, highX = maxX, lowY = minY, highY = maxY;
    if (isMoveY) {
        // Zoomed in, the view shows less, so it may go further.
        const float d = maxField - camera->orthographicSize;
        // With maxField 10 and a size of 5, d is 5: the left limit moves out by 2, the right by
        // about 3.33, and the lower and upper by 5.
        lowX = minX - d / 2.5f;
        highX = maxX + d / 1.5f;
        lowY = minY - d;
        highY = maxY + d;
    }
    const Vector3 local = view.InverseTransformDirection(v);
    const Vector3 current = view.localPosition();
    const float dt = Engine::Time::deltaTime();
    Vector3 target(Engine::Mathf::Clamp(current.x + local.x * dt, lowX, highX), current.y + local.y * dt, current.z);
    if (isMoveY) target.y = Engine::Mathf::Clamp(target.y, lowY, highY);
    // The limits bind the target, not the current position, so a camera outside them eases back
    // in. cameraVelocity is a member because SmoothDamp needs its last value to carry on smoothly.
    view.SetLocalPosition(
        Vector3::SmoothDamp(current, target, cameraVelocity, smoothTime, Engine::Mathf::Infinity, dt));
}

// Compares finger gaps: growing from 100 to 120 gives 1, shrinking gives -1, and an equal gap, as
// when both slide in parallel, gives 0.
int SceneMove::IsEnlarge(Vector2 old1, Vector2 old2, Vector2 new1, Vector2 new2) {
    const float before = Vector2::Distance(old1, old2), now = Vector2::Distance(new1, new2);
    if (now > before) return 1;
    if (now < before) return -1;
    return 0;
}
