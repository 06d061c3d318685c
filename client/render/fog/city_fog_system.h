#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "client/core/singleton/singleton.h"
#include "engine/base/object.h"
#include "engine/graphics/texture.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector_int.h"

namespace GameFrameWork {

/// One numbered area of the city fog: a closed outline in fog-plane coordinates.
struct PolyArea {
    static void Reflect(Engine::TypeBuilder<PolyArea>& type);

    std::vector<Engine::Vector2> vertexs;
    int areaId = 0;
    Engine::Color drawColor{1, 1, 1, 1};  ///< Kept with the data; not drawn.
};

/// The areas of a polygon file: {"list": [{"vertexs": [{"x": 0, "y": 0}, ...], "areaId": 1,
/// "drawColor": {"r": 1, "g": 1, "b": 1, "a": 1}}, ...]}.
struct PolyAreaList {
    static void Reflect(Engine::TypeBuilder<PolyAreaList>& type);

    std::vector<PolyArea> list;
};

/// The city's fog of war, one per process: a texel buffer recording which texels belong to which area, which are
/// open now (green 255) and which were open before the latest change (red 255). Every change is blurred into a
/// two-channel texture and starts `blendFactor` at 1, falling to 0 over `textureBlendTime` seconds, so a shader can
/// fade from the red state to the green one.
///
/// Texel t stands for the fog-plane point (worldSize × col / X, 2 × center.y + worldSize × row / Y); a world
/// position (x, z) reads the texel nearest to (x, z) × X / worldSize. Texel operations do nothing before `Startup` and
/// after `Dispose`, and always use the size the buffer was made with.
class CityFogSystem final : public Engine::Object, public Singleton<CityFogSystem> {
public:
    static void Reflect(Engine::TypeBuilder<CityFogSystem>& type);

    Engine::Vector2Int textureSize{100, 100};
    float worldSize = 102.4f;
    int blurSize = 2;  ///< Half-width of the blur window, texels.
    Engine::Vector3 center;
    float blendFactor = 0;
    float textureBlendTime = 1;     ///< Seconds.
    float updateFrequencey = 0.3f;  ///< For the scripts.
    bool canRender = false;         ///< The material needs the latest values.

    /// Makes zeroed buffers of `textureSize`.
    void Startup();
    /// Drops the buffers, the texture, the opened list and the area membership.
    void Dispose();
    /// Runs the fade one frame on.
    void Update();
    /// Blurs the buffer into the texture; the first upload makes the texture with no fade, later ones fade.
    void UpdateTexture();
    /// Whether the texel at the position is open. False before `Startup`, for a position that is not a number and
    /// while `worldSize` is not a positive finite number; a position outside the texture reads its nearest edge texel.
    bool IsExplored(const Engine::Vector3& position) const;
    /// Assigns every texel to each area whose outline holds its point.
    void InitPoly(const std::vector<PolyArea>& areas);
    /// Opens `areas` at once (no fade) and forgets the opened list.
    void InitOpenedFog(const std::vector<int>& areas);
    /// Makes every area opened so far fully open and fades `area` in.
    void OpenFog(int area);
    void OpenFog(const std::vector<int>& areas);
    /// Closes an area, fading it out.
    void CloseFog(int area);

    /// Crossing test; a vertex at the height of `py` is counted once (edges take their lower end, not their upper).
    static bool IsInPoly(const std::vector<Engine::Vector2>& vertexs, float px, float py);

    Engine::Texture2D* Texture() const { return _texture.get(); }
    float worldToTex() const { return float(textureSize.x) / worldSize; }
    const std::vector<int>& lastAreaList() const { return _lastAreaList; }
    const std::map<int, std::vector<int>>& aren2Color() const { return _aren2Color; }
    /// The unblurred state, RGBA bytes row by row; empty outside `Startup` to `Dispose`.
    const std::vector<uint8_t>& buffer() const { return _buffer; }
    const std::vector<uint8_t>& blurBuffer() const { return _blurBuffer; }

private:
    void BlurTexture();
    void SetLight(int area);
    void SetLerp(int area);
    bool ready() const { return !_buffer.empty(); }

    std::vector<uint8_t> _buffer, _blurBuffer;
    Engine::Vector2Int _size;  // Of the buffers.
    Engine::Ref<Engine::Texture2D> _texture;
    std::map<int, std::vector<int>> _aren2Color;
    std::vector<int> _lastAreaList;
};

}  // namespace GameFrameWork
