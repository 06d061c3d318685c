/*
 * Records coloured line segments and triangles in world space and draws them over a camera's
 * picture through the immediate `GL` calls. The shape functions reduce to `Line` and `Triangle`,
 * which bake the current `matrix` and `color` into one shared record. `RenderPass` empties that
 * record, lets the registered sources refill it through their callbacks, then submits it with a
 * single material. Sources join and leave the registry in their constructors and destructor, so
 * the pass finds them without walking a scene.
 */
#include "engine/graphics/gizmos.h"

#include <algorithm>
#include <cmath>

#include "engine/base/console.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/gl_immediate.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/shader.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr int circleSegments = 32;
constexpr int sphereRings = 8, sphereSlices = 12;
constexpr float pi = 3.14159265f;

struct Recorded {
    std::vector<Vector3> lines;  // Pairs, in world space.
    std::vector<Color> lineColors;
    std::vector<Vector3> triangles;  // Triples.
    std::vector<Color> triangleColors;
    std::vector<GizmoSource*> sources;
    std::vector<Handle<SceneObject>> selection;
    Ref<Material> material;
};

// Sources held by other statics may die after the record at exit; they must not touch it then.
bool recordGone = false;

// The destructor body runs before the member is destroyed, so the flag is already set while
// `record` is being torn down.
struct RecordedHolder {
    Recorded record;
    ~RecordedHolder() { recordGone = true; }
};

// Built on first use, so a source constructed during static initialization in another unit still
// finds a registry to join.
Recorded& recorded() {
    static RecordedHolder holder;
    return holder.record;
}

// Points are transformed here, not when drawn, so later changes to `matrix` leave earlier marks in
// place. The colour goes in twice because the draw step reads one colour per point.
void Line(const Vector3& a, const Vector3& b) {
    Recorded& r = recorded();
    r.lines.push_back(Gizmos::matrix.MultiplyPoint(a));
    r.lines.push_back(Gizmos::matrix.MultiplyPoint(b));
    r.lineColors.insert(r.lineColors.end(), 2, Gizmos::color);
}

void Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    Recorded& r = recorded();
    for (const Vector3* p : {&a, &b, &c}) r.triangles.push_back(Gizmos::matrix.MultiplyPoint(*p));
    r.triangleColors.insert(r.triangleColors.end(), 3, Gizmos::color);
}

// Bits 1, 2 and 4 pick the positive side on x, y and z: `bits` 5 gives +x, -y, +z.
Vector3 Corner(const Vector3& center, const Vector3& half, int bits) {
    return {center.x + (bits & 1 ? half.x : -half.x), center.y + (bits & 2 ? half.y : -half.y),
            center.z + (bits & 4 ? half.z : -half.z)};
}

// Ring 0 is the +y pole and ring 8 the -y pole. Ring 4 with slice 3 makes both angles a quarter
// turn, which lands on +z.
Vector3 OnSphere(const Vector3& center, float radius, int ring, int slice) {
    const float theta = pi * float(ring) / sphereRings, phi = 2 * pi * float(slice) / sphereSlices;
    return center + Vector3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)) * radius;
}

}  // namespace

GizmoSource::GizmoSource() { recorded().sources.push_back(this); }
// A copy is a source of its own, so it registers its own address instead of sharing the entry of
// the original.
GizmoSource::GizmoSource(const GizmoSource&) : GizmoSource() {}
GizmoSource::~GizmoSource() {
    if (!recordGone) std::erase(recorded().sources, this);
}

// Null and already selected objects are ignored, so an object is held at most once.
void Gizmos::Select(SceneObject* object) {
    if (object && !IsSelected(object)) recorded().selection.emplace_back(object);
}

void Gizmos::Deselect(SceneObject* object) {
    // With a null `object` this drops the entries whose handle yields null.
    std::erase_if(recorded().selection, [&](const Handle<SceneObject>& held) { return held.get() == object; });
}

void Gizmos::ClearSelection() { recorded().selection.clear(); }

bool Gizmos::IsSelected(const SceneObject* object) {
    // Without this check a null argument would match an entry whose handle yields null.
    if (!object) return false;
    const auto& selection = recorded().selection;
    return std::any_of(selection.begin(), selection.end(),
                       [&](const Handle<SceneObject>& held) { return held.get() == object; });
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) { Line(from, to); }

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) {
    const Vector3 half = size * 0.5f;
    // An edge is drawn from the corner whose bit on that axis is clear, so it appears once: corner
    // 1 with axis 2 gives the edge 1 to 3. Half of the 24 combinations pass, which makes 12 lines.
    for (int bits = 0; bits < 8; ++bits)
        for (int axis = 1; axis < 8; axis <<= 1)
            if (!(bits & axis)) Line(Corner(center, half, bits), Corner(center, half, bits | axis));
}

void Gizmos::DrawCube(const Vector3& center, const Vector3& size) {
    const Vector3 half = size * 0.5f;
    // Each face as two triangles: the face's fixed axis and side, then its two free axes.
    for (int axis = 1; axis < 8; axis <<= 1) {
        // Picks the two axes other than `axis`: 1 gives 2 and 4, 2 gives 1 and 4, 4 gives 1 and 2.
        const int u = axis == 1 ? 2 : 1, v = axis == 4 ? 2 : 4;
        for (int side : {0, axis}) {
            const Vector3 a = Corner(center, half, side), b = Corner(center, half, side | u),
                          c = Corner(center, half, side | u | v), d = Corner(center, half, side | v);
            Triangle(a, b, c);
            Triangle(a, c, d);
        }
    }
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
    for (int plane = 0; plane < 3; ++plane) {
        auto at = [&](int i) {
            const float angle = 2 * pi * float(i) / circleSegments;
            const float c = std::cos(angle) * radius, s = std::sin(angle) * radius;
            return center + (plane == 0 ? Vector3(c, s, 0) : plane == 1 ? Vector3(c, 0, s) : Vector3(0, c, s));
        };
        // The last step asks for point 32, a full turn that meets point 0 again and closes the
        // circle.
        for (int i = 0; i < circleSegments; ++i) Line(at(i), at(i + 1));
    }
}

