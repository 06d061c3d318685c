/*
 * Describes the asset layer's C++ types to the reflection registry, so that scripts can use them
 * by name. RegisterAssetTypes is the entry: it conceals two settings, adds the file, hash and
 * build types, and then calls RegisterLoadingTypes and RegisterSpriteTypes for the rest. Each
 * Reflect function fills in the builder for its own type. The name strings are the script
 * interface: a C++ member can be renamed behind its string, while a changed string breaks the
 * scripts that use it. Some members go through small lambdas that pick an overload or convert
 * arguments and results.
 */
#include "client/assets/asset_types.h"
#include "client/assets/bundles/ab_adapter.h"
#include "client/assets/bundles/ab_asset.h"
#include "client/assets/bundles/bundle_manifest.h"
#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/asset_pack_manager.h"
#include "client/assets/loading/common_asset_manager.h"
#include "client/assets/loading/loaders.h"
#include "client/assets/paths/type_ab.h"
#include "client/assets/sprites/sprite_types.h"
#include "client/assets/storage/local_data.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/assets/writer/custom_data_controler.h"
#include "client/assets/writer/decompression_and_write_file_util.h"
#include "client/net/buffers/socket_byte.h"
#include "client/update/background/dynamic_down_manager.h"
#include "engine/base/error.h"
#include "engine/content/text_asset.h"
#include "engine/device/settings.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

// The three path properties come with a getter and a setter, so a write from a script runs C++
// code. WriteFile appears twice under one name: the cast picks the text overload, whose address
// alone would be ambiguous, and the lambda forwards bytes together with errormsg, a non-const
// reference through which the call can hand back a message. The unary plus turns a captureless
// lambda into a plain function pointer, whose type carries the signature.
void PersistentFileUtil::Reflect(Engine::TypeBuilder<PersistentFileUtil>& type) {
    using P = PersistentFileUtil;
    type.StaticProperty("PERSISTENT_ASSETS_PATH", &P::PERSISTENT_ASSETS_PATH, &P::SetPersistentAssetsPath)
        .StaticProperty("UN_COMPRESS_PATH", &P::UN_COMPRESS_PATH, &P::SetUnCompressPath)
        .StaticProperty("DYNAMIC_DOWN_PATH", &P::DYNAMIC_DOWN_PATH, &P::SetDynamicDownPath)
        .Static("InitPersistentPath", &P::InitPersistentPath)
        .Static("InitDirectory", &P::InitDirectory)
        .Static("GetPersistentFilePath", &P::GetPersistentFilePath)
        .Static("GetPersistentWWWFilePath", &P::GetPersistentWWWFilePath)
        .Static("IsExistFile", &P::IsExistFile)
        .Static("DeleteFile", &P::DeleteFile)
        .Static("ReadFile", &P::ReadFile)
        .Static("CleanUTF8Bom", &P::CleanUTF8Bom)
        .Static("ReadFileByte", &P::ReadFileByte)
        .Static("WriteFile", static_cast<void (*)(const std::string&, const std::string&)>(&P::WriteFile))
        .Static(
            "WriteFile", +[](const std::string& path, const Engine::Bytes& data,
                             std::string& errormsg) { return P::WriteFile(path, data, errormsg); })
        .Static(
            "WriteFileStream", +[](const std::string& path, const Engine::Bytes& bytes, std::int32_t start,
                                   std::int32_t length) { P::WriteFileStream(path, bytes, start, length); })
        .Static("MoveFile", &P::MoveFile)
        .Static("GetFileMD5", &P::GetFileMD5)
        .Static("GetDataBasePath", &P::GetDataBasePath);
}

// Both path values are bound by address, whereas PersistentFileUtil binds getter and setter
// functions. Access to them runs no function of this class, so logic that has to follow a change
// of path would need a property instead.
void StreamingFileUtil::Reflect(Engine::TypeBuilder<StreamingFileUtil>& type) {
    using S = StreamingFileUtil;
    type.StaticField("STREAMING_WWW_ASSETS_PATH", &S::STREAMING_WWW_ASSETS_PATH)
        .StaticField("STREAMING_FILE_ASSETS_PATH", &S::STREAMING_FILE_ASSETS_PATH)
        .Static("InitStreamPath", &S::InitStreamPath)
        .Static("GetWWWStreamFilePath", &S::GetWWWStreamFilePath)
        .Static("GetStreamFileReadPath", &S::GetStreamFileReadPath)
        .Static("IsExistFile", &S::IsExistFile);
}

// No constructor is registered: scripts reach the one object through instance, which puts a Ref
// around the C++ singleton, so both sides work on the same data. The indexer is a second spelling
// of GetData and SetData, so data[key] = value follows the same rules for keys and nil values as
// SetData(key, value).
void LocalData::Reflect(Engine::TypeBuilder<LocalData>& type) {
    type.Base<Engine::Object>()
        .Static(
            "instance", +[] { return Engine::Ref<LocalData>(&LocalData::instance()); })
        .Method("InitData", &LocalData::InitData)
        .Method("SetData", &LocalData::SetData)
        .Method("GetData", &LocalData::GetData)
        .Method("Judge", &LocalData::Judge)
        .Method("RemoveKey", &LocalData::RemoveKey)
        .Method("ClearAll", &LocalData::ClearAll)
        .Method("GetDataLua", &LocalData::GetDataLua)
        .Indexer(
            +[](const LocalData& data, const std::string& key) { return data.GetData(key); },
            +[](LocalData& data, const std::string& key, const Engine::Value& value) { data.SetData(key, value); });
}

}  // namespace GameFrameWork

