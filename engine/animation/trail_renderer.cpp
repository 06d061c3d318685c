/*
 * Records where an object has been and draws the path as a ribbon turned towards the camera. While
 * enabled, a trail sits in a shared list that StepAll walks; each step ages the points, drops the
 * expired ones and may add a new one. Points are stored oldest first, and Draw reads them
 * backwards, starting from the object's current position, and rebuilds the mesh on every call.
 */
#include "engine/animation/trail_renderer.h"

#include "engine/animation/live_list.h"
#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/shader.h"
#include "engine/math/mathf.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

constexpr std::size_t maxPoints = 10000;  // A trail that records faster than it forgets stops growing here.

LiveList<TrailRenderer>& Trails() {
    static LiveList<TrailRenderer> list;
    return list;
}

}  // namespace

TrailRenderer::TrailRenderer() {
    // One material serves all trails as their default and is made when the first trail is
    // constructed.
    static Ref<Material> fallback;
    if (!fallback) fallback = MakeRef<Material>(Shader::Find("Hidden/Internal-Colored"));
    SetSharedMaterial(fallback.get());
}

// Copies the keys and mode into the trail's own gradient, so later changes to the argument's keys
// do not reach the trail.
void TrailRenderer::SetColorGradient(const Gradient* gradient) {
    if (!gradient) throw Error("a trail needs a gradient");
    _gradient->SetKeys(gradient->colorKeys(), gradient->alphaKeys());
    _gradient->mode = gradient->mode;
}

void TrailRenderer::SetEnds(const Color& start, const Color& end) {
    const GradientColorKey colors[] = {{start, 0}, {end, 1}};
    const GradientAlphaKey alphas[] = {{start.a, 0}, {end.a, 1}};
    _gradient->SetKeys(colors, alphas);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(_points.size()))
        throw Error("the trail has no point {}; it has {}", index, _points.size());
    return _points[std::size_t(index)].position;
}

void TrailRenderer::OnCreate() {
    // A copy of a template starts out sharing the template's gradient: it gets its own.
    _gradient = MakeRef<Gradient>(*_gradient);
}

// Disabling takes the trail out of the list without clearing its points, so they stop ageing and
// are still there when it is enabled again.
void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Trails().Add(this);
}

void TrailRenderer::OnDisable() {
    Trails().Remove(this);
    Renderer::OnDisable();
}

void TrailRenderer::Step(float deltaTime) {
    for (Point& point : _points) point.age += deltaTime;
    // With a time of 0 every recorded point goes on the next step.
    std::erase_if(_points, [this](const Point& point) { return point.age >= time; });
    if (!emitting || !transform()) return;
    const Vector3 here = transform()->position();
    // Runs after the ageing, so a new point starts at age 0. The distance is measured from the
    // last recorded point, so slow movement adds up until it reaches the minimum.
    if (_points.empty() || Vector3::Distance(_points.back().position, here) >= minVertexDistance) {
        if (_points.size() >= maxPoints) _points.erase(_points.begin());
        _points.push_back({here, 0});
    }
}

void TrailRenderer::StepAll(float deltaTime) {
    Trails().Each([deltaTime](TrailRenderer& trail) { trail.Step(deltaTime); });
}

Bounds TrailRenderer::bounds() const {
    Bounds box(transform()->position(), Vector3());
    for (const Point& point : _points) box.Encapsulate(point.position);
    // The ribbon reaches half its width to either side of the path, and the wider end is taken for
    // the whole box.
    box.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return box;
}

bool TrailRenderer::Prepare(int, Prepared&) const { return false; }

void TrailRenderer::Draw(int, Material& material, const Camera& camera) {
    // Newest first: the head sits on the object.
    std::vector<Vector3> points;
    std::vector<float> ages;
    // The last recorded point can lag behind by up to the minimum distance; this extra point
    // closes the gap. Without emission the ribbon ends at the newest recorded point.
    if (emitting && transform()) {
        points.push_back(transform()->position());
        ages.push_back(0);
    }
    for (auto point = _points.rbegin(); point != _points.rend(); ++point) {
        // Coinciding points would give no direction to build the ribbon's side from.
        if (!points.empty() && Vector3::Distance(points.back(), point->position) < 1e-6f) continue;
        points.push_back(point->position);
        ages.push_back(point->age);
    }
    if (points.size() < 2) return;
    if (!_mesh) {
        _mesh = MakeRef<Mesh>();
        _mesh->name = "trail";
        _mesh->MarkDynamic();
    }
    const Vector3 eye = camera.transform()->position();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Share of the lifetime that has passed: age 1 with a time of 5 gives 0.2. It drives
        // width, colour and the u coordinate alike.
        const float t = time > 0 ? std::clamp(ages[i] / time, 0.0f, 1.0f) : 0;
        // The direction runs from the previous point to the next, which smooths corners; at the
        // two ends the point itself stands in for the missing neighbour.
        const Vector3 along = (points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]).normalized();
        const Vector3 toEye = camera.orthographic ? -camera.transform()->forward() : (eye - points[i]).normalized();
        const float width = Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
        const Vector3 side = Vector3::Cross(along, toEye).normalized() * (width / 2);
        vertices.push_back(points[i] - side);
        vertices.push_back(points[i] + side);
        const Color color = _gradient->Evaluate(t);
        colors.insert(colors.end(), {color, color});
        uvs.insert(uvs.end(), {{t, 0}, {t, 1}});
        if (i > 0) {
            // Each point adds two vertices, so b is the first one of the previous point. For i =
            // 1, b is 0 and the quad is 0, 1, 3 and 0, 3, 2.
            const int b = int(i) * 2 - 2;
            triangles.insert(triangles.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    _mesh->Clear();
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetColors(std::move(colors));
    _mesh->SetUVs(0, std::move(uvs));
    _mesh->SetTriangles(triangles);
    Graphics::DrawMesh(*_mesh, Matrix4x4::identity, material, 0, values(), -1, lightmapScaleOffset);
}

}  // namespace Engine
