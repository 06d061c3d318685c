// pack: turns an asset tree into an install folder and a CDN tree the client boots from.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "client/assets/pack/content_packer.h"
#include "client/assets/pack/package_builtins.h"
#include "client/core/app/app_types.h"
#include "engine/app/game_app.h"

// Options are bound to variables that `CLI11_PARSE` fills; then the types are registered, the tree
// is packed and the built-ins are copied. The exit code is 0 on success and 1 when that work
// throws a `std::exception`; a bad command line ends earlier, with CLI11's own code.
int main(int argc, char** argv) {
    CLI::App app("Packs an asset tree into an install folder and a CDN tree.");
    GameFrameWork::PackOptions options;
    std::vector<std::string> onDemand;
    std::vector<std::string> archived;
    app.add_option("source", options.source, "The asset tree")->required()->check(CLI::ExistingDirectory);
    app.add_option("output", options.output, "Where install/ and cdn/ are written")->required();
    app.add_option("--version-time", options.versionTime, "The version time, as \"1.2.3\"")->required();
    // A `PACK_SCRIPT_KEY` environment variable also meets the requirement, so the key need not
    // stand on the command line.
    app.add_option("--script-key", options.scriptKey, "The 22-character script key of the client's settings")
        ->required()
        ->envname("PACK_SCRIPT_KEY");
    app.add_option("--on-demand", onDemand, "A bundle path fetched when first needed (repeatable)");
    app.add_option("--archived", archived,
                   "A bundle path shipped inside the LZMA archives and unpacked on the first run (repeatable)");
    // Zero and negative counts are refused while parsing; without the option `PackOptions` keeps
    // the count it came with.
    app.add_option("--archives", options.archiveCount, "How many archives the archived bundles are dealt over")
        ->check(CLI::PositiveNumber);
    app.add_option("--combine", options.combined,
                   "A combined script file and the script folder it holds, as ASSET_PATH FOLDER (repeatable)");
    app.add_option("--alias-name-ext", options.aliasNameExt,
                   "The client's built-in text that sets the sound-bank padding");
    // Stays empty without `--builtin`, and the copy at the end is then skipped.
    std::filesystem::path builtin;
    app.add_option("--builtin", builtin,
                   "A folder copied into the install folder: the boot scene, Resources/ and settings.json, which gets "
                   "the script key")
        ->check(CLI::ExistingDirectory);
    app.add_option("--gpu-skin", options.gpuSkinModels,
                   "A skinned glTF model of the tree to bake for GPU skinning, as its asset path (repeatable)");
    app.add_option("--crowd", options.crowdModels,
                   "A skinned glTF model of the tree to bake for instanced crowds, as its asset path (repeatable)");
    std::vector<std::string> exposed;
    app.add_option("--gpu-skin-expose", exposed,
                   "A bone name that baked GPU-skin models expose to joints (repeatable)");
    // The macro returns from `main` on a parse error and after `--help`. The bound variables are
    // filled here and not before, so copying the lists into `options` has to come after.
    CLI11_PARSE(app, argc, argv);
    options.gpuSkinExposedBones.insert(exposed.begin(), exposed.end());
    options.onDemand.insert(onDemand.begin(), onDemand.end());
    options.archived.insert(archived.begin(), archived.end());
    try {
        // Templates are checked against the types the client registers, as the client would load them.
        Engine::RegisterEngine(GameFrameWork::RegisterClientTypes);
        GameFrameWork::ContentPacker::Pack(options);
        // The built-ins come second, so a pack that throws copies none of them.
        if (!builtin.empty())
            GameFrameWork::PackageBuiltins::Copy(builtin, options.output / "install", options.scriptKey);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pack: %s\n", error.what());
        return 1;
    }
    return 0;
}