// Declared here because RegisterAssetTypes calls it ahead of its definition. It has to stay
// outside the unnamed namespace: a declaration in there would name a different function from the
// one defined at the end.
void RegisterLoadingTypes(Engine::Registry& registry);

namespace {

/// A Lua string or bytes as bytes; none for nil.
std::optional<Engine::Bytes> BytesOf(const Engine::Value& value) {
    // Nil and empty text stay apart: nil gives no value, while a string of length zero is still
    // converted to bytes. The MD5 bindings turn the first into a null pointer and the second into
    // a pointer to a byte array, so the hash functions can tell them apart.
    if (value.IsNone()) return std::nullopt;
    if (const std::string* text = value.TextIf()) return Engine::ToBytes(*text);
    return value.AsBytes();
}

}  // namespace

void MD5Util::Reflect(Engine::TypeBuilder<MD5Util>& type) {
    type.Static("GetMD5WithFile", &MD5Util::GetMD5WithFile)
        .Static(
            "GetMD5", +[](const std::string& text) { return MD5Util::GetMD5(text); })
        .Static(
            "GetMD5WithBytes",
            +[](const Engine::Value& value) {
                // The optional has to live in a local, because the call receives a pointer into it
                // that is valid until the lambda returns. Nil from the script arrives there as a
                // null pointer.
                const auto bytes = BytesOf(value);
                return MD5Util::GetMD5WithBytes(bytes ? &*bytes : nullptr);
            })
        .Static(
            "GetMD5WithBytesThreadSafe", +[](const Engine::Value& value) {
                const auto bytes = BytesOf(value);
                return MD5Util::GetMD5WithBytesThreadSafe(bytes ? &*bytes : nullptr);
            });
}

// No setter is given for these values, so scripts can read them but not assign them. Each getter
// reads the C++ value at the moment of access, so a later change on the C++ side is seen without
// registering again.
void PredefineUtil::Reflect(Engine::TypeBuilder<PredefineUtil>& type) {
    type.StaticProperty(
            "IS_RESOURCES", +[] { return PredefineUtil::IS_RESOURCES; })
        .StaticProperty(
            "IS_RELEASE", +[] { return PredefineUtil::IS_RELEASE; })
        .StaticProperty(
            "RELEASE_ID", +[] { return PredefineUtil::RELEASE_ID; })
        .StaticProperty(
            "RELEASE_TYPE", +[] { return PredefineUtil::RELEASE_TYPE; })
        .StaticProperty(
            "IS_SCRIPT_RESOURCE", +[] { return PredefineUtil::IS_SCRIPT_RESOURCE; })
        .StaticProperty(
            "IS_PC_STREAMING_LOADING_INSIDE", +[] { return PredefineUtil::IS_PC_STREAMING_LOADING_INSIDE; })
        .Static("SetLoadAB", &PredefineUtil::SetLoadAB);
}

// Both settings are concealed before the first type is added. An Add call that gives just a name
// relies on the type's own static Reflect, so a new type needs both a Reflect function and a line
// here or in RegisterLoadingTypes.
void RegisterAssetTypes(Engine::Registry& registry) {
    // The keys of the packed scripts and of the local files are the client's, not the scripts'.
    Engine::Settings::Conceal("scriptKey");
    // Takes the setting's name from LocalFile's own constant, so a rename there carries over; the
    // literal in the call before it has to be kept in step by hand.
    Engine::Settings::Conceal(std::string(GameFrameWork::LocalFile::secretKeySetting));
    registry.Add<GameFrameWork::PersistentFileUtil>("Client.GameFrameWork.PersistentFileUtil");
    registry.Add<GameFrameWork::StreamingFileUtil>("Client.GameFrameWork.StreamingFileUtil");
    registry.Add<GameFrameWork::LocalData>("Client.GameFrameWork.LocalData");
    registry.Add<MD5Util>("Client.MD5Util");
    // The C++ enumerator is NULL_TYPE because NULL is a macro and cannot serve as an identifier,
    // while scripts see the item as NULL.
    registry.Enum<PredefineUtil::ReleaseType>("Client.PredefineUtil.ReleaseType")
        .Item("WIN", PredefineUtil::ReleaseType::WIN)
        .Item("ANDROID", PredefineUtil::ReleaseType::ANDROID)
        .Item("IPHONE", PredefineUtil::ReleaseType::IPHONE)
        .Item("NULL", PredefineUtil::ReleaseType::NULL_TYPE);
    registry.Add<PredefineUtil>("Client.PredefineUtil");
    RegisterLoadingTypes(registry);
    RegisterSpriteTypes(registry);
}

// Loading: the facade, the registry, bundle nodes, loaders, naming rules and shared assets.

