/*
 * Packs a folder of asset files into two outputs: an install tree and a CDN tree. The files are
 * read into a map by path, the bakes add generated assets to it, and the loose files are split
 * off. What remains is grouped into bundles, and the references between assets become dependencies
 * between bundles. Each bundle is then written, hashed and listed, and the manifest and version
 * list come last because they describe what was written before them. Packing also sets
 * process-wide state (the script key, the version times, a built-in text), and the script key must
 * be set before the tree is read.
 */
#include "client/assets/pack/content_packer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/pack/graph_bake.h"
#include "client/assets/paths/type_ab.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/writer/custom_data_controler.h"
#include "client/render/crowd/gpu_instancing_generate.h"
#include "client/render/gpuskin/gpu_skin_baker.h"
#include "client/render/gpuskin/gpu_skin_shader.h"
#include "client/text/localization/localization_res_manager.h"
#include "client/update/version/game_version.h"
#include "client/update/version/res_vo.h"
#include "client/update/version/version_list.h"
#include "client/update/version/version_number.h"
#include "engine/app/game_app.h"
#include "engine/base/compress.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/import/model_template.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view resourcesRoot = "Assets/ResourcesData/";
constexpr std::string_view scriptFolder = "LuaScript/";
constexpr std::string_view bundleSuffix = ".assetbundles";
constexpr std::string_view looseFolder = "CustomDatas/";
constexpr std::string_view audioFolder = "CustomDatas/Audio/";
constexpr std::string_view manifestEntry = "assetbundlemanifest.manifest";
constexpr std::string_view gpuSkinShaderFolder = "GpuSkin/";
constexpr std::string_view gpuSkinShaderFile = "gpuskin_lit.glsl";
constexpr std::string_view baseDataMark = "basedb_F";  // Base data, which the script loader reads.
constexpr std::string_view archiveName = "ABAsset.pkglzma_";
constexpr std::string_view bodyName = "ABAsset.pkg_";
constexpr std::string_view indexFile = "PackageFileInfo.txt";

// References are resolved against `path`, while bundle entries and the bundle naming rules use
// `entryPath`. The two differ for single scripts: "LuaScript/ui/main.lua" is fetched as
// "LuaScript/ui/main.bytes".
struct Asset {
    std::string path;       // Below the tree, with "/".
    std::string entryPath;  // Its path as the client fetches it: scripts end in ".bytes".
    std::string bundle;     // The bundle path.
    Engine::Bytes bytes;
};

bool IsScript(const std::string& path) { return path.starts_with(scriptFolder) && path.ends_with(".lua"); }

// Flattens a bundle path into one lower-case file name: "UI/Main" becomes "ui_main.assetbundles".
// The cast to unsigned char is needed because `std::tolower` is undefined for negative values,
// which a plain char may hold.
std::string BundleFileName(const std::string& bundlePath) {
    std::string name = bundlePath;
    for (char& c : name) {
        if (c == '/')
            c = '_';
        else
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name + std::string(bundleSuffix);
}

// Walks the whole document, so an "asset" string counts at any depth. An "asset" member that is
// not a string is no reference itself but is still searched for nested ones. Repeats are kept, as
// Pack gathers the target bundles in sets.
void CollectAssetReferences(const nlohmann::ordered_json& json, std::vector<std::string>& out) {
    if (json.is_object()) {
        if (const auto found = json.find("asset"); found != json.end() && found->is_string()) {
            out.push_back(found->get<std::string>());
        }
        for (const auto& item : json.items()) CollectAssetReferences(item.value(), out);
    } else if (json.is_array()) {
        for (const auto& item : json) CollectAssetReferences(item, out);
    }
}

/// The asset paths a template or material names; none for other kinds. Names that may be an asset or something
/// else (a material's shader, by path or by built-in name) go to `optional`.
std::vector<std::string> ReferencesOf(const Asset& asset, std::vector<std::string>* optional = nullptr) {
    const bool isTemplate = asset.path.ends_with(".prefab");
    const bool isMaterial = asset.path.ends_with(".mat");
    // Decided by extension before parsing, so that pictures, scripts and other non-JSON files are
    // not handed to the parser.
    if (!isTemplate && !isMaterial) return {};
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(Engine::AsText(asset.bytes));
    } catch (const std::exception& error) {
        throw Engine::Error("{}: not JSON: {}", asset.path, error.what());
    }
    std::vector<std::string> references;
    if (isTemplate) {
        CollectAssetReferences(json, references);
    } else if (json.is_object()) {
        if (json.contains("textures") && json["textures"].is_object()) {
            for (const auto& entry : json["textures"].items()) {
                if (entry.value().is_string()) references.push_back(entry.value().get<std::string>());
            }
        }
        if (optional && json.contains("shader") && json["shader"].is_string())
            optional->push_back(json["shader"].get<std::string>());
    }
    return references;
}

