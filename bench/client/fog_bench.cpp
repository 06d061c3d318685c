#include <cstring>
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
    // The floor: one copy of the texel buffer, the least any change must touch.
    std::vector<uint8_t> copy(fog->buffer().size());
    const Bench::Work floor = [&] { std::memcpy(copy.data(), fog->buffer().data(), copy.size()); };
    Bench::Milliseconds("open and blur a fog area at 100x100", open, 1.0);
    Bench::Ratio("open and blur a fog area / one copy of its buffer", open, floor, 1000);
    fog->Dispose();
}