void TypeAB::Reflect(Engine::TypeBuilder<TypeAB>& type) {
    // The path helpers are static, while isTypeA, isTypeF and isTypeO need an instance, which is
    // what the default constructor is for: a script creates a TypeAB and asks it about a path. The
    // lambdas fix each parameter to a std::string, whatever string type the C++ function takes.
    // The three folder getters are functions in C++ but properties here, so scripts read them
    // without a call.
    type.Constructor<>()
        .Static(
            "GetFileABPath", +[](const std::string& path) { return TypeAB::GetFileABPath(path); })
        .Static(
            "GetFileABName", +[](const std::string& path) { return TypeAB::GetFileABName(path); })
        .Static(
            "isOneFile", +[](const std::string& path) { return TypeAB::isOneFile(path); })
        .Method(
            "isTypeA", +[](const TypeAB& ab, const std::string& path) { return ab.isTypeA(path); })
        .Method(
            "isTypeF", +[](const TypeAB& ab, const std::string& path) { return ab.isTypeF(path); })
        .Method(
            "isTypeO", +[](const TypeAB& ab, const std::string& path) { return ab.isTypeO(path); })
        .StaticProperty(
            "aFloder", +[] { return TypeAB::aFloder(); })
        .StaticProperty(
            "fFloder", +[] { return TypeAB::fFloder(); })
        .StaticProperty(
            "oFloder", +[] { return TypeAB::oFloder(); });
}

void PathData::Reflect(Engine::TypeBuilder<PathData>& type) {
    // Constants are copied into a std::string while this function runs, so scripts keep seeing the
    // value from registration. The six StaticProperty entries go through a getter and give the
    // value at the time of access. A path that can change while the client runs has to be of the
    // second kind.
    type.Constant("URL_UNCOMPRESS_ASSET", std::string(URL_UNCOMPRESS_ASSET))
        .Constant("MAIN_FEAST_NAME", std::string(MAIN_FEAST_NAME))
        .Constant("URL_CUSTOM_ASSET", std::string(URL_CUSTOM_ASSET))
        .Constant("URL_DYNAMIC_DOWN_ASSET", std::string(URL_DYNAMIC_DOWN_ASSET))
        .Constant("URL_FIXGAME_FILE", std::string(URL_FIXGAME_FILE))
        .Constant("EDITOR_URL_RESROUCES", std::string(EDITOR_URL_RESROUCES))
        .Constant("RES_PARENT_PATH", std::string(RES_PARENT_PATH))
        .Constant("AB_A_FLODER_LUA_PATH", std::string(AB_A_FLODER_LUA_PATH))
        .Constant("AB_F_FLODER_GAME_DATA_PATH", std::string(AB_F_FLODER_GAME_DATA_PATH))
        .Constant("AB_O_FLODER_GAME_BASE_DATA", std::string(AB_O_FLODER_GAME_BASE_DATA))
        .Constant("AB_O_FLODER_BRONDEL_SCENE", std::string(AB_O_FLODER_BRONDEL_SCENE))
        .StaticProperty("RELEASE_CUSTOM_ASSET_PATH", &PathData::RELEASE_CUSTOM_ASSET_PATH)
        .StaticProperty("AUDIO_SRC_PATH", &PathData::AUDIO_SRC_PATH)
        .StaticProperty("RESOURCES_DEV_PATH", &PathData::RESOURCES_DEV_PATH)
        .StaticProperty("DEV_LUA_PATH", &PathData::DEV_LUA_PATH)
        .StaticProperty("RELEASE_LUA_PATH", &PathData::RELEASE_LUA_PATH)
        .StaticProperty("WIN_RELEASE_PACKAGE_LUA_PATH", &PathData::WIN_RELEASE_PACKAGE_LUA_PATH)
        .Constant("URL_DYNAMIC_ASSET", std::string(URL_DYNAMIC_ASSET))
        .Constant("URL_LUA_AB_ASSET", std::string(URL_LUA_AB_ASSET))
        .Constant("PROTO_SERVER_CONFIG", std::string(PROTO_SERVER_CONFIG))
        .Static("Init", &PathData::Init)
        .Static(
            "GetBundleName", +[](const std::string& path) { return PathData::GetBundleName(path); })
        .Static("ReplaceWin", &PathData::ReplaceWin);
}

