/*
 * Moves one object after a target in x and y, and keeps another turned along the main camera's
 * view on a timer.
 */
#include "client/scene/input/camera_followers.h"

#include "engine/graphics/camera.h"
#include "engine/scene/time.h"

using Engine::Vector3;

void BasicCameraFollow::OnStart() { startingPosition = transform()->position(); }

void BasicCameraFollow::OnUpdate() {
    Engine::Transform* target = followTarget.get();
    if (!target) return;
    Engine::Transform& own = *transform();
    const Vector3 position = own.position();
    targetPos = Vector3(target->position().x, target->position().y, position.z);
    // The velocity is a local made anew from the gap, so whatever SmoothDamp writes back to it is
    // dropped after the step.
    Vector3 velocity = (targetPos - position) * moveSpeed;
    const float dt = Engine::Time::deltaTime();
    own.SetPosition(Vector3::SmoothDamp(position, targetPos, velocity, 1, dt, dt));
}

void FaceToCamera::OnCreate() { Face(); }
void FaceToCamera::OnEnable() { Face(); }

void FaceToCamera::OnUpdate() {
    waitTime += Engine::Time::deltaTime();
    if (waitTime < INTERVAL_TIME) return;
    // The overshoot is dropped: a turn at 2.03 s starts again from 0, not from 0.03.
    waitTime = 0;
    Face();
}

void FaceToCamera::Face() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const Vector3 centre(static_cast<float>(camera->pixelWidth() / 2), static_cast<float>(camera->pixelHeight() / 2),
                         0);
    const Vector3 direction = camera->ScreenPointToRay(centre).direction;
    Engine::Transform& own = *transform();
    // LookAt takes a point, so the direction is added to the object's own position.
    own.LookAt(own.position() + (isReverse ? direction * -1.0f : direction));
}
