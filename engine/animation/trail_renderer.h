#pragma once

#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/math/gradient.h"

namespace Engine {

/// A ribbon behind a moving object: the object's position is recorded as it moves (a point whenever it has gone
/// `minVertexDistance` from the last one), each point lives `time` seconds, and the ribbon faces the camera that
/// draws it. Width runs from `startWidth` at the object to `endWidth` at the oldest point, times
/// `widthMultiplier`; colour along `colorGradient` (0 at the object, 1 at the oldest point). Records in the
/// frame's animation phase.
class TrailRenderer final : public Renderer {
public:
    static void Reflect(TypeBuilder<TrailRenderer>& type);

    TrailRenderer();

    float time = 5;  ///< Seconds a point lives.
    float minVertexDistance = 0.1f;
    float startWidth = 1, endWidth = 1, widthMultiplier = 1;
    bool emitting = true;

    /// The ribbon's colours, shared: changing its keys changes the trail. Setting one copies its keys.
    Gradient* colorGradient() const { return _gradient.get(); }
    void SetColorGradient(const Gradient* gradient);
    /// The gradient's ends; setting one makes the gradient a blend between the two ends.
    Color startColor() const { return _gradient->Evaluate(0); }
    Color endColor() const { return _gradient->Evaluate(1); }
    void SetStartColor(const Color& color) { SetEnds(color, endColor()); }
    void SetEndColor(const Color& color) { SetEnds(startColor(), color); }

    int positionCount() const { return int(_points.size()); }
    Vector3 GetPosition(int index) const;
    /// Removes every point.
    void Clear() { _points.clear(); }

    /// Ages the points by `deltaTime` and records the object's position; the animation phase calls it.
    void Step(float deltaTime);
    static void StepAll(float deltaTime);

    Bounds bounds() const override;
    int partCount() const override { return _points.size() + (emitting ? 1 : 0) >= 2 ? materialCount() : 0; }
    bool Prepare(int index, Prepared& out) const override;
    void Draw(int index, Material& material, const Camera& camera) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        float age;
    };
    void SetEnds(const Color& start, const Color& end);

    Ref<Gradient> _gradient = MakeRef<Gradient>();
    std::vector<Point> _points;  // Oldest first.
    Ref<Mesh> _mesh;
};

}  // namespace Engine