/// The asset a reference names: its exact path, else the one asset whose path without extension it is; a reference
/// without a folder may also be the file name or bare name of one asset, as the client finds assets.
const Asset* Resolve(const std::map<std::string, Asset>& assets, const std::string& named) {
    // "Main.mixer#Music" names a part of the asset "Main.mixer", which is what the bundle must hold.
    const std::string reference = named.substr(0, named.find('#'));
    // An exact path wins outright, so a full name stays usable even where its form without the
    // extension would be ambiguous.
    if (const auto found = assets.find(reference); found != assets.end()) return &found->second;
    const Asset* match = nullptr;
    for (const auto& [path, asset] : assets) {
        const std::size_t dot = path.rfind('.');
        // The dot must lie in the last path part to start an extension: in "v1.2/readme" a "/"
        // follows it, so that file is passed over. For "UI/Main.png" the dot is at 7, which fits
        // the reference "UI/Main" of length 7.
        if (dot != std::string::npos && path.find('/', dot) == std::string::npos &&
            path.compare(0, dot, reference) == 0 && dot == reference.size()) {
            if (match) return nullptr;  // Ambiguous: two files differ only in their extension.
            match = &asset;
        }
    }
    // A reference with a folder ends here, found or not. Past this line `match` is null, so the
    // search by file name can reuse it to notice a second hit.
    if (match || reference.find('/') != std::string::npos) return match;
    for (const auto& [path, asset] : assets) {
        const std::string file = fs::path(path).filename().string();
        if (file != reference && fs::path(path).stem().string() != reference) continue;
        if (match) return nullptr;  // Ambiguous: the name is that of two files.
        match = &asset;
    }
    return match;
}

// The map sorts assets by path, whereas the directory walk has no defined order. The later loops
// over it therefore fill bundles in the same order on each run.
std::map<std::string, Asset> ReadTree(const fs::path& source) {
    if (!fs::is_directory(source)) throw Engine::Error("the asset tree {} is no folder", source.string());
    std::map<std::string, Asset> assets;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        Asset asset;
        // `generic_string` gives "/" on every platform, which the folder prefix tests and the
        // bundle rules depend on.
        asset.path = fs::relative(entry.path(), source).generic_string();
        asset.bytes = Engine::Files::ReadBytes(entry.path());
        if (IsScript(asset.path)) {
            // Drops the four characters of ".lua" before adding the new ending. `CodeLua` then
            // changes the bytes in place, using the key that Pack has set before calling here.
            asset.entryPath = asset.path.substr(0, asset.path.size() - 4) + ".bytes";
            AssetManager::CodeLua(asset.bytes);
        } else {
            asset.entryPath = asset.path;
        }
        // The bundle is worked out from the path the client will ask for, not the one on disk, so
        // a script is placed by its ".bytes" name. A path that `isOneFile` accepts becomes a
        // bundle of its own.
        asset.bundle = TypeAB::isOneFile(asset.entryPath) ? asset.entryPath : TypeAB::GetFileABPath(asset.entryPath);
        // The key is copied before the asset is moved from, because a pair builds its first member
        // before its second.
        assets.emplace(asset.path, std::move(asset));
    }
    return assets;
}

/// Appends every bundle `bundle` depends on, dependencies first, each once.
void OpenOrder(const std::string& bundle, const std::map<std::string, std::set<std::string>>& direct,
               std::set<std::string>& seen, std::vector<std::string>& order) {
    const auto found = direct.find(bundle);
    if (found == direct.end()) return;
    for (const std::string& dependency : found->second) {
        // Marking a bundle before descending ends cycles. If A needs B and B needs A, opening A
        // with A already in `seen` visits B, skips A and lists just B.
        if (!seen.insert(dependency).second) continue;
        OpenOrder(dependency, direct, seen, order);
        // Appended after the recursion, so that what a dependency needs stands before it: for A
        // needing B and B needing C, the order is C, B.
        order.push_back(dependency);
    }
}

