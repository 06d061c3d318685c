/*
 * Builds the meshes and materials of the 2D lights and records their draws into a command buffer.
 * A point or area light does its work lazily: the first draw finds the shader and makes the
 * material, and the dirty flag decides whether values and mesh are built again. Later draws reuse
 * both and only take a new matrix from the transform. The global light has no mesh; it supplies a
 * direction and editor lines.
 */
#include "client/render/light2d/light2d_lights.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/render/light2d/light2d_shaders.h"
#include "client/render/lighting/extend_asset_behaviour.h"
#include "engine/graphics/command_buffer.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Pi divided by 180.
constexpr float degToRad = 0.017453292f;
constexpr float ringStep = 0.1f;  // Local units between the rings of an area light.

/// The registry's shader when a registry is in service (and only that), else the engine's.
Engine::Shader* LookUp(std::string_view name) {
    // The sources are added before either lookup, so a light drawn early does not depend on
    // someone else having added them.
    Light2DShaders::AddSources();
    if (ExtendAssetBehaviour* registry = ExtendAssetBehaviour::instance()) return registry->GetShader(name);
    return Engine::Shader::Find(name);
}

/// The hit of segment p1-p2 on segment p3-p4, ends included; none when they are parallel.
std::optional<Vector3> Intersect(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4) {
    // Works in x and y only. With r and s as the two segment vectors, it solves p1 + t·r = p3 +
    // u·s by cross products; t and u both lie in 0..1 when the segments meet.
    const Vector2 r(p2.x - p1.x, p2.y - p1.y), s(p4.x - p3.x, p4.y - p3.y), q(p3.x - p1.x, p3.y - p1.y);
    const float d = r.x * s.y - r.y * s.x;
    if (Engine::Mathf::Approximately(d, 0)) return std::nullopt;
    const float u = (r.y * q.x - r.x * q.y) / d;
    if (u < 0 || u > 1) return std::nullopt;
    const float t = (q.x * s.y - q.y * s.x) / d;
    if (t < 0 || t > 1) return std::nullopt;
    return Vector3(p1.x + t * r.x, p1.y + t * r.y, 0);
}

// Position and rotation are the world ones but the scale is the object's own, so a parent's scale
// does not enter the size of the light.
Engine::Matrix4x4 DrawMatrix(Engine::Transform& transform) {
    return Engine::Matrix4x4::TRS(transform.position(), transform.rotation(), transform.localScale());
}

// Alpha is scaled along with the colour, and nothing is clamped, so an intensity above 1 can give
// channels above 1.
Engine::Color Scaled(const Engine::Color& color, float intensity) {
    return Engine::Color(color.r * intensity, color.g * intensity, color.b * intensity, color.a * intensity);
}

// Turns the edge a quarter clockwise: (1, 0) gives (0, -1), which points outwards on a
// counter-clockwise outline. An edge of almost no length gives zero instead of a division by
// nearly zero.
Vector3 EdgeNormal(Vector3 edge) {
    const float length = std::sqrt(edge.x * edge.x + edge.y * edge.y);
    return length <= 1e-5f ? Vector3() : Vector3(edge.y / length, -edge.x / length, 0);
}

}  // namespace

// An unrotated, unscaled object gives (0, 0, -2) with the default target. The target passes
// through the transform, so the object's scale changes the length of the result.
Vector3 Light2D_Global::GetDir() const {
    Engine::Transform& own = *transform();
    return own.position() - own.TransformPoint(LOCAL_TARGET);
}

void Light2D_Global::OnDrawGizmosSelected() {
    const Engine::Transform& own = *transform();
    Engine::Gizmos::color = Engine::Color(1, 0, 0, 1);
    Engine::Gizmos::DrawWireSphere(own.position(), WIDTH);
    const Vector3 starts[] = {{0, 0, 0}, {WIDTH, 0, 0}, {-WIDTH, 0, 0}, {0, WIDTH, 0}, {0, -WIDTH, 0}};
    for (const Vector3& start : starts)
        Engine::Gizmos::DrawLine(own.TransformPoint(start), own.TransformPoint(start + LOCAL_TARGET));
}

