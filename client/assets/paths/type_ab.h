#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

/// The folder markers that group assets into bundles. An asset is a bundle of its own unless a marker in its path
/// groups it with its neighbours; the packer applies the same rules. Every operation first turns "\" into "/".
class TypeAB {
public:
    static void Reflect(Engine::TypeBuilder<TypeAB>& type);

    enum class ETYPTE { A = 0, F = 1, Null = 2 };

    static const std::vector<std::string>& aFloder();  ///< Group by the marked folder itself.
    static const std::vector<std::string>& fFloder();  ///< Group by the parent folder.
    static const std::vector<std::string>& oFloder();

    /// The bundle path of an asset path: the deepest "_A" folder, else the parent folder of a data, "_F" or script
    /// path, else the path itself.
    static std::string GetFileABPath(std::string_view path);
    /// The asset's name inside its bundle: the bare file name for grouped assets, else the path.
    static std::string GetFileABName(std::string_view path);
    /// Whether the asset is a bundle of its own.
    static bool isOneFile(std::string_view path);

    bool isTypeA(std::string_view path) const { return DirectsType(path) == ETYPTE::A; }
    bool isTypeF(std::string_view path) const { return DirectsType(path) == ETYPTE::F; }
    bool isTypeO(std::string_view path) const;

private:
    static std::string RePlace(std::string_view path);
    ETYPTE DirectsType(std::string_view path) const;
    static long IndexMax(const std::vector<std::string>& floader, std::string_view path);
};

/// Fixed folder and file names of the resource store and of the packer.
class PathData {
public:
    static void Reflect(Engine::TypeBuilder<PathData>& type);

    static constexpr std::string_view URL_UNCOMPRESS_ASSET = "ABAsset";
    static constexpr std::string_view MAIN_FEAST_NAME = "ABAsset";
    static constexpr std::string_view URL_CUSTOM_ASSET = "CustomDatas";
    static constexpr std::string_view URL_DYNAMIC_DOWN_ASSET = "DynamicDown";
    static constexpr std::string_view URL_FIXGAME_FILE = "FixGame.txt";
    static constexpr std::string_view EDITOR_URL_RESROUCES = "Assets/ResourcesData";
    static constexpr std::string_view RES_PARENT_PATH = "Assets/ResourcesData";
    static constexpr std::string_view AB_A_FLODER_LUA_PATH = "LuaScript";
    static constexpr std::string_view AB_F_FLODER_GAME_DATA_PATH = "GameData";
    static constexpr std::string_view AB_O_FLODER_GAME_BASE_DATA = "GameData/basedb_F/basedata/";
    static constexpr std::string_view AB_O_FLODER_BRONDEL_SCENE = "Scenes/Stream";

    // Read by the packer only.
    static constexpr std::string_view URL_DYNAMIC_ASSET = "DynamicAssets";
    static constexpr std::string_view URL_DYNAMIC_CUSTOM_ASSET = "DynamicCustomAssets";
    static constexpr std::string_view URL_LUA_AB_ASSET = "LuaAsset";
    static constexpr std::string_view URL_RESOURCES_LIB = "Assets/ResourcesLib";
    static constexpr std::string_view CUSTOM_ASSET_PATH = "Assets/CustomDatas";
    static constexpr std::string_view SHADER_LIST_PATH = "Assets/ResourcesData/Shader_A";
    static constexpr std::string_view PROTO_SERVER_CONFIG = "Proto";

    /// Does nothing: the constants need no set-up.
    static void Init() {}
    /// The bundle file name of a manifest dependency entry: an entry holding ".assetbundles" whole, else the part
    /// before its first "_".
    static std::string GetBundleName(std::string_view mainfestPath);
    static std::string ReplaceWin(const std::string& path) { return path; }
};