// Writes four bytes, highest first, so 258 becomes 0, 0, 1, 2. Only the low 32 bits are written,
// so counts and lengths must fit in them.
void PutBigEndian(Engine::Bytes& out, std::size_t value) {
    const auto word = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(word >> shift));
}

/// The combined script file of every script below `folder`, still unscrambled.
Engine::Bytes CombinedScripts(const fs::path& source, const std::string& folder) {
    std::map<std::string, Engine::Bytes> chunks;  // By name: path order.
    const fs::path root = source / folder;
    if (!fs::is_directory(root))
        throw Engine::Error("the combined scripts' folder {} is no folder of the tree", folder);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = fs::relative(entry.path(), source).generic_string();
        if (!entry.is_regular_file() || !IsScript(path)) continue;
        // The name drops the script folder but keeps the extension: "LuaScript/net/a.lua" is
        // stored as "@net/a.lua". The code is read from disk again because the copies in the asset
        // map have already gone through `CodeLua`.
        chunks.emplace("@" + path.substr(scriptFolder.size()), Engine::Files::ReadBytes(entry.path()));
    }
    Engine::Bytes out;
    // The first number counts the lengths that follow, two for each script. Two scripts give 4 and
    // then four lengths, so the first name starts at byte 20. A folder without scripts gives a
    // lone zero.
    PutBigEndian(out, chunks.size() * 2);
    for (const auto& [name, code] : chunks) {
        PutBigEndian(out, name.size());
        PutBigEndian(out, code.size());
    }
    // Must walk the map in the same order as the loop above, since the data carries no separators
    // and is matched to its lengths by position alone.
    for (const auto& [name, code] : chunks) {
        out.insert(out.end(), name.begin(), name.end());
        out.insert(out.end(), code.begin(), code.end());
    }
    return out;
}

// Makes an asset that was not read from the tree. Its fetch path equals its path, and it gets its
// bundle by the same rule as a file that was read.
Asset Generated(const std::string& path, Engine::Bytes bytes) {
    Asset asset{.path = path, .entryPath = path, .bundle = {}, .bytes = std::move(bytes)};
    asset.bundle = TypeAB::isOneFile(path) ? path : TypeAB::GetFileABPath(path);
    return asset;
}

/// Bakes each GPU-skin model into the assets beside it.
void BakeGpuSkinModels(const PackOptions& options, std::map<std::string, Asset>& assets) {
    for (const std::string& modelPath : options.gpuSkinModels) {
        const auto model = assets.find(modelPath);
        if (model == assets.end()) throw Engine::Error("the GPU-skin model {} is no asset of the tree", modelPath);
        const fs::path path(modelPath);
        const std::string folder = path.parent_path().generic_string();
        // The prefix keeps the folder and drops the extension: "Roles/Hero.gltf" gives
        // "Roles/Hero", hence "Roles/Hero_gpuskin.mat". A model at the top of the tree gets no
        // leading "/", which would make its path differ from the relative ones in the map.
        const std::string prefix = (folder.empty() ? "" : folder + "/") + path.stem().string();
        GpuSkinBakeOptions bakeOptions;
        bakeOptions.shaderAsset = std::string(gpuSkinShaderFile);
        bakeOptions.exposedBones = options.gpuSkinExposedBones;
        GpuSkinBake bake = GpuSkinBaker::Bake(model->second.bytes, modelPath, bakeOptions);
        std::vector<Asset> made;
        made.push_back(Generated(prefix + ".gpuskin", Engine::ToBytes(bake.animation)));
        made.push_back(Generated(prefix + "_gpuskin.bytes", std::move(bake.texture)));
        made.push_back(Generated(prefix + "_gpuskin_mesh.gltf", Engine::ToBytes(bake.mesh)));
        made.push_back(Generated(prefix + "_gpuskin.mat", Engine::ToBytes(bake.material)));
        for (Asset& asset : made) {
            // Stops a bake from hiding a file of the tree. It also catches a model that is listed
            // twice, whose second bake would make the same names.
            if (assets.contains(asset.path))
                throw Engine::Error("the GPU-skin bake of {} would replace {}", modelPath, asset.path);
            assets.emplace(asset.path, std::move(asset));
        }
        // One shader file for the tree, which materials name by its file name as the client finds it.
        const std::string shaderPath = std::string(gpuSkinShaderFolder) + std::string(gpuSkinShaderFile);
        // The first model adds the shader and later ones share it. A file already in the tree at
        // this path is kept instead of the built-in source.
        if (!assets.contains(shaderPath))
            assets.emplace(shaderPath, Generated(shaderPath, Engine::ToBytes(GpuSkinShader::Source())));
    }
}

