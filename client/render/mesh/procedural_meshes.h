#pragma once
// Components that build their own meshes for the mesh filter beside them; their materials come with the asset.

#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/vector2.h"
#include "engine/scene/component.h"

/// A flat grid of `colCount` × `rowCount` cells whose heights ripple as a circular sine wave; the wave's centre
/// travels back and forth along x. The red vertex colour fades in over the first two rows. The wave advances per
/// frame, not per second.
class FogGroundMesh final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<FogGroundMesh>& type);

    int cellSize = 1;          ///< World units per cell edge.
    int rowCount = 5;          ///< Cells along z.
    int colCount = 5;          ///< Cells along x.
    float apSpeed = 0.03f;     ///< Travel of the wave's centre per frame.
    float waveStep = 0.02f;    ///< Phase advance per frame.
    float waveHeight = 0.25f;  ///< Peak height.
    float waveMulti = 2;       ///< Spatial frequency.

    /// Builds the grid into the filter's own mesh; an error for counts below 1.
    void CreateMesh();
    Engine::Vector2 waveCentre() const { return currPt; }

private:
    void OnStart() override;
    void OnUpdate() override;

    Engine::Handle<Engine::MeshFilter> _mf;
    Engine::Ref<Engine::Mesh> _mesh;
    bool meshInitialized = false;
    float kk = 0;
    Engine::Vector2 currPt{0, 0};
    int apDir = 1;
};

/// The tutorial mask: a 3000-unit square with a rectangular hole at its centre, moved and resized by
/// `SetPosAndSize`.
class GuideMask final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<GuideMask>& type);

    static constexpr float MAX_WIDTH = 3000, MAX_HEIGHT = 3000;
    float width = 1500;  ///< Of the hole.
    float height = 1500;

    /// Moves the mask to (x, y, 0) locally and rebuilds it when the hole's size changes.
    void SetPosAndSize(float x, float y, float w, float h);
    /// Rebuilds the frame round the hole; nothing before the component has started.
    void UpdateMesh();
    Engine::Mesh* mesh() const { return _mesh.get(); }

private:
    void OnStart() override;

    Engine::Ref<Engine::Mesh> _mesh;
    Engine::Handle<Engine::MeshFilter> _mf;
    Engine::Handle<Engine::MeshRenderer> _mr;
    bool initialized = false;
};

/// A straight line of arrows along +x: a body quad whose u repeats once per `SingleArrowWidth`, and a cap quad
/// centred on each end. The second uv holds the scroll speed in x and 1 on the body, 0 on the caps, in y.
class LineSegmentSetting final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LineSegmentSetting>& type);

    /// Per colour type, the texture v of the line's lower (x) and upper (y) edge.
    std::vector<Engine::Vector2> ColorTypeToVRange;
    float SingleArrowWidth = 0.3f;
    float SingleArrowHeight = 0.112676054f;

    /// Stores the values and rebuilds; before the component starts only stores them, and the start builds. An
    /// error for a negative colour type or when there are no ranges.
    void ReBuildMesh(float lineLen, int cType, float spRate);

    float lineLength() const { return _lineLength; }
    int colorType() const { return _colorType; }
    float speedRate() const { return _speedRate; }

private:
    void OnStart() override;
    void Build();

    float _lineLength = 1;
    int _colorType = 1;
    float _speedRate = 1;
    Engine::Handle<Engine::MeshFilter> _mf;
    Engine::Handle<Engine::MeshRenderer> _mr;
    bool _initialized = false;
    bool _dataInit = false;
};
