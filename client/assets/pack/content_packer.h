#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace GameFrameWork {

/// Turns an asset tree into an install folder and a CDN tree the client can boot from.
///
/// Every file below `source` is an asset named by its path there ("UI/Win.prefab"). Assets are grouped into
/// bundles by the client's own naming rules (`TypeAB`); scripts ("LuaScript/<a/b>.lua") are stored as
/// "LuaScript/<a/b>.bytes", scrambled with the script key. The same input always gives the same bytes.
///
/// Files below "CustomDatas/" are loose files: copied as they are to the install folder and the CDN and listed in
/// "notABList"; sound banks below "CustomDatas/Audio/" are padded with zero bytes and renamed as the client expects,
/// the count following from `aliasNameExt`, the text the client holds as its built-in "AliasNameExt".
///
/// Output, below `output`:
/// - "install/ABAsset/<bundle file>" for every bundle but the on-demand ones, and the manifest bundle
///   "install/ABAsset/ABAsset";
/// - "install/Version.txt" (the version list, the manifest bundle included; language packs, the bundles below
///   "GameData/basedb_F/" and "GameData/language_F/", also in its "languageList") and "install/VersionTime.txt";
/// - with archived bundles: "install/ABAsset.pkglzma_<i>" for i below `archiveCount`, LZMA-alone archives (the
///   decoded size in the header) whose body "ABAsset.pkg_<i>" is its members laid end to end in path order, and
///   their index "install/PackageFileInfo.txt"; archived bundles are not in "install/ABAsset/";
/// - "cdn/ABAsset/<CDN name>" for every bundle and the manifest, named as the client downloads it, with
///   "cdn/VersionTime.txt" and the gzipped list "cdn/Version_<version number>_zip.txt".
struct PackOptions {
    std::filesystem::path source;
    std::filesystem::path output;
    std::string versionTime;         ///< "1.2.3"; it must convert to a version number.
    std::string scriptKey;           ///< The 22 characters the client reads as its `scriptKey` setting.
    std::set<std::string> onDemand;  ///< Bundle paths fetched when first needed: on the CDN only.
    /// Bundle paths shipped inside the archives and unpacked on the first run. None of them may be needed before:
    /// not the manifest, nor a bundle of scripts or of the base data the script loader reads.
    std::set<std::string> archived;
    std::size_t archiveCount = 1;  ///< Archived bundles are dealt over this many archives, in path order.
    /// Combined script files: the asset path of one ("LuaScript/all.bytes") → the folder below the tree whose ".lua"
    /// files it holds, in path order, each as a chunk named "@" + its path below "LuaScript/". The file is a
    /// big-endian 32-bit count of the index integers, then per chunk its name length and code length, then each
    /// chunk's name and code; scrambled like a script.
    std::map<std::string, std::string> combined;
    std::string aliasNameExt;
    /// Skinned glTF models of the tree ("Art/soldier.gltf") baked for GPU skinning. Each adds, beside the model,
    /// "<stem>.gpuskin" (the animation), "<stem>_gpuskin.bytes" (the raw bone texture), "<stem>_gpuskin_mesh.gltf"
    /// (the mesh) and "<stem>_gpuskin.mat" (its material); the tree gets the shader "GpuSkin/gpuskin_lit.glsl"
    /// (docs/gpu-skinning.md).
    std::vector<std::string> gpuSkinModels;
    std::set<std::string> gpuSkinExposedBones;  ///< Bone names that baked models expose to joints.
    /// Skinned glTF models of the tree baked for instanced crowds. Each adds, beside the model, one raw bone
    /// texture per clip, "<stem>_<clip>_ani_bake.raw.bytes", and the bones file "<stem>_bones.txt"
    /// (docs/crowds.md). A crowd names the model itself as its mesh.
    std::vector<std::string> crowdModels;
};

class ContentPacker {
public:
    /// Packs, replacing `output/install` and `output/cdn`. Throws an `Engine::Error` for a bad key or version time,
    /// an unreadable tree, an on-demand or archived name that is no bundle, a bundle both on demand and archived, an
    /// archived bundle needed before unpacking, a combined file that would replace an asset, or a
    /// template or material whose reference names no asset (the error names the referring file and the reference).
    /// A floor model "<name>_walkable.gltf" of the tree gets its walkable graph baked into "<name>_graph.bytes"
    /// beside it, which `Engine::NavGraph::Load` reads; a model with nothing walkable is an error.
    static void Pack(const PackOptions& options);
};

}  // namespace GameFrameWork
