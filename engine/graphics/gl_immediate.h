#pragma once

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"

namespace Engine {

/// Immediate drawing of lines, triangles and quads with the pass last made current by `Material::SetPass`. Between
/// `Begin` and `End` each `Vertex` takes the colour and texture coordinate given last. Vertices go through the
/// model-view matrix and then the camera's view and projection, or through a 0..1 square over the target after
/// `LoadOrtho`.
class GL {
public:
    enum Mode { LINES = 1, TRIANGLES = 4, QUADS = 7 };

    /// Throws for another mode, or inside another `Begin`.
    static void Begin(int mode);
    /// Draws what was given since `Begin`; throws when no pass was set.
    static void End();
    static void Vertex3(float x, float y, float z) { Vertex({x, y, z}); }
    static void Vertex(const Vector3& position);
    static void SetColor(const Color& color);
    static void TexCoord2(float u, float v);

    static void PushMatrix();
    /// Throws when nothing was pushed.
    static void PopMatrix();
    static void LoadIdentity();
    /// Projects x and y in 0..1 onto the whole target, until `PopMatrix` or `LoadProjectionMatrix`.
    static void LoadOrtho();
    static void LoadProjectionMatrix(const Matrix4x4& projection);
    static void MultMatrix(const Matrix4x4& matrix);
    static const Matrix4x4& modelview();

    static void Clear(bool clearDepth, bool clearColor, const Color& background, float depth = 1);
};

}  // namespace Engine
