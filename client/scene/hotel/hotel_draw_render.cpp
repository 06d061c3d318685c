/*
 * Draws a line along the path a character will walk. Search sets the target, OnLateUpdate waits
 * for a seeker path that ends there and copies it, and Draw flattens and submits the points.
 */
#include "client/scene/hotel/hotel_draw_render.h"

#include "engine/graphics/line_renderer.h"
#include "engine/navigation/path_agent.h"
#include "engine/navigation/seeker.h"

namespace GameFrameWork {

void HotelDrawRender::Search(float x, float y, float z) {
    IsNeedDraw = true;
    // From here on the previous path usually fails ReachesTarget, and the old line stays until a
    // matching path arrives.
    TargetPos = {x, y, z};
    if (aiPath) aiPath->SetEnabled(true);
    if (seeker) seeker->SetEnabled(true);
    if (aiPath) aiPath->SetDestination(TargetPos);
}

bool HotelDrawRender::ReachesTarget() const {
    if (!seeker || !seeker->hasCompletedPath()) return false;
    const std::vector<Engine::Vector3>& path = seeker->lastCompletedVectorPath();
    // The distance includes height: a path ending at (5, 0, 3) reaches (5.1, 0, 3) but not (5,
    // 0.3, 3), which is 0.3 away.
    return !path.empty() && Engine::Vector3::Distance(path.back(), TargetPos) <= reachDistance;
}

void HotelDrawRender::OnLateUpdate() {
    if (!IsNeedDraw || !ReachesTarget()) return;
    // The seeker needs no check here, as ReachesTarget is false without one.
    RenderPaths = seeker->lastCompletedVectorPath();
    Draw();
}

void HotelDrawRender::Draw() {
    if (!lineRenderer) return;
    std::vector<Engine::Vector3> points;
    const bool extra = ReachesTarget();
    points.reserve(RenderPaths.size() + (extra ? AddOtherPoints.size() : 0));
    for (const Engine::Vector3& p : RenderPaths) points.push_back({p.x, DefaultY, p.z});
    if (extra)
        for (const Engine::Vector3& p : AddOtherPoints) points.push_back({p.x, DefaultY, p.z});
    lineRenderer->SetPositions(std::move(points));
}

void HotelDrawRender::Reset() {
    // Cleared before Draw, which asks ReachesTarget whether to append the extra points.
    if (seeker) seeker->ClearPaths();
    RenderPaths.clear();
    Draw();
}

void HotelDrawRender::OnDisable() {
    IsNeedDraw = false;
    Reset();
}

}  // namespace GameFrameWork
