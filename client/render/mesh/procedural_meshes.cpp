/*
 * Builds three meshes in code: a rippling ground grid, a frame with a hole, and a line with a cap
 * on each end. In each class OnStart fetches the mesh filter and then builds, and the public
 * rebuild calls do no building until that has happened. FogGroundMesh also rewrites its vertex
 * heights on every update, while the other two change only when new values are handed in.
 */
#include "client/render/mesh/procedural_meshes.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

// FogGroundMesh

void FogGroundMesh::OnStart() {
    _mf = GetComponent<Engine::MeshFilter>();
    // Without a filter the component stays idle: meshInitialized remains false and OnUpdate
    // returns at once.
    if (!_mf) return;
    // The filter's own mesh; a filter with none gets a new one, as reading a per-object mesh would give.
    _mesh = Engine::Ref<Engine::Mesh>(_mf->mesh());
    if (!_mesh) {
        _mesh = Engine::MakeRef<Engine::Mesh>();
        _mf->SetMesh(_mesh.get());
    }
    CreateMesh();
}

void FogGroundMesh::CreateMesh() {
    const int rows = rowCount, cols = colCount;
    if (rows < 1 || cols < 1) throw Engine::Error("FogGroundMesh: {} rows and {} columns make no grid", rows, cols);
    // Before the start there is no mesh and the call ends quietly, though bad counts have already
    // been reported.
    if (!_mesh) return;
    const int count = (rows + 1) * (cols + 1);
    std::vector<Engine::Vector3> positions(static_cast<std::size_t>(count));
    std::vector<Engine::Vector2> uv(positions.size());
    std::vector<Engine::Color> colors(positions.size());
    for (int i = 0; i < count; ++i) {
        const int r = i / (cols + 1), c = i % (cols + 1);
        const std::size_t k = std::size_t(i);
        positions[k] = {float(cellSize * c), 0, float(cellSize * r)};
        uv[k] = {float(c) / float(cols), float(r) / float(rows)};
        colors[k] = Engine::Color(r == 0 ? 0.0f : r == 1 ? 0.5f : 1.0f, 0, 0, 0);
    }
    std::vector<int> triangles;
    triangles.reserve(std::size_t(rows * cols * 6));
    for (int q = 0; q < rows * cols; ++q) {
        // Skips the extra point at the end of each row. With 5 columns, cell 7 gives b = 2 + 6 * 1
        // = 8 and the triangles 8, 14, 9 and 14, 15, 9.
        const int b = q % cols + (cols + 1) * (q / cols);
        triangles.insert(triangles.end(), {b, b + cols + 1, b + 1, b + cols + 1, b + cols + 2, b + 1});
    }
    // Emptied first so that old indices never refer to a smaller new set of vertices. The wave's
    // phase and centre are kept, so a rebuilt grid is flat until the next update and then carries
    // on.
    _mesh->Clear();
    _mesh->SetVertices(std::move(positions));
    _mesh->SetTriangles(triangles);
    _mesh->SetUVs(0, std::move(uv));
    _mesh->SetColors(std::move(colors));
    meshInitialized = true;
}

void FogGroundMesh::OnUpdate() {
    if (!meshInitialized || !_mesh) return;
    std::vector<Engine::Vector3> positions = _mesh->vertices();
    for (Engine::Vector3& p : positions) {
        // currPt is a point on the ground, so its y is compared with the vertex's z. Subtracting
        // the growing phase kk makes the rings run outwards.
        const float d = std::hypot(p.x - currPt.x, p.z - currPt.y);
        // Moves the sine from -1..1 to 0..1, so heights stay between 0 and waveHeight and never
        // dip below the ground.
        p.y = waveHeight * (std::sin(waveMulti * d - kk) + 1) * 0.5f;
    }
    _mesh->SetVertices(std::move(positions));
    kk += waveStep;
    // The direction changes only past an end and is kept in between. With 5 cells of size 1 the
    // centre turns once x exceeds 5, overshooting by at most one step.
    if (currPt.x <= 0)
        apDir = 1;
    else if (currPt.x > float(cellSize * colCount))
        apDir = -1;
    currPt.x += apSpeed * float(apDir);
}

// GuideMask

void GuideMask::OnStart() {
    if (!_mesh) _mesh = Engine::MakeRef<Engine::Mesh>();
    _mf = GetComponent<Engine::MeshFilter>();
    _mr = GetComponent<Engine::MeshRenderer>();
    // Has to be set before UpdateMesh, which does nothing until then. Sizes given earlier are
    // already stored and are used by this first build.
    initialized = true;
    UpdateMesh();
}

void GuideMask::SetPosAndSize(float x, float y, float w, float h) {
    transform()->SetLocalPosition({x, y, 0});
    // A move alone goes through the transform and needs no new vertices.
    if (w == width && h == height) return;
    width = w, height = h;
    UpdateMesh();
}

