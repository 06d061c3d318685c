/*
 * Keeps the fog state as four bytes per texel and turns it into the blurred texture the shader
 * reads. InitPoly maps area ids to the texels inside their outlines; opening and closing rewrite
 * the red and green bytes of those texels, then UpdateTexture blurs, uploads and starts the fade
 * that Update runs down. Startup comes first, then InitPoly, as opening or closing an id with no
 * texels changes nothing in the buffer.
 */
#include "client/render/fog/city_fog_system.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/time.h"

namespace GameFrameWork {
namespace {

constexpr uint8_t full = 255;
constexpr int channels = 4;

}  // namespace

void CityFogSystem::Startup() {
    // A negative side is taken as 0, or its cast to size_t would wrap to a huge number. A side of
    // 0 leaves the buffers empty, which ready() reports as not started. The default 100 × 100
    // takes 40000 bytes.
    _size = Engine::Vector2Int(std::max(textureSize.x, 0), std::max(textureSize.y, 0));
    const size_t bytes = size_t(_size.x) * size_t(_size.y) * channels;
    _buffer.assign(bytes, 0);
    _blurBuffer.assign(bytes, 0);
}

void CityFogSystem::Dispose() {
    _buffer.clear();
    _buffer.shrink_to_fit();
    _blurBuffer.clear();
    _blurBuffer.shrink_to_fit();
    _texture = nullptr;
    _lastAreaList.clear();
    // A new plane assigns its texels again; keeping the old lists would count every texel once per plane.
    _aren2Color.clear();
}

void CityFogSystem::Update() {
    if (textureBlendTime > 0) {
        // Read before the step below, so canRender is still true in the frame that brings the
        // factor to 0. With a blend time of 1 and frames of 0.25 s the factor goes 0.75, 0.5,
        // 0.25, 0, and the frame after that turns canRender off.
        canRender = blendFactor > 0;
        blendFactor = std::clamp(blendFactor - Engine::Time::deltaTime() / textureBlendTime, 0.0f, 1.0f);
    } else {
        blendFactor = 0;
    }
}

void CityFogSystem::UpdateTexture() {
    if (!ready()) return;
    BlurTexture();
    std::vector<uint8_t> rg(size_t(_size.x) * size_t(_size.y) * 2);
    for (size_t t = 0; t < rg.size() / 2; ++t) {
        rg[t * 2] = _blurBuffer[t * channels];
        rg[t * 2 + 1] = _blurBuffer[t * channels + 1];
    }
    // A texture destroyed elsewhere is made anew. A new texture has no earlier picture to fade
    // from, so the factor starts at 0 and the green channel shows directly.
    const bool first = !_texture || _texture->destroyed();
    if (first) {
        _texture = Engine::MakeRef<Engine::Texture2D>(_size.x, _size.y, Engine::TextureFormat::RG8, false);
        _texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    }
    _texture->LoadRawTextureData(rg);
    _texture->Apply(false);
    blendFactor = first ? 0.0f : 1.0f;
    canRender = true;
}

void CityFogSystem::BlurTexture() {
    if (!ready()) return;
    const int X = _size.x, Y = _size.y, r = std::max(blurSize, 0);
    // Summed areas per channel, so that each texel's window costs four reads whatever its size.
    const int W = X + 1;
    // The extra row and column of zeros spare windows at the edge a special case. A sum reaches at
    // most 255 × X × Y, 2550000 for 100 × 100 texels, and has to fit in 32 bits.
    std::vector<int32_t> sums(size_t(W) * size_t(Y + 1) * channels, 0);
    auto at = [&](int col, int row, int c) -> int32_t& {
        return sums[(size_t(row) * size_t(W) + size_t(col)) * channels + size_t(c)];
    };
    for (int row = 0; row < Y; ++row)
        for (int col = 0; col < X; ++col)
            for (int c = 0; c < channels; ++c)
                at(col + 1, row + 1, c) = _buffer[(size_t(row) * size_t(X) + size_t(col)) * channels + size_t(c)] +
                                          at(col, row + 1, c) + at(col + 1, row, c) - at(col, row, c);
    for (int row = 0; row < Y; ++row) {
        // The window is cut off at the borders and the divisor shrinks with it, so the edges are
        // not pulled towards closed: with r = 3 a corner averages 4 × 4 = 16 texels, an inner
        // texel 7 × 7 = 49.
        const int r0 = std::max(row - r, 0), r1 = std::min(row + r, Y - 1) + 1;
        for (int col = 0; col < X; ++col) {
            const int c0 = std::max(col - r, 0), c1 = std::min(col + r, X - 1) + 1;
            const float count = float((r1 - r0) * (c1 - c0));
            for (int c = 0; c < channels; ++c) {
                const int32_t sum = at(c1, r1, c) - at(c0, r1, c) - at(c1, r0, c) + at(c0, r0, c);
                const float average = std::clamp(float(sum) / count / 255.0f, 0.0f, 1.0f);
                _blurBuffer[(size_t(row) * size_t(X) + size_t(col)) * channels + size_t(c)] =
                    uint8_t(std::nearbyint(average * 255.0f));
            }
        }
    }
}

bool CityFogSystem::IsExplored(const Engine::Vector3& position) const {
    if (!ready()) return false;
    const double scale = double(_size.x) / double(worldSize);
    const double x = double(position.x) * scale, z = double(position.z) * scale;
    // A position that is not a number, or a world size that is not a positive number, names no texel.
    if (!(worldSize > 0) || !std::isfinite(worldSize) || std::isnan(x) || std::isnan(z)) return false;
    const auto nearest = [](double v, int limit) {
        const double rounded = std::nearbyint(v);  // Halves go to the even neighbour.
        return int(std::clamp(rounded, 0.0, double(limit - 1)));
    };
    const int col = nearest(x, _size.x), row = nearest(z, _size.y);
    // Green in the unblurred buffer is the state now, so an area counts as explored as soon as it
    // is opened, ahead of the fade and without the blur's soft rim.
    return _buffer[(size_t(row) * size_t(_size.x) + size_t(col)) * channels + 1] != 0;
}

// Follows a ray from the point towards larger x and flips at each edge it crosses, so an odd count
// means inside. For the square from (0, 0) to (10, 10) and the point (5, 5) only the edge at x =
// 10 is crossed, giving true. An empty outline holds nothing.
bool CityFogSystem::IsInPoly(const std::vector<Engine::Vector2>& vertexs, float px, float py) {
    const size_t n = vertexs.size();
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        const Engine::Vector2 a = vertexs[i], b = vertexs[(i + 1) % n];
        if (a.y == b.y) continue;
        // Half-open in y, so that a vertex the row passes through counts for one of its edges only.
        if ((a.y <= py) == (b.y <= py)) continue;
        if (px < a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

void CityFogSystem::InitPoly(const std::vector<PolyArea>& areas) {
    if (!ready()) return;
    const int X = _size.x, Y = _size.y, texels = X * Y;
    for (int t = 0; t < texels; ++t) {
        const int row = t / X, col = t % X;
        // Row 0 lies at 2 × center.y: with center.y = -51.2 and 100 rows over 102.4 units that is
        // -102.4, and row 50 lies at -51.2.
        const float px = worldSize * float(col) / float(X), py = 2 * center.y + worldSize * float(row) / float(Y);
        for (const PolyArea& area : areas)
            if (IsInPoly(area.vertexs, px, py)) _aren2Color[area.areaId].push_back(t);
    }
}

// Marks the area open both before and now, (255, 255), so the fade does not change it.
void CityFogSystem::SetLight(int area) {
    auto found = _aren2Color.find(area);
    if (found == _aren2Color.end()) return;
    for (int t : found->second) _buffer[size_t(t) * channels] = full, _buffer[size_t(t) * channels + 1] = full;
}

// Marks the area closed before and open now, (0, 255), so the fade brings it in.
void CityFogSystem::SetLerp(int area) {
    auto found = _aren2Color.find(area);
    if (found == _aren2Color.end()) return;
    for (int t : found->second) _buffer[size_t(t) * channels] = 0, _buffer[size_t(t) * channels + 1] = full;
}

void CityFogSystem::OpenFog(int area) {
    if (!ready()) return;
    // Settles the earlier areas first: OpenFog(1) followed by OpenFog(2) turns area 1 from (0,
    // 255) into (255, 255) and writes (0, 255) for area 2, so area 2 fades in while area 1 holds
    // still.
    for (int opened : _lastAreaList) SetLight(opened);
    if (std::find(_lastAreaList.begin(), _lastAreaList.end(), area) == _lastAreaList.end()) {
        _lastAreaList.push_back(area);
        SetLerp(area);
    }
    UpdateTexture();
}

void CityFogSystem::OpenFog(const std::vector<int>& areas) {
    if (!ready()) return;
    for (int opened : _lastAreaList) SetLight(opened);
    for (int area : areas) {
        _lastAreaList.push_back(area);
        SetLerp(area);
    }
    UpdateTexture();
}

void CityFogSystem::InitOpenedFog(const std::vector<int>& areas) {
    if (!ready()) return;
    _lastAreaList.clear();
    for (int area : areas) SetLight(area);
    UpdateTexture();
}

void CityFogSystem::CloseFog(int area) {
    if (!ready()) return;
    if (auto found = _aren2Color.find(area); found != _aren2Color.end())
        for (int t : found->second) {
            uint8_t* texel = &_buffer[size_t(t) * channels];
            // Red takes the old state from green before green is cleared: an open texel becomes
            // (255, 0) and fades out, a closed one becomes (0, 0).
            texel[0] = texel[1] == full ? full : 0;
            texel[1] = 0;
        }
    UpdateTexture();
}

}  // namespace GameFrameWork