void Light2D_Area::OnDrawGizmosSelected() {
    if (!_mesh) return;
    // The gizmo matrix is shared by everything that draws gizmos, so it is put back afterwards.
    const Engine::Matrix4x4 saved = Engine::Gizmos::matrix;
    Engine::Gizmos::matrix = transform()->localToWorldMatrix();
    Engine::Gizmos::color = Engine::Color(1, 1, 1, 1);
    Engine::Gizmos::DrawWireMesh(*_mesh);
    Engine::Gizmos::matrix = saved;
}

void Light2D_Point::RenderToCommandBuffer(Engine::CommandBuffer& buffer) {
    // A failed lookup leaves the shader null, so the light draws nothing and tries again on the
    // next call.
    if (!_shader) _shader = LookUp(Light2DShaders::point);
    if (!_shader) return;
    if (!_lightMat) _lightMat = Engine::MakeRef<Engine::Material>(_shader.get());
    // The material exists by this point, so the values always have somewhere to go. The flag
    // starts as true, which makes the first draw build the mesh.
    if (dirty) {
        dirty = false;
        _lightMat->SetColor("_LightColor", Scaled(Color, Intensity));
        _lightMat->SetFloat("_InnerRadius", InnerRadius);
        _lightMat->SetFloat("_OuterRadius", OuterRadius);
        _lightMat->SetFloat("_InnerAngle", InnerAngle);
        _lightMat->SetFloat("_OuterAngle", OuterAngle);
        _lightMat->SetFloat("_LightFalloff", FalloffStrength);
        _lightMat->SetFloat("_IsFull", IsFull() ? 1.0f : 0.0f);
        CreateLightMesh();
    }
    // The matrix is read at each draw, so a point light can move or turn without being marked
    // dirty.
    buffer.DrawMesh(_mesh.get(), DrawMatrix(*transform()), _lightMat.get(), 0);
}

void Light2D_Point::CreateLightMesh() {
    if (!_mesh) _mesh = Engine::MakeRef<Engine::Mesh>();
    _mesh->Clear();
    const float R = OuterRadius;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    if (IsFull()) {
        // A full circle needs only a square of side 2R around the origin, with texture coordinates
        // running from 0 to 1 across it.
        vertices = {{-R, -R, 0}, {R, -R, 0}, {-R, R, 0}, {R, R, 0}};
        uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        triangles = {0, 2, 1, 1, 2, 3};
    } else {
        // The left boundary ray, cut by the square's top, then left, then bottom edge.
        const float a = OuterAngle * -0.5f * degToRad;
        // The ray is 2R long because the corners of the square lie about 1.41R from the centre, so
        // it reaches an edge at any angle.
        const Vector3 centre, far(2 * R * std::sin(a), 2 * R * std::cos(a), 0);
        const Vector3 topLeft(-R, R, 0), topRight(R, R, 0), bottomLeft(-R, -R, 0), bottomRight(R, -R, 0);
        vertices.push_back(centre);
        // The cone is symmetric about local +y, so the right boundary is the left one with x
        // negated and needs no intersection of its own.
        auto mirror = [](Vector3 p) { return Vector3(-p.x, p.y, 0); };
        // With R = 5 and an opening of 60 degrees, the ray hits the top edge near (-2.89, 5),
        // giving one triangle. At 180 degrees it hits the left edge near (-5, 0) and both top
        // corners join in, giving three. At 300 degrees it hits the bottom edge, all four corners
        // join in, and there are five. Points are listed from the left boundary over the top to
        // the right one, as the fan below needs.
        if (auto hit = Intersect(centre, far, topLeft, topRight)) {
            vertices.insert(vertices.end(), {*hit, mirror(*hit)});
        } else if (auto hit = Intersect(centre, far, topLeft, bottomLeft)) {
            vertices.insert(vertices.end(), {*hit, topLeft, topRight, mirror(*hit)});
        } else if (auto hit = Intersect(centre, far, bottomLeft, bottomRight)) {
            vertices.insert(vertices.end(), {*hit, bottomLeft, topLeft, topRight, bottomRight, mirror(*hit)});
        }
        // A fan around the centre, vertex 0. If only the centre is present, the loop adds nothing.
        for (int i = 1; i + 1 < int(vertices.size()); ++i) triangles.insert(triangles.end(), {0, i, i + 1});
        uvs.assign(vertices.size(), Vector2());
    }
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetUVs(0, std::move(uvs));
    _mesh->SetTriangles(triangles);
    // Normals and bounds are worked out from the vertices and triangles, so both must be set
    // before.
    _mesh->RecalculateNormals();
    _mesh->RecalculateBounds();
}

