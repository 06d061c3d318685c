/*
 * Gathers vertices between `Begin` and `End`, turns them into an indexed mesh and draws it at once
 * with the pass that is current in `Graphics`. One static state holds the open block, the running
 * colour and texture coordinate, the matrices and their stack, so settings carry over from one
 * block to the next.
 */
#include "engine/graphics/gl_immediate.h"

#include "engine/base/error.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh.h"

#include <optional>
#include <vector>

namespace Engine {
namespace {

struct Saved {
    Matrix4x4 modelview;
    std::optional<Matrix4x4> projection;
};

struct Immediate {
    int mode = 0;
    bool open = false;
    Color color{1, 1, 1, 1};
    Vector2 uv;
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> indices;
    Matrix4x4 modelview = Matrix4x4::identity;
    std::optional<Matrix4x4> projection;  // Replaces the camera's view and projection.
    std::vector<Saved> stack;
    Ref<Mesh> mesh;
};

Immediate& immediate() {
    static Immediate state;
    return state;
}

}  // namespace

void GL::Begin(int mode) {
    Immediate& gl = immediate();
    if (gl.open) throw Error("GL.Begin inside another GL.Begin");
    if (mode != LINES && mode != TRIANGLES && mode != QUADS) throw Error("GL.Begin takes LINES, TRIANGLES or QUADS");
    gl.mode = mode;
    gl.open = true;
    // Colour and texture coordinate are not reset, so a new block starts with the values given
    // last.
    gl.vertices.clear(), gl.colors.clear(), gl.uvs.clear();
}

void GL::Vertex(const Vector3& position) {
    Immediate& gl = immediate();
    if (!gl.open) throw Error("GL.Vertex outside GL.Begin and GL.End");
    gl.vertices.push_back(position);
    gl.colors.push_back(gl.color);
    gl.uvs.push_back(gl.uv);
}

void GL::SetColor(const Color& color) { immediate().color = color; }
void GL::TexCoord2(float u, float v) { immediate().uv = {u, v}; }

void GL::End() {
    Immediate& gl = immediate();
    if (!gl.open) throw Error("GL.End without GL.Begin");
    // Closed before anything below can throw, so a draw that fails for want of a pass does not
    // block the next `Begin`.
    gl.open = false;
    const int count = int(gl.vertices.size());
    gl.indices.clear();
    MeshTopology topology = MeshTopology::Triangles;
    if (gl.mode == LINES) {
        topology = MeshTopology::Lines;
        // Incomplete shapes are left out: 5 vertices give two lines and the fifth is dropped.
        for (int i = 0; i + 1 < count; i += 2) gl.indices.insert(gl.indices.end(), {i, i + 1});
    } else if (gl.mode == TRIANGLES) {
        for (int i = 0; i + 2 < count; i += 3) gl.indices.insert(gl.indices.end(), {i, i + 1, i + 2});
    } else {
        // Splits a quad along its 0-2 diagonal, into 0, 1, 2 and 0, 2, 3.
        for (int i = 0; i + 3 < count; i += 4) gl.indices.insert(gl.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    // A block without a complete shape returns here, before a pass is needed.
    if (gl.indices.empty()) return;
    if (!gl.mesh || gl.mesh->destroyed()) {
        gl.mesh = MakeRef<Mesh>();
        gl.mesh->MarkDynamic();
        gl.mesh->name = "immediate";
    }
    gl.mesh->Clear();
    gl.mesh->SetVertices(gl.vertices);
    gl.mesh->SetColors(gl.colors);
    gl.mesh->SetUVs(0, gl.uvs);
    gl.mesh->SetIndices(gl.indices, topology);
    // A null projection leaves the view-projection that the pass already has.
    Graphics::DrawWithCurrentPass(*gl.mesh, gl.modelview, gl.projection ? &*gl.projection : nullptr);
}

void GL::PushMatrix() {
    Immediate& gl = immediate();
    if (gl.stack.size() >= 64) throw Error("GL.PushMatrix went 64 deep");
    // Saves an unset projection too, so `PopMatrix` can undo `LoadOrtho` and return to the camera.
    gl.stack.push_back({gl.modelview, gl.projection});
}

void GL::PopMatrix() {
    Immediate& gl = immediate();
    if (gl.stack.empty()) throw Error("GL.PopMatrix without GL.PushMatrix");
    gl.modelview = gl.stack.back().modelview;
    gl.projection = gl.stack.back().projection;
    gl.stack.pop_back();
}

void GL::LoadIdentity() { immediate().modelview = Matrix4x4::identity; }
void GL::LoadOrtho() { immediate().projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 100); }
void GL::LoadProjectionMatrix(const Matrix4x4& projection) { immediate().projection = projection; }
// Multiplied on the right, so the new matrix acts on a point before those already loaded.
void GL::MultMatrix(const Matrix4x4& matrix) { immediate().modelview = immediate().modelview * matrix; }
const Matrix4x4& GL::modelview() { return immediate().modelview; }

void GL::Clear(bool clearDepth, bool clearColor, const Color& background, float depth) {
    Graphics::ClearRenderTarget(clearDepth, clearColor, background, depth);
}

}  // namespace Engine