namespace GameFrameWork {

void BundleManifest::Reflect(Engine::TypeBuilder<BundleManifest>& type) {
    type.Base<Engine::Object>()
        .Method("GetAllDependencies", &BundleManifest::GetAllDependencies)
        .Method("GetAllAssetBundles", &BundleManifest::GetAllAssetBundles);
}

// Scripts can write abState, isDiscard and isABPackage directly, and
// WebUIAtlasManager::CheckUnLoad reads abState to decide whether a tie is retried, so such a write
// has effects elsewhere. atlasMaterialAsset is written through SetAtlasMaterialAsset instead, and
// sn is read-only. GetAssetByName is registered twice: with a name alone it returns a result, with
// a callback and its parameter it returns nothing.
void ABAsset::Reflect(Engine::TypeBuilder<ABAsset>& type) {
    type.Base<Engine::Object>()
        .Field("abState", &ABAsset::abState)
        .Field("isDiscard", &ABAsset::isDiscard)
        .Field("isABPackage", &ABAsset::isABPackage)
        .ReadOnly("sn", &ABAsset::sn)
        .Constant("AUTO_PARENT", std::string(AUTO_PARENT))
        .Constant("CUSTOM_PARENT", std::string(CUSTOM_PARENT))
        .Property(
            "path", +[](const ABAsset& node) { return node.path(); })
        .Property(
            "resVO", +[](const ABAsset& node) { return node.resVO(); })
        .Property(
            "loadPath", +[](const ABAsset& node) { return node.loadPath(); })
        .Property("progress", &ABAsset::progress)
        .Property(
            "atlasMaterialAsset", &ABAsset::atlasMaterialAsset,
            +[](ABAsset& node, bool value) { node.SetAtlasMaterialAsset(value); })
        .Property(
            "childList", +[](const ABAsset& node) { return node.childList(); })
        .Method("SetIsDependencies", &ABAsset::SetIsDependencies)
        .Method("AddParent", &ABAsset::AddParent)
        .Method("AddParentCustom", &ABAsset::AddParentCustom)
        .Method("AddParentSelf", &ABAsset::AddParentSelf)
        .Method("RemoveParent", &ABAsset::RemoveParent)
        .Method("HasDependencies", &ABAsset::HasDependencies)
        .Method("HasDependenciesExcepetSelf", &ABAsset::HasDependenciesExcepetSelf)
        .Method("ClearParent", &ABAsset::ClearParent)
        .Method("ClearAssets", &ABAsset::ClearAssets)
        .Method("AddChild", &ABAsset::AddChild)
        .Method("InitAssetBundle", &ABAsset::InitAssetBundle)
        .Method("Update", &ABAsset::Update)
        .Method("UpdateBack", &ABAsset::UpdateBack)
        .Method(
            "GetAssetByName", +[](ABAsset& node, const std::string& name) { return node.GetAssetByName(name); })
        .Method(
            "GetAssetByName", +[](ABAsset& node, const std::string& name, const AssetCallback& action,
                                  const Engine::Value& parm) { node.GetAssetByName(name, action, parm); })
        .Method("TryUnloadMaterialABAsset", &ABAsset::TryUnloadMaterialABAsset)
        .Method(
            "Destory", +[](ABAsset& node, const Engine::Value& path) {
                // Anything that is not text, nil included, becomes an empty optional, while "a/b"
                // arrives as an optional holding "a/b". Destory can thus tell a call without a
                // path from one with a path.
                const std::string* text = path.TextIf();
                node.Destory(text ? std::optional<std::string>(*text) : std::nullopt);
            });
}

void CompressVO::Reflect(Engine::TypeBuilder<CompressVO>& type) {
    // A script can build the record with five arguments, the last two being the callback and its
    // parameter, or with three and no callback. The callback is not registered as a field, so
    // scripts can pass it in but not read it back.
    type.Base<Engine::Object>()
        .Constructor<std::string, std::string, std::vector<std::string>, AssetCallback, Engine::Value>()
        .Constructor<std::string, std::string, std::vector<std::string>>()
        .Field("pathGUId", &CompressVO::pathGUId)
        .Field("parentUrl", &CompressVO::parentUrl)
        .Field("childList", &CompressVO::childList)
        .Field("names", &CompressVO::names)
        .Field("parms", &CompressVO::parms)
        .Property("isDependencies", &CompressVO::isDependencies)
        .Method("AddAction", &CompressVO::AddAction);
}

// No constructor is registered; scripts get the adapter from AssetManager's abAdapter property.
// They then act on the same object as the C++ side, so calling DestroyAll or writing isSyncLoadAB
// from a script affects loads that C++ code started.
void ABAdapter::Reflect(Engine::TypeBuilder<ABAdapter>& type) {
    type.Base<Engine::Object>()
        .Constant("MAX_START_AB_ONE_FRAME", MAX_START_AB_ONE_FRAME)
        .Field("isSyncLoadAB", &ABAdapter::isSyncLoadAB)
        .Method("Init", &ABAdapter::Init)
        .Method("AddReadyStartAb", &ABAdapter::AddReadyStartAb)
        .Method("removeReadyStartAb", &ABAdapter::removeReadyStartAb)
        .Method("isReadyStartAb", &ABAdapter::isReadyStartAb)
        .Method("AddLoadAsset", &ABAdapter::AddLoadAsset)
        .Method("CheckHasLoading", &ABAdapter::CheckHasLoading)
        .Method("HasAB", &ABAdapter::HasAB)
        .Method("GetAB", &ABAdapter::GetAB)
        .Method("AddAB", &ABAdapter::AddAB)
        .Method("DestroyAB", &ABAdapter::DestroyAB)
        .Method("StopLoadAsset", &ABAdapter::StopLoadAsset)
        .Method("DestroyAsset", &ABAdapter::DestroyAsset)
        .Method("DestroyAll", &ABAdapter::DestroyAll)
        .Method("GetLoadingCount", &ABAdapter::GetLoadingCount)
        .Method("Update", &ABAdapter::Update);
}

// None of the four loader types from here to EditorLoadResources registers a constructor, so
// scripts can use an instance they are handed but not make one.
void LoadAsynAB::Reflect(Engine::TypeBuilder<LoadAsynAB>& type) {
    type.Base<Engine::Object>()
        .Method("JLoadAsynFromFile", &LoadAsynAB::JLoadAsynFromFile)
        .Method("AddCunstomLoadDependenciesAsset", &LoadAsynAB::AddCunstomLoadDependenciesAsset)
        .Method("AddCustomAtlasToWindowsDependencies", &LoadAsynAB::AddCustomAtlasToWindowsDependencies)
        .Method("CheckResInDown", &LoadAsynAB::CheckResInDown)
        .Method("StopLoadAsset", &LoadAsynAB::StopLoadAsset);
}

void LoadSyncAB::Reflect(Engine::TypeBuilder<LoadSyncAB>& type) {
    type.Base<Engine::Object>().Method("JLoadSyncFromFile", &LoadSyncAB::JLoadSyncFromFile);
}

void LoadResources::Reflect(Engine::TypeBuilder<LoadResources>& type) {
    type.Base<Engine::Object>()
        .Method("LoadResource", &LoadResources::LoadResource)
        .Method("LoadSpriteResource", &LoadResources::LoadSpriteResource);
}

// Shares LoadResource with the type before it, but the sprite method is LoadSpritesResource here
// and LoadSpriteResource there, so a script cannot swap one loader for the other unchanged.
void EditorLoadResources::Reflect(Engine::TypeBuilder<EditorLoadResources>& type) {
    type.Base<Engine::Object>()
        .Method("LoadResource", &EditorLoadResources::LoadResource)
        .Method("LoadSpritesResource", &EditorLoadResources::LoadSpritesResource)
        .Method("CheckDependsRule", &EditorLoadResources::CheckDependsRule)
        .Method("ClearAll", &EditorLoadResources::ClearAll);
}

void AssetManager::AssetInfo::Reflect(Engine::TypeBuilder<AssetInfo>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("IsDownloaded", &AssetInfo::IsDownloaded)
        .Field("DownloadSize", &AssetInfo::DownloadSize)
        .Field("ResVO", &AssetInfo::ResVO);
}

void AssetManager::Reflect(Engine::TypeBuilder<AssetManager>& type) {
    using A = AssetManager;
    // abAdapter() returns a reference, and the getter wraps its address in a Ref, so scripts share
    // the object instead of getting a copy. gameStartBehaviour() returns a reference too, which is
    // why its setter can assign to the result of the call.
    type.StaticProperty(
            "abAdapter", +[] { return Engine::Ref<ABAdapter>(&A::abAdapter()); })
        .StaticProperty(
            "gameStartBehaviour", +[] { return A::gameStartBehaviour(); },
            +[](Engine::Handle<Engine::Component> root) { A::gameStartBehaviour() = root; })
        .StaticProperty("isSyncLoadAB", &A::isSyncLoadAB, &A::SetIsSyncLoadAB)
        .StaticProperty(
            "destroyCount", +[] { return A::_destroyCount; }, +[](std::int32_t count) { A::_destroyCount = count; })
        .StaticField("package_version", &A::package_version)
        .StaticProperty("streamingAssets", &A::streamingAssets)
        .StaticProperty("code_key_bytes", &A::code_key_bytes)
        .Constant("replace_assetbundleName", std::string(replace_assetbundleName))
        .Static("LoadAsset", &A::LoadAsset)
        .Static("LoadSpritesAsset", &A::LoadSpritesAsset)
        // Scripts always load in the background queue's first place.
        .Static(
            "LoadAssetBackground",
            +[](const std::string& path, const AssetCallback& action, const Engine::Value& parm, bool isABPackage) {
                // The queue index is fixed to 0 and is not a script parameter; C++ callers choose
                // their own, as WebUIAtlasManager does with 99999. The default after this lambda
                // stands for the last parameter, so a script may leave isABPackage out and get
                // false.
                A::LoadAssetBackground(path, action, parm, isABPackage, 0);
            },
            Engine::Defaults(false))
        .Static("LoadAssets", &A::LoadAssets)
        .Static("LoadAssetSync", &A::LoadAssetSync, Engine::Defaults(false))
        .Static(
            "LoadGameStartStyle",
            +[](const std::string& path, Engine::Value& styleAB) {
                // The C++ function hands the bundle back through a reference, and this wrapper
                // does the same through styleAB, so a script gets the asset as the result and the
                // bundle beside it. Without a bundle styleAB is set to none, which also clears
                // whatever the script had in it.
                Engine::Ref<Engine::AssetBundle> bundle;
                Engine::Value asset = A::LoadGameStartStyle(path, bundle);
                styleAB = bundle ? Engine::Value(bundle) : Engine::Value();
                return asset;
            })
        .Static("Update", &A::Update)
        .Static("StopLoadAsset", &A::StopLoadAsset)
        .Static("DestroyAsset", &A::DestroyAsset)
        .Static("DestroyAll", &A::DestroyAll)
        .Static("ClearAsset", &A::ClearAsset)
        .Static("ClearEditorRes", &A::ClearEditorRes)
        .Static("DoAliasPath", &A::DoAliasPath)
        .Static("InitAliasVersion", &A::InitAliasVersion)
        .Static("AddCustomLoadDependencies", &A::AddCustomLoadDependencies)
        .Static("AddCustomAtlasToWindowsDependencies", &A::AddCustomAtlasToWindowsDependencies)
        .Static("DownLoadAsset", &A::DownLoadAsset)
        .Static("DownLoadAssetByPath", &A::DownLoadAssetByPath)
        .Static("GetManifest", &A::GetManifest)
        .Static("GetAllDependencies", &A::GetAllDependencies)
        .Static("HasAB", &A::HasAB)
        .Static("GetAB", &A::GetAB)
        .Static("GetABAssetInFileOrMem", &A::GetABAssetInFileOrMem)
        .Static("CheckResExists", &A::CheckResExists)
        .Static("CheckPathNeedDown", &A::CheckPathNeedDown)
        .Static("GetAssetsByPath", &A::GetAssetsByPath)
        .Static(
            "GetAssetsDiskInfo",
            +[](const std::string& pathName) {
                // The C++ result pairs names with infos and is copied into a table that scripts
                // can index. Each call builds a new table, so adding or removing entries leaves
                // the C++ side as it was, and no entries give an empty table, not nil.
                auto table = Engine::MakeRef<Engine::Hashtable>();
                for (const auto& [name, info] : A::GetAssetsDiskInfo(pathName))
                    table->Set(Engine::Value(name), Engine::Value(info));
                return table;
            })
        .Static("GetAssetBundleFromSystem", &A::GetAssetBundleFromSystem)
        .Static("GetAssetBundleLoadingCount", &A::GetAssetBundleLoadingCount)
        .Static("AssetBundle_LoadFromFile", &A::AssetBundle_LoadFromFile)
        .Static("AssetBundle_LoadFromFileAsync", &A::AssetBundle_LoadFromFileAsync)
        .Static("CheckAssetBundleVaild", &A::CheckAssetBundleVaild)
        .Static("LoadAllManifest", &A::LoadAllManifest)
        .Static("LoadLuaByteSync", &A::LoadLuaByteSync)
        .Static("LoadTextFileByteSync", &A::LoadTextFileByteSync)
        .Static("LoadTextFileStringSync", &A::LoadTextFileStringSync)
        .Static("LoadTextBytes", &A::LoadTextBytes)
        .Static("ReadByteByFileStream", &A::ReadByteByFileStream)
        .Static(
            "CodeLua",
            +[](const Engine::Value& value) -> Engine::Value {
                if (value.IsNone()) return {};
                // CodeLua changes the bytes in place, so it is given a copy: the script's own
                // value stays as it was and the changed bytes come back as the result. Text input
                // also comes back as bytes.
                Engine::Bytes bytes = value.TextIf() ? Engine::ToBytes(*value.TextIf()) : value.AsBytes();
                A::CodeLua(bytes);
                return Engine::Value(std::move(bytes));
            })
        .Static(
            "TransByteToSocketBytes",
            +[](const Engine::Bytes& bytes) {
                // Takes the address of what the call returns, which works because that is a
                // reference to an existing object. The Ref shares the object, so changes a script
                // makes to it are seen by its other users.
                return Engine::Ref<Tolvik::SocketByte>(&A::TransByteToSocketBytes(bytes));
            })
        .Static("GetMD5WithString", &A::GetMD5WithString)
        .Static("HasAssetsInNotAB", &A::HasAssetsInNotAB);
}

void CommonAssetManager::Reflect(Engine::TypeBuilder<CommonAssetManager>& type) {
    using C = CommonAssetManager;
    type.StaticField("defaultAliveTime", &C::defaultAliveTime)
        .Static("InitGameCommonAssets", &C::InitGameCommonAssets)
        .Static("SetAssetAliveTime", &C::SetAssetAliveTime)
        .Static("IsCommonAsset", &C::IsCommonAsset)
        .Static("IsCommonAbsAset", &C::IsCommonAbsAset)
        .Static("IsCommonAtlasAssets", &C::IsCommonAtlasAssets)
        .Static("LoadCommonAsset", &C::LoadCommonAsset)
        .Static("CheckAssetDestroy", &C::CheckAssetDestroy)
        .Static("GetAtlasDependCount", &C::GetAtlasDependCount)
        .Static("DestroyAll", &C::DestroyAll)
        .Static(
            "AbAssetFree", +[](ABAsset* ab) { C::AbAssetFree(ab); })
        .Static("SetABAssetFree", &C::SetABAssetFree)
        .Static("AddSpriteDepend", &C::AddSpriteDepend)
        .Static("RemoveSpriteDepend", &C::RemoveSpriteDepend);
}

void AssetPackPathVO::Reflect(Engine::TypeBuilder<AssetPackPathVO>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("path", &AssetPackPathVO::path)
        .Field("offset", &AssetPackPathVO::offset)
        .Field("assetName", &AssetPackPathVO::assetName)
        .Method("assetPackRes", &AssetPackPathVO::assetPackRes);
}

void AssetPackManager::Reflect(Engine::TypeBuilder<AssetPackManager>& type) {
    type.Constant("ASSET_PACK", std::string(ASSET_PACK))
        .StaticProperty("openState", &AssetPackManager::openState)
        .Static("Init", &AssetPackManager::Init)
        .Static("GetAssetPath", &AssetPackManager::GetAssetPath);
}

// The fields are writable, the two callbacks included, so a script can fill in a whole record by
// hand. The error text is the exception: scripts see it as requestErrorText, it comes from
// errorText, and it has no setter.
void FileHandleVO::Reflect(Engine::TypeBuilder<FileHandleVO>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("srcData", &FileHandleVO::srcData)
        .Field("srcFileName", &FileHandleVO::srcFileName)
        .Field("resVO", &FileHandleVO::resVO)
        .Field("isDecompressOk", &FileHandleVO::isDecompressOk)
        .Field("isWriteVersionNow", &FileHandleVO::isWriteVersionNow)
        .Field("streamingFilePath", &FileHandleVO::streamingFilePath)
        .Field("persistentFilePath", &FileHandleVO::persistentFilePath)
        .Field("saveFilePath", &FileHandleVO::saveFilePath)
        .Field("isDynamicRes", &FileHandleVO::isDynamicRes)
        .Field("isCopyFile", &FileHandleVO::isCopyFile)
        .Field("fileErrorBack", &FileHandleVO::fileErrorBack)
        .Field("fileCompleteBack", &FileHandleVO::fileCompleteBack)
        .Property("requestErrorText", &FileHandleVO::errorText);
}

// AddDecompressFile has four forms that differ in their number of arguments: seven starting from
// bytes, five starting from a source path and file name, four and two starting from resVO. A
// further form needs a count not yet taken, or types that clearly differ from the form with the
// same count.
void DecompressionAndWriteFileUtil::Reflect(Engine::TypeBuilder<DecompressionAndWriteFileUtil>& type) {
    using D = DecompressionAndWriteFileUtil;
    type.Base<Engine::Behaviour>()
        .StaticProperty(
            "instance", +[] { return D::instance(); })
        .Static("CreatUtilObj", &D::CreatUtilObj)
        .Static("DestoryUtilObj", &D::DestoryUtilObj)
        .Method("AddVersionSave", &D::AddVersionSave)
        .Method("AddResVOAndWriteFile", &D::AddResVOAndWriteFile)
        .Method(
            "AddDecompressFile",
            +[](D& writer, const Engine::Bytes& data, const ResVORef& resVO, bool now, const FileCompleteBack& complete,
                const FileErrorBack& error, bool isZip, bool isDynamicRes) {
                writer.AddDecompressFile(data, resVO, now, complete, error, isZip, isDynamicRes);
            })
        .Method(
            "AddDecompressFile",
            +[](D& writer, const std::string& resourceFilePath, const std::string& fileName, const ResVORef& resVO,
                bool now, const FileCompleteBack& complete) {
                writer.AddDecompressFile(resourceFilePath, fileName, resVO, now, complete);
            })
        .Method(
            "AddDecompressFile", +[](D& writer, const ResVORef& resVO,
                                     const FileCompleteBack& complete) { writer.AddDecompressFile(resVO, complete); })
        .Method(
            "AddDecompressFile",
            +[](D& writer, const ResVORef& resVO, bool now, const FileCompleteBack& complete,
                const FileErrorBack& error) { writer.AddDecompressFile(resVO, now, complete, error); })
        .Method(
            "CopyDecompressFile",
            +[](D& writer, DynamicDownVO* downVO, bool now, bool isDynamicRes, const FileCompleteBack& complete,
                const FileErrorBack& error) {
                // The C++ method takes a reference, so nil has to be stopped here; the script gets
                // an error that names the call instead of a null dereference.
                if (!downVO) throw Engine::Error("CopyDecompressFile needs a download task");
                // isDynamicRes stands before the two callbacks in this call but last in the
                // seven-argument AddDecompressFile, so an argument list cannot be carried over
                // from one to the other.
                writer.CopyDecompressFile(*downVO, now, isDynamicRes, complete, error);
            })
        .Method(
            "AddCustomDecompressFile",
            +[](D& writer, const Engine::Bytes& data, const std::string& filePath, const std::string& fileName,
                const FileCompleteBack& complete) {
                writer.AddCustomDecompressFile(data, filePath, fileName, complete);
            })
        .Method("AddCustomWWWDecompressFile", &D::AddCustomWWWDecompressFile)
        .Method("StopDecompressionThread", &D::StopDecompressionThread)
        .Method("AndroidAsstCopy", &D::AndroidAsstCopy);
}

}  // namespace GameFrameWork