/// Bakes the walkable graph of each floor model, "<name>_walkable.gltf", into "<name>_graph.bytes" beside it.
void BakeNavGraphs(std::map<std::string, Asset>& assets) {
    static constexpr std::string_view floorEnd = "_walkable.gltf";
    // The floor names are gathered first, so that the baking loop does not walk the map while it
    // adds to it.
    std::vector<std::string> floors;
    for (const auto& [path, asset] : assets)
        if (path.ends_with(floorEnd)) floors.push_back(path);
    for (const std::string& modelPath : floors) {
        // "Maps/Town_walkable.gltf" gives "Maps/Town_graph.bytes": the whole ending is replaced,
        // not just the extension.
        const std::string graphPath = modelPath.substr(0, modelPath.size() - floorEnd.size()) + "_graph.bytes";
        if (assets.contains(graphPath)) throw Engine::Error("the graph of {} would replace {}", modelPath, graphPath);
        // Lets the bake ask for further files by their path in the tree. It answers from the map
        // in memory and gives nothing for an unknown path, leaving it to the bake to decide what
        // that means.
        const auto read = [&](std::string_view name) -> std::optional<Engine::Bytes> {
            const auto found = assets.find(std::string(name));
            if (found == assets.end()) return std::nullopt;
            return found->second.bytes;
        };
        Engine::Bytes graph = GraphBake::FromModel(assets.at(modelPath).bytes, modelPath, read);
        assets.emplace(graphPath, Generated(graphPath, std::move(graph)));
    }
}

/// Refuses a template that the client's loader would refuse, with the loader's own message. Asset names are checked
/// apart, against the tree. The registry holds what the program registered (the client's types, for `pack`).
void CheckTemplates(const std::map<std::string, Asset>& assets) {
    Engine::RegisterEngine();
    for (const auto& [path, asset] : assets)
        if (path.ends_with(".prefab"))
            Engine::SceneFile::CheckTemplate(Engine::AsText(asset.bytes), std::string(resourcesRoot) + asset.entryPath);
}

/// Bakes each crowd model's clips into bone textures beside it.
void BakeCrowdModels(const PackOptions& options, std::map<std::string, Asset>& assets) {
    if (options.crowdModels.empty()) return;
    Engine::RegisterEngine();
    for (const std::string& modelPath : options.crowdModels) {
        const auto model = assets.find(modelPath);
        if (model == assets.end()) throw Engine::Error("the crowd model {} is no asset of the tree", modelPath);
        const fs::path path(modelPath);
        const std::string folder = path.parent_path().generic_string();
        const std::string prefix = (folder.empty() ? "" : folder + "/") + path.stem().string();
        Engine::Ref<Engine::SceneObject> made =
            Engine::ModelTemplate::Decode(model->second.bytes, modelPath, {}).Build();
        Engine::Ref<Engine::SceneObject> root = Engine::SceneObject::Instantiate(*made);
        // Destroys the instance on each way out of this round, including when the bake throws. It
        // is declared after `root`, so it runs while that reference still holds the object.
        struct Cleanup {
            Engine::SceneObject* object;
            ~Cleanup() { Engine::SceneObject::DestroyImmediate(object); }
        } cleanup{root.get()};
        GpuInstancingGenerate::ModelBake bake;
        try {
            bake = GpuInstancingGenerate::BakeModel(*root);
        } catch (const Engine::Error& error) {
            // Thrown again with the model's path in front, since the bake is given only the object
            // and not the file it came from.
            throw Engine::Error("{}: {}", modelPath, error.what());
        }
        std::vector<Asset> baked;
        // One texture for each clip: the clip "run" of "Crowd/Fan.gltf" becomes
        // "Crowd/Fan_run_ani_bake.raw.bytes".
        for (auto& [clip, texture] : bake.clips)
            baked.push_back(Generated(prefix + "_" + clip + "_ani_bake.raw.bytes", std::move(texture)));
        baked.push_back(Generated(prefix + "_bones.txt", Engine::ToBytes(bake.bones)));
        for (Asset& asset : baked) {
            if (assets.contains(asset.path))
                throw Engine::Error("the crowd bake of {} would replace {}", modelPath, asset.path);
            assets.emplace(asset.path, std::move(asset));
        }
    }
}