// An inner radius of 8 with an outer radius of 5 becomes 5, and a negative intensity becomes 0.
// The falloff strength is kept above zero, with 0.001 in place of zero or less.
void Light2D_Point::OnValidate() {
    InnerRadius = std::min(InnerRadius, OuterRadius);
    InnerAngle = std::max(0.0f, std::min(InnerAngle, OuterAngle));
    OuterAngle = std::min(std::max(OuterAngle, InnerAngle), 360.0f);
    if (Intensity < 0) Intensity = 0;
    if (FalloffStrength <= 0) FalloffStrength = 0.001f;
}

void Light2D_Point::OnDestroy() {
    _mesh = nullptr;
    _lightMat = nullptr;
}

void Light2D_Area::FillBorderList() {
    // Cleared first so that repeated fills do not list a collider twice. The list holds handles,
    // which the mesh build checks one by one before use.
    _borderList.clear();
    for (auto* collider : object()->GetComponents<Engine::PolygonCollider2D>()) _borderList.emplace_back(collider);
}

void Light2D_Area::RenderToCommandBuffer(Engine::CommandBuffer& buffer) {
    if (!_shader) _shader = LookUp(Light2DShaders::area);
    if (!_shader) return;
    if (!_lightMat) _lightMat = Engine::MakeRef<Engine::Material>(_shader.get());
    if (dirty) {
        dirty = false;
        _lightMat->SetColor("_LightColor", Scaled(Color, Intensity));
        _lightMat->SetFloat("_LightFalloff", Falloff);
        const Vector3 at = transform()->position();
        _lightMat->SetVector("_LightPos", Engine::Vector4(at.x, at.y, at.z, 0));
        FillBorderList();
        if (_borderList.empty()) return;
        CreateLightMesh();
    }
    // There is no mesh until a rebuild has found at least one collider.
    if (!_mesh) return;
    buffer.DrawMesh(_mesh.get(), DrawMatrix(*transform()), _lightMat.get(), 0);
}