void GuideMask::UpdateMesh() {
    if (!initialized || !_mesh) return;
    // The corners lie half a size from the origin: a hole of 400 by 200 reaches from -200 to 200
    // and from -100 to 100. A hole larger than the outer square would put its corners outside the
    // frame.
    const float ow = MAX_WIDTH / 2, oh = MAX_HEIGHT / 2, iw = width / 2, ih = height / 2;
    // Outer corners, then the hole's, each top left, top right, bottom left, bottom right.
    std::vector<Engine::Vector3> positions{{-ow, oh, 0}, {ow, oh, 0}, {-ow, -oh, 0}, {ow, -oh, 0},
                                           {-iw, ih, 0}, {iw, ih, 0}, {-iw, -ih, 0}, {iw, -ih, 0}};
    // The frame between the squares, leaving the hole open.
    static constexpr int triList[] = {0, 1, 4, 4, 1, 5, 5, 1, 7, 7, 1, 3, 7, 3, 2, 7, 2, 6, 6, 2, 4, 4, 2, 0};
    _mesh->Clear();
    _mesh->SetVertices(std::move(positions));
    _mesh->SetTriangles(triList);
    if (Engine::MeshFilter* filter = _mf.get()) filter->SetSharedMesh(_mesh.get());
}

// LineSegmentSetting

void LineSegmentSetting::OnStart() {
    Engine::SceneObject* owner = object();
    _mf = GetComponent<Engine::MeshFilter>();
    if (!_mf) _mf = owner->AddComponent<Engine::MeshFilter>();
    // Build clears and refills the mesh it finds on the filter, so this instance first gets an
    // empty one of its own; otherwise a mesh shared with other objects would be overwritten.
    Engine::Ref<Engine::Mesh> empty = Engine::MakeRef<Engine::Mesh>();
    _mf->SetSharedMesh(empty.get());
    _mr = GetComponent<Engine::MeshRenderer>();
    if (!_mr) _mr = owner->AddComponent<Engine::MeshRenderer>();
    _initialized = true;
    if (_dataInit) Build();
}

void LineSegmentSetting::ReBuildMesh(float lineLen, int cType, float spRate) {
    // Tested before anything is stored, so a refused call leaves the earlier values in place.
    if (cType < 0) throw Engine::Error("LineSegmentSetting.ReBuildMesh: colour type {} is negative", cType);
    _speedRate = spRate;
    _dataInit = true;
    _colorType = cType;
    _lineLength = lineLen;
    if (!_initialized) return;
    Build();
}

void LineSegmentSetting::Build() {
    if (ColorTypeToVRange.empty()) throw Engine::Error("LineSegmentSetting.ReBuildMesh: no colour ranges");
    Engine::MeshFilter* filter = _mf.get();
    if (!filter) return;
    // Types past the end wrap round: with 3 ranges, type 4 uses range 1. The cast needs the
    // non-negative type that ReBuildMesh ensures.
    const Engine::Vector2 g = ColorTypeToVRange[std::size_t(_colorType) % ColorTypeToVRange.size()];
    const float W = SingleArrowWidth, H = SingleArrowHeight, L = _lineLength;
    // The caps reach 0.6 W to either side and 0.75 H up and down, half as tall again as the body.
    // For a length of 0 or less, e is 0 and the caps' u shrinks to a single column.
    const float a = W * 0.8f * 0.5f * 1.5f, b = H / 2 * 1.5f, e = _lineLength > 0 ? 1.0f : 0.0f, s = _speedRate;
    std::vector<Engine::Vector3> positions{{0, H / 2, 0}, {0, -H / 2, 0}, {L, H / 2, 0}, {L, -H / 2, 0},
                                           {-a, b, 0},    {-a, -b, 0},    {a, b, 0},     {a, -b, 0},
                                           {L - a, b, 0}, {L - a, -b, 0}, {L + a, b, 0}, {L + a, -b, 0}};
    // The body's u ends at L / W, so a length of 3 with arrows 0.3 wide repeats the picture about
    // 10 times. SingleArrowWidth must not be 0.
    std::vector<Engine::Vector2> uv{{0, g.y}, {0, g.x}, {L / W, g.y}, {L / W, g.x}, {0, g.y}, {0, g.x},
                                    {e, g.y}, {e, g.x}, {0, g.y},     {0, g.x},     {e, g.y}, {e, g.x}};
    std::vector<Engine::Vector2> uv2(12, {s, 0});
    for (int i = 0; i < 4; ++i) uv2[std::size_t(i)].y = 1;
    static constexpr int triangles[] = {1, 2, 3, 2, 1, 0, 5, 6, 7, 6, 5, 4, 9, 10, 11, 10, 9, 8};
    Engine::Ref<Engine::Mesh> mesh(filter->sharedMesh());
    if (!mesh) mesh = Engine::MakeRef<Engine::Mesh>();
    mesh->Clear();
    mesh->SetVertices(std::move(positions));
    mesh->SetUVs(0, std::move(uv));
    mesh->SetUVs(1, std::move(uv2));
    mesh->SetTriangles(triangles);
    filter->SetSharedMesh(mesh.get());
}