void Publish(const fs::path& folder, const std::string& name, const Engine::Bytes& bytes) {
    fs::create_directories(folder);
    Engine::Files::Replace(folder / name, bytes);
}

/// One archive being filled: its decoded body and the index lines of its members.
struct Archive {
    Engine::Bytes body;
    // Keyed by bundle path, each with its start, length and checksum within `body`. The name of
    // the body is added when the archives are published, as the archive's number is first known
    // there.
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
};

/// Refuses archived names the client could not do without until it has unpacked them.
void CheckArchived(const PackOptions& options, const std::map<std::string, Asset>& assets,
                   const std::map<std::string, Engine::BundleWriter>& writers) {
    if (options.archived.empty()) return;
    // With a count of zero Pack would have no archive to index when it places the first archived
    // bundle.
    if (options.archiveCount == 0) throw Engine::Error("archived bundles need at least one archive");
    for (const std::string& name : options.archived) {
        if (!writers.contains(name)) throw Engine::Error("the archived bundle {} holds no asset", name);
        // The two contradict each other: an on-demand bundle is left out of the install folder,
        // while an archived one ships there inside an archive.
        if (options.onDemand.contains(name))
            throw Engine::Error("the bundle {} cannot be both on demand and archived", name);
    }
    for (const auto& [path, asset] : assets) {
        if (!options.archived.contains(asset.bundle)) continue;
        if (asset.entryPath.starts_with(scriptFolder) || asset.entryPath.find(baseDataMark) != std::string::npos)
            throw Engine::Error("the bundle {} holds {}, which the scripts read before the archives are unpacked",
                                asset.bundle, asset.entryPath);
    }
}

/// Writes the archives and their index into the install folder.
void PublishArchives(const fs::path& install, std::vector<Archive>& archives) {
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    nlohmann::ordered_json files = nlohmann::ordered_json::object();
    for (std::size_t index = 0; index < archives.size(); ++index) {
        Archive& archive = archives[index];
        const std::string name = std::string(archiveName) + std::to_string(index);
        const std::string body = std::string(bodyName) + std::to_string(index);
        const Engine::Bytes packed = Engine::Compress::LzmaEncodeSized(archive.body);
        Publish(install, name, packed);
        // The members of all archives go into one object. Their keys cannot clash, because each
        // bundle is put into a single archive.
        for (auto& [key, value] : archive.members.items()) {
            value["parentName"] = body;
            members[key] = std::move(value);
        }
        files[name] = {{"length", packed.size()},
                       {"md5", MD5Util::GetMD5WithBytes(&packed)},
                       {"fileName", name},
                       {"index", index}};
        // The decoded body is listed with its own length and checksum although only the packed
        // file is written. For archive 0 these are "ABAsset.pkg_0" and "ABAsset.pkglzma_0".
        files[body] = {{"length", archive.body.size()},
                       {"md5", MD5Util::GetMD5WithBytes(&archive.body)},
                       {"fileName", body},
                       {"index", index}};
    }
    const nlohmann::ordered_json root{{"fileInfo", std::move(members)}, {"packgeInfo", std::move(files)}};
    Publish(install, std::string(indexFile), Engine::ToBytes(root.dump()));
}

}  // namespace

