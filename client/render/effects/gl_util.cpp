/*
 * Draws polygons, rectangles, circles and sectors as a translucent fill with an outline, using
 * immediate-mode calls. The shape functions work out corner points in 2D, turn them with Rotate,
 * raise them into the drawing plane with Lift and pass them to DrawPolygon, where the actual
 * drawing is done. They share one lazily made material, and without it nothing is drawn.
 */
#include "client/render/effects/gl_util.h"

#include <cmath>
#include <vector>

#include "engine/graphics/gl_immediate.h"
#include "engine/graphics/shader.h"

namespace {

constexpr float degreesToRadians = 0.017453292f;
constexpr float blendSourceAlpha = 5, blendOneMinusSourceAlpha = 10;

// The static Ref owns the material, so the raw pointer from lineMaterial() is borrowed and callers
// must not delete it.
Engine::Ref<Engine::Material>& _lineMaterial() {
    static Engine::Ref<Engine::Material> made;
    return made;
}

Engine::Vector3 Lift(Engine::Vector2 p) { return {p.x, GLUtil::Height, p.y}; }

}  // namespace

Engine::Material* GLUtil::lineMaterial() {
    if (!_lineMaterial()) {
        Engine::Shader* shader = Engine::Shader::Find("Hidden/Internal-Colored");
        // Nothing is cached on failure, so the next call looks for the shader again.
        if (!shader) return nullptr;
        _lineMaterial() = Engine::MakeRef<Engine::Material>(shader);
        _lineMaterial()->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        _lineMaterial()->SetInt("_SrcBlend", int(blendSourceAlpha));
        _lineMaterial()->SetInt("_DstBlend", int(blendOneMinusSourceAlpha));
        _lineMaterial()->SetInt("_Cull", 0);
        _lineMaterial()->SetInt("_ZWrite", 0);
    }
    return _lineMaterial().get();
}

// Shifts `c` to the origin, turns, and shifts back: (2, 0) about (1, 0) by 90 degrees gives (1,
// 1).
Engine::Vector2 GLUtil::Rotate(Engine::Vector2 p, Engine::Vector2 c, float degrees) {
    const float radians = degrees * degreesToRadians;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    return {cosine * (p.x - c.x) - sine * (p.y - c.y) + c.x, cosine * (p.y - c.y) + sine * (p.x - c.x) + c.y};
}

void GLUtil::DrawPolygon(std::span<const Engine::Vector3> points, const Engine::Color& color, bool isClosed,
                         float fillAlpha) {
    Engine::Material* shapes = lineMaterial();
    if (!shapes) return;
    const std::size_t n = points.size();
    if (fillAlpha > 0) {
        shapes->SetPass(0);
        Engine::GL::Begin(Engine::GL::TRIANGLES);
        Engine::GL::SetColor(Engine::Color(color.r, color.g, color.b, fillAlpha));
        // A fan around points[0]: four points give triangles 0-1-2 and 0-2-3. The shape must
        // therefore be convex, or at least wholly visible from its first point. Writing i + 1 < n,
        // not i < n - 2, keeps the unsigned count from wrapping when there are fewer than two
        // points.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            Engine::GL::Vertex(points[0]);
            Engine::GL::Vertex(points[i]);
            Engine::GL::Vertex(points[i + 1]);
        }
        Engine::GL::End();
    }
    // The outline comes after the fill so that it lies on top.
    shapes->SetPass(0);
    Engine::GL::Begin(Engine::GL::LINES);
    Engine::GL::SetColor(color);
    for (std::size_t i = 1; i < n; ++i) {
        Engine::GL::Vertex(points[i - 1]);
        Engine::GL::Vertex(points[i]);
    }
    if (isClosed && n > 1) {
        Engine::GL::Vertex(points[n - 1]);
        Engine::GL::Vertex(points[0]);
    }
    Engine::GL::End();
}

void GLUtil::DrawRectangle(Engine::Vector2 center, Engine::Vector2 size, const Engine::Color& color, float rotateAngle,
                           Engine::Vector2 rotationCenter) {
    const float w = size.x / 2, h = size.y / 2;
    const Engine::Vector2 corners[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    Engine::Vector3 points[4];
    // The corners are moved to `center` before turning, so a rotationCenter other than `center`
    // swings the whole rectangle around that point.
    for (int i = 0; i < 4; ++i) points[i] = Lift(Rotate(corners[i] + center, rotationCenter, rotateAngle));
    DrawPolygon(points, color, true, Alpha);
}

void GLUtil::DrawCircle(Engine::Vector2 center, float radius, const Engine::Color& color, int segments,
                        float rotateAngle, Engine::Vector2 rotationCenter) {
    if (segments < 1) return;
    std::vector<Engine::Vector3> points(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // The full turn is not repeated as a last point, since DrawPolygon closes the outline: 4
        // segments give 0, 90, 180 and 270 degrees.
        const float phi = float(i) * 2 * float(M_PI) / float(segments);
        const Engine::Vector2 p{center.x + radius * std::cos(phi), center.y + radius * std::sin(phi)};
        points[std::size_t(i)] = Lift(Rotate(p, rotationCenter, rotateAngle));
    }
    DrawPolygon(points, color, true, Alpha);
}

void GLUtil::DrawSector(Engine::Vector2 center, float radius, float angle, const Engine::Color& color, int segments,
                        float rotateAngle, Engine::Vector2 rotationCenter) {
    // The minimum also keeps the division by `segments` below away from zero.
    segments = std::max(segments, 2);
    std::vector<Engine::Vector2> flat;
    flat.reserve(std::size_t(segments) + 2);
    // The centre goes first so that the fan spreads from it, which also fills pies wider than 180
    // degrees correctly. Closing the outline then draws the second straight edge.
    flat.push_back(center);
    // Both ends of the arc are included, giving segments + 1 points: 90 degrees in 2 segments
    // yields -45, 0 and 45.
    for (int i = 0; i <= segments; ++i) {
        const float a = (angle / float(segments) * float(i) - angle / 2) * degreesToRadians;
        flat.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    if (rotateAngle != 0)
        for (Engine::Vector2& p : flat) p = Rotate(p, rotationCenter, rotateAngle);
    std::vector<Engine::Vector3> points;
    points.reserve(flat.size());
    for (Engine::Vector2 p : flat) points.push_back(Lift(p));
    DrawPolygon(points, color, true, Alpha);
}