void AsynProgressVO::Reflect(Engine::TypeBuilder<AsynProgressVO>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("allAsynNum", &AsynProgressVO::allAsynNum)
        .Field("curCompleteAsynNum", &AsynProgressVO::curCompleteAsynNum);
}

// The instance entry wraps the C++ singleton in a Ref, so scripts and C++ code share its progress.
// The four static entries need no object and can be called on the type itself.
void CustomDataControler::Reflect(Engine::TypeBuilder<CustomDataControler>& type) {
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<CustomDataControler>(&CustomDataControler::instance()); })
        .Method("StartCustomDataCheck", &CustomDataControler::StartCustomDataCheck)
        .Method("StartInit", &CustomDataControler::StartInit)
        .Method("HandlerNext", &CustomDataControler::HandlerNext)
        .Static("GetAliasLen", &CustomDataControler::GetAliasLen)
        .Static("GetAliasNameExt", &CustomDataControler::GetAliasNameExt)
        .Static("AudioFileUnConfusion", &CustomDataControler::AudioFileUnConfusion)
        .Static("AudioFileConfusion", &CustomDataControler::AudioFileConfusion);
}

void RegisterLoadingTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    // Neither this call nor the next takes the registry: they do set-up work outside it, so
    // running this function for a second registry would run them again.
    BundleManifest::RegisterImporter();
    AssetManager::ServeScripts();
    // The engine's content types that the facade hands to scripts.
    registry.Add<Engine::TextAsset>("Engine.TextAsset", [](Engine::TypeBuilder<Engine::TextAsset>& type) {
        // The description of this engine type is given inline, not through a Reflect of its own.
        // The text is copied into a std::string, so the value a script holds does not depend on
        // the asset staying alive.
        type.Base<Engine::Object>()
            .Property(
                "name", +[](const Engine::TextAsset& asset) { return asset.name(); })
            .Property(
                "text", +[](const Engine::TextAsset& asset) { return std::string(asset.text()); })
            .Property(
                "bytes", +[](const Engine::TextAsset& asset) { return asset.bytes(); });
    });
    // Added before AssetBundleCreateRequest, which names it as its base, so scripts can read
    // isDone and progress on a create request too.
    registry.Add<Engine::AsyncOperation>("Engine.AsyncOperation",
                                         [](Engine::TypeBuilder<Engine::AsyncOperation>& type) {
                                             type.Base<Engine::Object>()
                                                 .Property("isDone", &Engine::AsyncOperation::isDone)
                                                 .Property("progress", &Engine::AsyncOperation::progress);
                                         });
    registry.Add<Engine::AssetBundleCreateRequest>(
        "Engine.AssetBundleCreateRequest", [](Engine::TypeBuilder<Engine::AssetBundleCreateRequest>& type) {
            type.Base<Engine::AsyncOperation>().Property(
                "assetBundle", +[](const Engine::AssetBundleCreateRequest& request) { return request.assetBundle(); });
        });
    registry.Add<Engine::AssetBundle>("Engine.AssetBundle", [](Engine::TypeBuilder<Engine::AssetBundle>& type) {
        type.Base<Engine::Object>()
            .Property(
                "name", +[](const Engine::AssetBundle& bundle) { return bundle.name(); })
            .Method(
                "Contains",
                +[](const Engine::AssetBundle& bundle, const std::string& name) { return bundle.Contains(name); })
            .Method("GetAllAssetNames", &Engine::AssetBundle::GetAllAssetNames)
            .Method(
                "LoadAsset",
                +[](Engine::AssetBundle& bundle, const std::string& name) {
                    Engine::Ref<Engine::Object> asset = bundle.LoadAsset(name);
                    // A null result becomes a none value, so a script can test for nil after
                    // asking for a name the bundle does not give.
                    return asset ? Engine::Value(asset) : Engine::Value();
                })
            .Method("Unload", &Engine::AssetBundle::Unload);
    });
    registry.Add<TypeAB>("Client.TypeAB");
    registry.Add<PathData>("Client.PathData");
    registry.Add<BundleManifest>("Client.GameFrameWork.BundleManifest");
    // Added before ABAsset, whose abState field has this type. The items are listed by hand: a
    // state added to the C++ enum has no script name until it gets a line here.
    registry.Enum<ABAsset::ABState>("Client.GameFrameWork.ABAsset.ABState")
        .Item("Decompress", ABAsset::ABState::Decompress)
        .Item("Loading", ABAsset::ABState::Loading)
        .Item("LoadOk", ABAsset::ABState::LoadOk);
    registry.Add<ABAsset>("Client.GameFrameWork.ABAsset");
    registry.Add<CompressVO>("Client.GameFrameWork.CompressVO");
    registry.Add<ABAdapter>("Client.GameFrameWork.ABAdapter");
    registry.Add<LoadAsynAB>("Client.GameFrameWork.LoadAsynAB");
    registry.Add<LoadSyncAB>("Client.GameFrameWork.LoadSyncAB");
    registry.Add<LoadResources>("Client.GameFrameWork.LoadResources");
    // Script names are literal strings and do not follow the C++ namespace: this class lives in
    // GameFrameWork but is registered directly under Client, unlike LoadResources just before it.
    registry.Add<EditorLoadResources>("Client.EditorLoadResources");
    registry.Add<AssetManager::AssetInfo>("Client.GameFrameWork.AssetManager.AssetInfo");
    registry.Add<AssetManager>("Client.GameFrameWork.AssetManager");
    registry.Add<CommonAssetManager>("Client.GameFrameWork.CommonAssetManager");
    registry.Add<AssetPackPathVO>("Client.GameFrameWork.AssetPackPathVO");
    registry.Add<AssetPackManager>("Client.GameFrameWork.AssetPackManager");
    registry.Add<FileHandleVO>("Client.GameFrameWork.FileHandleVO");
    registry.Add<DecompressionAndWriteFileUtil>("Client.GameFrameWork.DecompressionAndWriteFileUtil");
    // This class and the next are defined outside GameFrameWork, and their script names leave the
    // namespace out as well.
    registry.Add<AsynProgressVO>("Client.AsynProgressVO");
    registry.Add<CustomDataControler>("Client.CustomDataControler");
}