void Gizmos::DrawSphere(const Vector3& center, float radius) {
    // At the poles two corners of the patch coincide, so one of its two triangles has no area
    // there. The count stays at 8 * 12 * 2 = 192 triangles.
    for (int ring = 0; ring < sphereRings; ++ring)
        for (int slice = 0; slice < sphereSlices; ++slice) {
            const Vector3 a = OnSphere(center, radius, ring, slice), b = OnSphere(center, radius, ring + 1, slice),
                          c = OnSphere(center, radius, ring + 1, slice + 1),
                          d = OnSphere(center, radius, ring, slice + 1);
            Triangle(a, b, c);
            Triangle(a, c, d);
        }
}

void Gizmos::DrawFrustum(const Vector3& center, float fov, float maxRange, float minRange, float aspect) {
    // Half the angle, turned into radians: 90 degrees gives a tangent of 1, so at distance 2 the
    // half height is 2, and with an aspect of 1.5 the half width is 3.
    const float tangent = std::tan(fov * 0.5f * pi / 180);
    auto rectangle = [&](float distance, Vector3 out[4]) {
        const float h = tangent * distance, w = h * aspect;
        out[0] = center + Vector3(-w, -h, distance), out[1] = center + Vector3(w, -h, distance);
        out[2] = center + Vector3(w, h, distance), out[3] = center + Vector3(-w, h, distance);
    };
    Vector3 nearCorners[4], farCorners[4];
    rectangle(minRange, nearCorners);
    rectangle(maxRange, farCorners);
    // The corners go round each rectangle, so neighbours in the array share an edge. A `minRange`
    // of 0 collapses the near rectangle into `center` and leaves a pyramid.
    for (int i = 0; i < 4; ++i) {
        Line(nearCorners[i], nearCorners[(i + 1) % 4]);
        Line(farCorners[i], farCorners[(i + 1) % 4]);
        Line(nearCorners[i], farCorners[i]);
    }
}

void Gizmos::DrawWireMesh(const Mesh& mesh) {
    const std::vector<Vector3>& vertices = mesh.vertices();
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const std::vector<int>& indices = mesh.GetIndices(sub);
        // One or two indices left over at the end are ignored. An edge shared by two triangles is
        // recorded once for each.
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            for (int e = 0; e < 3; ++e) {
                const int a = indices[i + size_t(e)], b = indices[i + size_t((e + 1) % 3)];
                // An index outside the vertex list drops the edges that use it, while the
                // triangle's other edge is still drawn.
                if (a >= 0 && b >= 0 && a < int(vertices.size()) && b < int(vertices.size()))
                    Line(vertices[size_t(a)], vertices[size_t(b)]);
            }
    }
}

int Gizmos::lineCount() { return int(recorded().lines.size() / 2); }
int Gizmos::triangleCount() { return int(recorded().triangles.size() / 3); }

void Gizmos::RenderPass(Camera&) {
    Recorded& r = recorded();
    // Cleared at the start and not after drawing, so the counts still describe the last pass until
    // the next one begins.
    r.lines.clear(), r.lineColors.clear(), r.triangles.clear(), r.triangleColors.clear();
    // A snapshot: a callback may add or destroy sources.
    const std::vector<GizmoSource*> sources = r.sources;
    for (GizmoSource* source : sources) {
        // A source destroyed by an earlier callback has left the registry, and its pointer must
        // not be followed. One added by a callback waits for the next pass.
        if (std::find(r.sources.begin(), r.sources.end(), source) == r.sources.end()) continue;
        auto* component = dynamic_cast<Component*>(source);
        if (!component || component->destroyed() || !component->live()) continue;
        // Holds a reference across both callbacks, so the first may drop the component without
        // freeing it before the second.
        Ref<Component> keep(component);
        // Reset for each source, so that a colour or matrix left by one does not reach the next.
        color = Color(1, 1, 1, 1);
        matrix = Matrix4x4::identity;
        try {
            source->OnDrawGizmos();
            if (IsSelected(component->object())) source->OnDrawGizmosSelected();
        } catch (const std::exception& error) {
            // The marks recorded before the throw stay, and the remaining sources still run.
            Console::LogException(error);
        }
    }
    color = Color(1, 1, 1, 1);
    matrix = Matrix4x4::identity;
    if (r.lines.empty() && r.triangles.empty()) return;
    if (!r.material || r.material->destroyed()) {
        r.material = MakeRef<Material>(Shader::Find("Hidden/Internal-Colored"));
        r.material->name = "gizmos";
    }
    if (!Graphics::SetPass(*r.material, 0)) return;
    GL::PushMatrix();
    // The points are already in world space, so a model-view matrix left by the caller would move
    // them a second time.
    GL::LoadIdentity();
    auto draw = [](int mode, const std::vector<Vector3>& points, const std::vector<Color>& colors) {
        if (points.empty()) return;
        GL::Begin(mode);
        for (size_t i = 0; i < points.size(); ++i) {
            GL::SetColor(colors[i]);
            GL::Vertex(points[i]);
        }
        GL::End();
    };
    draw(GL::TRIANGLES, r.triangles, r.triangleColors);
    draw(GL::LINES, r.lines, r.lineColors);
    GL::PopMatrix();
}

}  // namespace Engine
