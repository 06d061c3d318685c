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
    static constexpr std::string_view SHADER_GO_PATH = "Assets/ResourcesData/Shader_A";
    static constexpr std::string_view WIDGET_SHADER_LIST_PATH = "Assets/ResourcesData/Shader_A/Widget";
    static constexpr std::string_view AB_O_FLODER_VQ7_SHADER = "Vq7_Shader_A";
    static constexpr std::string_view AB_O_FLODER_VQ7_ROLLER_SCENE = "Scenes/Vq7RollerScene";
    static constexpr std::string_view AB_O_FLODER_DESIGN_ASSET = "/ArtWork/";
    static constexpr std::string_view AB_TEXTURE_DYNAMIC_ASSET = "UITexture/DynamicTexture/";
    static constexpr std::string_view AB_O_FLODER_DESGIN_GPUSKIN_ASSET = "/gpuSkin/";
    static constexpr std::string_view HOTFIX_DLL_PATH = "Plugins/HotfixCS";
    static constexpr std::string_view HOTFIX_DLL_AOT_PATCH = "Plugins/HotfixCS/AOTPatch/";
    static constexpr std::string_view HOTFIX_DLL_IN_EDITOR_PATH = "/../HotUpdate/HotUpdateDlls/StandaloneWindows64/";
    static constexpr std::string_view HOTFIX_PDB_IN_EDITOR_PATH = "/../HotUpdate/HotUpdateDlls/StandaloneWindows64/";
    static constexpr std::string_view HOTFIX_DLL_AOT_PATCH_EDITOR =
        "/../HotUpdate/AssembliesPostIl2CppStrip/StandaloneWindows64/";
    static constexpr std::string_view LuaTemplatePath = "Assets/Editor/Vq7/Lua/Template/";

    // Folders of the packer below the data folder, the project root and the install folder.
    static std::string RELEASE_CUSTOM_ASSET_PATH() { return InstallFolder() + "/CustomDatas"; }
    static std::string AUDIO_SRC_PATH() { return DataFolder() + "/Audio"; }
    static std::string PACKAGE_PATH_PC() { return ProjectRoot() + "/Packages/PC"; }
    static std::string PACKAGE_PATH_ANDROID() { return ProjectRoot() + "/Packages/Android"; }
    static std::string PACKAGE_PATH_IOS() { return ProjectRoot() + "/Packages/IOS"; }
    static std::string RELEASE_PACKAGE_PATH_PC() { return ProjectRoot() + "/Packages/PC/Release"; }
    static std::string RELEASE_PACKAGE_PATH_ANDROID() { return ProjectRoot() + "/Packages/Android/Release"; }
    static std::string RELEASE_PACKAGE_PATH_IOS() { return ProjectRoot() + "/Packages/IOS/Release"; }
    static std::string RESOURCE_UISOURCE_PATH() { return DataFolder() + "/ResourcesLib/UI/UISource"; }
    static std::string RESOURCE_INFO_PATH() { return DataFolder() + "/ResourcesLib/Resources"; }
    static std::string RESOURCES_DEV_PATH() { return DataFolder() + "/ResourcesData"; }
    static std::string DEV_LUA_PATH() { return DataFolder() + "/Script/LuaScript"; }
    static std::string RELEASE_LUA_PATH() { return DataFolder() + "/ResourcesData/LuaScript"; }
    static std::string WIN_RELEASE_PACKAGE_LUA_PATH() { return InstallFolder() + "/LuaScript"; }
    static std::string WIN_GAME_DATA_PATH_WIN() { return DataFolder() + "/ResourcesData/GameData"; }
    static std::string WIN_RELEASE_LUA_PATH() { return DataFolder() + "/Resources/LuaScript"; }
    static std::string WIN_RELEASE_PACKAGE_GAMEDATA_PATH() { return InstallFolder() + "/GameData"; }
    static std::string WIN_RELEASE_PACKAGE_AUDIO_PATH() { return InstallFolder() + "/Audio"; }
    static std::string CHOSE_EXPORT_PATH() { return ProjectRoot() + "/Packages/tempCachePath"; }
    static std::string STREAMING_BACKUP_PATH_PC() { return ProjectRoot() + "/Packages/PC/Streaming"; }
    static std::string STREAMING_BACKUP_PATH_ANDROID() { return ProjectRoot() + "/Packages/Android/Streaming"; }
    static std::string STREAMING_BACKUP_PATH_IOS() { return ProjectRoot() + "/Packages/IOS/Streaming"; }
    static std::string STREAMING_EDITOR() { return ProjectRoot() + "/Packages/StreamingAssets"; }

    /// Does nothing: the constants need no set-up.
    static void Init() {}
    /// The bundle file name of a manifest dependency entry: an entry holding ".assetbundles" whole, else the part
    /// before its first "_".
    static std::string GetBundleName(std::string_view mainfestPath);
    static std::string ReplaceWin(const std::string& path) { return path; }

private:
    static std::string DataFolder();
    static std::string ProjectRoot();
    static std::string InstallFolder();
};