// Each collider is built as a block of its own with indices counted from 0, then appended to the
// shared arrays. The vertices of a block are the outline followed by its rings, n points each, so
// point x of loop j is at n·j + x.
void Light2D_Area::CreateLightMesh() {
    if (!_mesh) _mesh = Engine::MakeRef<Engine::Mesh>();
    _mesh->Clear();
    std::vector<Vector3> positions;
    std::vector<int> triangles;
    std::vector<Engine::Color> colors;
    for (const auto& handle : _borderList) {
        const Engine::PolygonCollider2D* collider = handle.get();
        if (!collider || collider->pathCount() == 0) continue;
        const std::vector<Vector2>& path = collider->GetPath(0);
        const int n = int(path.size());
        if (n == 0) continue;  // Nothing to grow, and the ring arithmetic would divide by it.
        std::vector<Vector3> P(static_cast<size_t>(n)), N(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) P[size_t(i)] = Vector3(path[size_t(i)].x, path[size_t(i)].y, 0);
        for (int i = 0; i < n; ++i) {
            // Adding n before the remainder keeps the previous index from going negative at i = 0.
            const Vector3 prev = P[size_t((i + n - 1) % n)], next = P[size_t((i + 1) % n)], at = P[size_t(i)];
            const Vector3 sum = EdgeNormal(at - prev) + EdgeNormal(next - at);
            const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y);
            // The normalised sum of the two edge normals points along the corner's bisector:
            // corner (0, 0) of a counter-clockwise unit square gets about (-0.71, -0.71). Where
            // the edges fold back on each other the sum is zero, and the rings stay on that point.
            N[size_t(i)] = length <= 1e-5f ? Vector3() : Vector3(sum.x / length, sum.y / length, 0);
        }
        std::vector<Vector3> vertices = P;
        auto addRing = [&](float distance) {
            for (int i = 0; i < n; ++i) vertices.push_back(P[size_t(i)] + N[size_t(i)] * distance);
        };
        if (Falloff > 0) {
            // A falloff of 0.25 gives k = 2, so rings at 0.1 and 0.2, and the remainder of 0.05
            // adds a last ring at 0.25. If the division rounds to just below a whole number, the
            // remainder test still adds the ring that was missed.
            const int k = int(std::floor(Falloff / ringStep));
            for (int j = 1; j <= k; ++j) addRing(float(j) * ringStep);
            if (std::fabs(Falloff - float(k) * ringStep) >= 0.0001f) addRing(Falloff);
        }
        // Each ring adds exactly n points, so this divides evenly; c counts the loops, outline
        // included. Four points and a falloff of 0.25 give m = 16 and c = 4.
        const int m = int(vertices.size()), c = m / n;
        std::vector<int> own;
        // The outline itself is filled by a fan from vertex 0; one or two points give no triangle.
        for (int i = 2; i < n; ++i) own.insert(own.end(), {0, i, i - 1});
        if (m > n) {
            // Joins each loop to the one inside it with two triangles per edge. For n = 4, the
            // first edge of ring 1 gives 4, 0, 5 and 5, 0, 1.
            for (int j = 1; j <= std::max(c - 1, 1); ++j) {
                const int base = n * (j - 1);
                for (int x = 0; x < n; ++x) {
                    const int d = n * j + x, f = base + x;
                    // The last edge has to return to the first point of both loops; x = 3 gives 7,
                    // 3, 0 and 0, 4, 7.
                    if (x < n - 1)
                        own.insert(own.end(), {d, f, d + 1, d + 1, f, f + 1});
                    else
                        own.insert(own.end(), {d, f, base, base, n * j, d});
                }
            }
        }
        std::vector<Engine::Color> ownColors(size_t(n), Engine::Color(1, 1, 1, 1));
        for (int j = 1; j <= c - 1; ++j) {
            const float s = Falloff_Strength * float(j);
            // The outermost ring is forced to black whatever the strength. With the default
            // strength of 3 and falloff of 0.5, the five rings start at a grey of 1 / 1.9, about
            // 0.53, then 1 / 4.6, about 0.22, and end at 0.
            float t = j == c - 1 ? 1.0f : 1.0f - 1.0f / (1.0f + 0.1f * s * s);
            t = std::clamp(t, 0.0f, 1.0f);
            ownColors.insert(ownColors.end(), size_t(n), Engine::Color(1 - t, 1 - t, 1 - t, 1));
        }
        // Taken before this block's vertices are appended, so its indices land after those of
        // earlier colliders.
        const int offset = int(positions.size());
        for (int index : own) triangles.push_back(index + offset);
        positions.insert(positions.end(), vertices.begin(), vertices.end());
        colors.insert(colors.end(), ownColors.begin(), ownColors.end());
    }
    // Read before the move below, which leaves the size of `positions` unspecified; the texture
    // coordinates need one entry per vertex.
    const size_t count = positions.size();
    _mesh->SetVertices(std::move(positions));
    _mesh->SetUVs(0, std::vector<Vector2>(count));
    _mesh->SetColors(std::move(colors));
    _mesh->SetTriangles(triangles);
    _mesh->RecalculateNormals();
    _mesh->RecalculateBounds();
}

void Light2D_Area::OnDestroy() {
    _mesh = nullptr;
    _lightMat = nullptr;
}

}  // namespace GameFrameWork
