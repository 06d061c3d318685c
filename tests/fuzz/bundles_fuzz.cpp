// Bundles: a ZIP file of assets opened from memory, its names indexed, and its text, template and material entries
// imported (images, models, fonts and sounds are left to their libraries).
#include <array>

#include "engine/base/error.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/asset_name_index.h"
#include "engine/content/content_importers.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(bundles) {
    Fuzz::RequireGraphics();  // Materials look up their shaders.
    const Engine::Ref<Engine::AssetBundle> bundle =
        Engine::AssetBundle::LoadFromMemory(Engine::Bytes(input.begin(), input.end()));
    if (!bundle) return;
    static constexpr std::array imported = {".txt", ".json", ".bytes", ".prefab", ".mat", ".scene"};
    for (const std::string& name : bundle->GetAllAssetNames()) {
        bundle->Contains(name);
        bundle->Contains(Engine::AssetNameIndex::BareName(name));
        const std::string extension = Engine::ContentImporters::Extension(name);
        if (std::find(imported.begin(), imported.end(), extension) == imported.end()) continue;
        try {
            bundle->LoadAsset(name);
        } catch (const std::exception&) {
        }
    }
    bundle->Unload(true);
}
