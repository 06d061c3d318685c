/*
 * Times the opening of one fog area, with its blur and upload, against the same change done by
 * hand on plain arrays. Four squares tile the city; area 1 is opened once at the start, and both
 * sides then go round areas 2, 3 and 4, each with its own counter. The hand-made side looks up
 * every area's texels before the timing, so a run only fills the mask, blurs it in two passes and
 * uploads it. The GL context has to come first.
 */
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/support/bench.h"
#include "client/render/fog/city_fog_system.h"
#include "engine/gpu/context.h"

namespace {

using GameFrameWork::CityFogSystem;
using GameFrameWork::PolyArea;

}  // namespace

BENCH(city_fog) {
    Engine::Gpu::Context context({.width = 4, .height = 4});
    CityFogSystem* fog = CityFogSystem::Instance();
    fog->textureSize = {100, 100};
    fog->worldSize = 102.4f;
    fog->center = {51.2f, -51.2f, -10};
    fog->blurSize = 3;
    fog->Startup();
    // A quarter of the city in each of four areas.
    std::vector<PolyArea> areas;
    for (int i = 0; i < 4; ++i) {
        // The index gives column and row: area 4 (i = 3) starts at x 51.2, y -51.2. Together the
        // areas cover x from 0 to 102.4 and y from -102.4 to 0.
        const float x = float(i % 2) * 51.2f, y = -102.4f + float(i / 2) * 51.2f;
        PolyArea area;
        area.areaId = i + 1;
        area.vertexs = {{x, y}, {x + 51.2f, y}, {x + 51.2f, y + 51.2f}, {x, y + 51.2f}};
        areas.push_back(area);
    }
    fog->InitPoly(areas);
    fog->OpenFog(1);
    int next = 2;
    const Bench::Work open = [&] {
        fog->OpenFog(next);
        next = next == 4 ? 2 : next + 1;
    };
    // The floor: the same change done by hand. The opened areas' texels written into a two-channel mask (the two
    // channels that carry anything), a box blur of the same radius by running sums, and the blurred texels uploaded
    // into an RG texture of the same size.
    const int X = fog->textureSize.x, Y = fog->textureSize.y, r = fog->blurSize;
    std::vector<std::vector<int>> texels(areas.size());
    for (int t = 0; t < X * Y; ++t) {
        const int row = t / X, col = t % X;
        // The world point of the texel: row 0 lies at y 2 * -51.2 = -102.4, and row 50 at -51.2,
        // where the upper two areas begin.
        const float px = fog->worldSize * float(col) / float(X),
                    py = 2 * fog->center.y + fog->worldSize * float(row) / float(Y);
        for (std::size_t a = 0; a < areas.size(); ++a)
            if (CityFogSystem::IsInPoly(areas[a].vertexs, px, py)) texels[a].push_back(t);
    }
    std::vector<std::uint8_t> mask(std::size_t(X * Y) * 2), blurred(mask.size());
    // Window sums outgrow a byte: with radius 3 a row's sum reaches 7 * 255 = 1785.
    std::vector<std::int32_t> rows(mask.size());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, X, Y, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    int floorNext = 2;
    const Bench::Work floor = [&] {
        for (std::size_t a = 0; a < areas.size(); ++a) {
            const bool opening = int(a) + 1 == floorNext;
            // All areas are rewritten on each run, so the one opened the time before goes back to
            // 255 in the first channel.
            for (int t : texels[a]) mask[std::size_t(t) * 2] = opening ? 0 : 255, mask[std::size_t(t) * 2 + 1] = 255;
        }
        floorNext = floorNext == 4 ? 2 : floorNext + 1;
        for (int row = 0; row < Y; ++row) {
            for (int c = 0; c < 2; ++c) {
                const std::uint8_t* in = &mask[std::size_t(row * X) * 2 + c];
                std::int32_t sum = 0;
                // Holds the first r texels only, as the loop adds the one at col + r before it
                // stores: with r = 3, columns 0 to 2 are summed here and column 3 joins at column
                // 0.
                for (int col = 0; col < std::min(r, X); ++col) sum += in[col * 2];
                for (int col = 0; col < X; ++col) {
                    if (col + r < X) sum += in[(col + r) * 2];
                    if (col - r - 1 >= 0) sum -= in[(col - r - 1) * 2];
                    rows[std::size_t(row * X + col) * 2 + c] = sum;
                }
            }
        }
        for (int col = 0; col < X; ++col) {
            // The window's columns, cut off at the edges: with r = 3, column 0 has 4 of them and
            // column 50 has 7.
            const int c0 = std::max(col - r, 0), c1 = std::min(col + r, X - 1) + 1;
            for (int c = 0; c < 2; ++c) {
                std::int32_t sum = 0;
                for (int row = 0; row < std::min(r, Y); ++row) sum += rows[std::size_t(row * X + col) * 2 + c];
                for (int row = 0; row < Y; ++row) {
                    if (row + r < Y) sum += rows[std::size_t((row + r) * X + col) * 2 + c];
                    if (row - r - 1 >= 0) sum -= rows[std::size_t((row - r - 1) * X + col) * 2 + c];
                    const int r0 = std::max(row - r, 0), r1 = std::min(row + r, Y - 1) + 1;
                    // Divides by the texels really in the window, 4 * 4 = 16 in a corner and 49
                    // inside, so the edges do not fade towards zero.
                    blurred[std::size_t(row * X + col) * 2 + c] =
                        std::uint8_t(std::nearbyint(float(sum) / float((r1 - r0) * (c1 - c0))));
                }
            }
        }
        // Bound on every run, so that the upload does not depend on what other GL calls left
        // bound.
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, X, Y, GL_RG, GL_UNSIGNED_BYTE, blurred.data());
    };
    Bench::Ratio("open and blur a fog area and upload it / the same by hand", open, floor, 10);
    glDeleteTextures(1, &texture);
    fog->Dispose();
}