void ContentPacker::Pack(const PackOptions& options) {
    if (!VersionNumber(options.versionTime)) {
        throw Engine::Error("the version time {} is no version number", options.versionTime);
    }
    // Has to come before `ReadTree`, which already passes the scripts through `CodeLua`.
    AssetManager::SetCodeKey(options.scriptKey);
    std::map<std::string, Asset> assets = ReadTree(options.source);
    CheckTemplates(assets);
    // The bakes run before the loose files are split off and the references are scanned, so
    // generated files are bundled like the others and generated materials add their dependencies.
    BakeGpuSkinModels(options, assets);
    BakeCrowdModels(options, assets);
    BakeNavGraphs(assets);
    std::map<std::string, Asset> looseFiles;
    for (auto at = assets.begin(); at != assets.end();) {
        if (!at->first.starts_with(looseFolder)) {
            ++at;
            continue;
        }
        // The iterator moves on before its node leaves the map, so the loop stays valid, and the
        // node changes maps without copying the bytes. Loose files are gone from `assets` when
        // references are resolved, so no template or material can resolve a name to one.
        looseFiles.insert(assets.extract(at++));
    }
    for (const auto& [assetPath, folder] : options.combined) {
        if (assets.contains(assetPath))
            throw Engine::Error("the combined script file {} is already an asset", assetPath);
        Asset asset{
            .path = assetPath, .entryPath = assetPath, .bundle = {}, .bytes = CombinedScripts(options.source, folder)};
        // The combined file goes through `CodeLua` once as a whole, not script by script. The
        // single scripts stay in the pack beside it.
        AssetManager::CodeLua(asset.bytes);
        asset.bundle = TypeAB::isOneFile(assetPath) ? assetPath : TypeAB::GetFileABPath(assetPath);
        assets.emplace(assetPath, std::move(asset));
    }

    // Bundles by path, their entries and the bundles their assets name.
    std::map<std::string, Engine::BundleWriter> writers;
    std::map<std::string, std::set<std::string>> direct;
    for (const auto& [path, asset] : assets) {
        writers[asset.bundle].Add(std::string(resourcesRoot) + asset.entryPath, asset.bytes);
        direct[asset.bundle];
        std::vector<std::string> optional;
        const std::vector<std::string> references = ReferencesOf(asset, &optional);
        for (const std::string& reference : optional) {
            const Asset* target = Resolve(assets, reference);
            // An optional name that resolves to nothing is passed over, as it may be a built-in
            // shader, whereas the loop below throws for a missing asset. A target in the same
            // bundle adds no dependency, since it is opened together with the asset.
            if (target && target->bundle != asset.bundle) direct[asset.bundle].insert(target->bundle);
        }
        for (const std::string& reference : references) {
            const Asset* target = Resolve(assets, reference);
            if (!target) throw Engine::Error("{} names {}, which is no asset of the tree", path, reference);
            if (target->bundle != asset.bundle) direct[asset.bundle].insert(target->bundle);
        }
    }
    for (const std::string& name : options.onDemand) {
        if (!writers.contains(name)) throw Engine::Error("the on-demand bundle {} holds no asset", name);
    }
    CheckArchived(options, assets, writers);
    // No more archives than archived bundles, so none is left empty: two bundles with a count of
    // five make two archives. With nothing archived the list is empty, whatever the count.
    std::vector<Archive> archives(std::min(options.archiveCount, options.archived.size()));
    std::size_t archivedSoFar = 0;

    const fs::path install = options.output / "install";
    const fs::path cdn = options.output / "cdn";
    // The checks of options and references come before this, so a pack they refuse leaves the
    // earlier output in place. Both folders are cleared so that bundles that no longer exist do
    // not linger.
    fs::remove_all(install);
    fs::remove_all(cdn);
    const fs::path installBundles = install / std::string(PathData::URL_UNCOMPRESS_ASSET);
    const fs::path cdnBundles = cdn / std::string(PathData::URL_UNCOMPRESS_ASSET);

    // These fields belong to a shared instance and are not put back, so later code in the same
    // process sees this pack's version time.
    GameVersion& version = GameVersion::instance();
    version.serverVersionTime.clear();
    version.resVersionTime = options.versionTime;

    Serialization list;
    nlohmann::ordered_json dependencies = nlohmann::ordered_json::object();
    for (const auto& [bundle, writer] : writers) {
        const Engine::Bytes bytes = writer.Finish();
        ResVO record;
        record.SetResData(bundle, BundleFileName(bundle), options.onDemand.contains(bundle));
        record.md5 = MD5Util::GetMD5WithBytes(&bytes);
        record.size = static_cast<std::int32_t>(bytes.size());
        // An archived bundle goes into an archive, an on-demand one is left out of the install
        // folder, and any other is written there as a file. All three kinds are published to the
        // CDN and listed.
        if (options.archived.contains(bundle)) {
            // Spreads the bundles over the archives in even, unbroken runs. With five bundles and
            // two archives, places 0 to 4 give 0, 0, 0, 1, 1. The place stays below the number of
            // archived names, so the index stays in range.
            Archive& archive = archives[archivedSoFar++ * archives.size() / options.archived.size()];
            // The start is the body's size before this bundle is appended, so the entry must be
            // made first. After a first bundle of 100 bytes, the second starts at 100.
            archive.members[bundle] = {
                {"startIndex", archive.body.size()}, {"length", bytes.size()}, {"md5", record.md5}};
            archive.body.insert(archive.body.end(), bytes.begin(), bytes.end());
        } else if (!record.dynamic) {
            Publish(installBundles, record.fileName, bytes);
        }
        Publish(cdnBundles, record.wwwFilePath(), bytes);
        list.abList.push_back({record.name, record.fileName, record.md5, record.size, record.dynamic});
        // Language packs are listed again, so that the client counts the shipped ones as present and current.
        if (LocalizationResManager::CheckLanguageRes(record)) list.languageList.push_back({record.name, record.md5});

        // Starting with the bundle itself keeps it out of its own list even when its dependencies
        // lead back to it.
        std::set<std::string> seen{bundle};
        std::vector<std::string> order;
        OpenOrder(bundle, direct, seen, order);
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        // The manifest lists file names rather than bundle paths, in the order in which they have
        // to be opened.
        for (const std::string& dependency : order) names.push_back(BundleFileName(dependency));
        dependencies[record.dependencyPath()] = std::move(names);
    }

    // The padding count is the client's own rule over its built-in text.
    Engine::Resources::Register(
        "AliasNameExt.txt", Engine::MakeRef<Engine::TextAsset>("AliasNameExt", Engine::ToBytes(options.aliasNameExt)));
    // Comes after the text is registered, so that the length is taken from this pack's text.
    CustomDataControler::ResetAliasLen();
    const auto padding = static_cast<std::size_t>(CustomDataControler::GetAliasLen());
    for (auto& [path, file] : looseFiles) {
        std::string name = path;
        Engine::Bytes bytes = file.bytes;
        if (path.starts_with(audioFolder) &&
            CustomDataControler::IsPaddedSoundBank(fs::path(path).filename().string())) {
            // The zeros go in before the checksum and size are taken, so the list describes the
            // padded file. With a padding of 8, a bank of 100 bytes is listed as 108.
            bytes.resize(bytes.size() + padding, 0);
            const fs::path original(path);
            name = (original.parent_path() /
                    (original.stem().string() + CustomDataControler::GetAliasNameExt() + original.extension().string()))
                       .generic_string();
        }
        // Split into folder and file name because `Publish` creates just the folder it is given,
        // and loose files may lie several folders deep.
        const fs::path relative(name);
        Publish(install / relative.parent_path(), relative.filename().string(), bytes);
        Publish(cdn / relative.parent_path(), relative.filename().string(), bytes);
        list.notABList.push_back(
            {name, MD5Util::GetMD5WithBytes(&bytes), static_cast<std::int32_t>(bytes.size()), false});
    }

    // Written after the loop because it needs the finished dependency list of each bundle. It is
    // published and listed like a bundle, but has no entry in its own table.
    Engine::BundleWriter manifestWriter;
    manifestWriter.Add(std::string(manifestEntry), nlohmann::ordered_json{{"bundles", dependencies}}.dump());
    const Engine::Bytes manifestBytes = manifestWriter.Finish();
    ResVO manifest;
    manifest.SetResData(std::string(PathData::MAIN_FEAST_NAME), std::string(PathData::MAIN_FEAST_NAME), false);
    manifest.md5 = MD5Util::GetMD5WithBytes(&manifestBytes);
    manifest.size = static_cast<std::int32_t>(manifestBytes.size());
    Publish(installBundles, manifest.fileName, manifestBytes);
    Publish(cdnBundles, manifest.wwwFilePath(), manifestBytes);
    list.abList.push_back({manifest.name, manifest.fileName, manifest.md5, manifest.size, false});

    // The archives go to the install folder alone, since the CDN already has each archived bundle
    // as a file. The version list does not name them; their index file does.
    if (!archives.empty()) PublishArchives(install, archives);

    // Taken once all records are in. The install folder gets this text plain and the CDN gets it
    // gzipped, so both describe the same files.
    const std::string listText = list.ToText();
    Publish(install, GameVersion::VERSION_NAME, Engine::ToBytes(listText));
    Publish(install, GameVersion::VERSION_TIME_NAME, Engine::ToBytes(options.versionTime));
    // The hot update asks the CDN for the version time, then for the gzipped list named by its version number.
    const std::string number = std::to_string(GameVersion::vesionForNum(options.versionTime));
    Publish(cdn, GameVersion::VERSION_TIME_NAME, Engine::ToBytes(options.versionTime));
    Publish(cdn, "Version_" + number + "_zip.txt", Engine::Compress::GzipCompress(Engine::AsBytes(listText)));
}

}  // namespace GameFrameWork
