#include "client/assets/asset_types.h"
#include "client/assets/storage/local_data.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/storage/persistent_file_util.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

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

void StreamingFileUtil::Reflect(Engine::TypeBuilder<StreamingFileUtil>& type) {
    using S = StreamingFileUtil;
    type.StaticField("STREAMING_WWW_ASSETS_PATH", &S::STREAMING_WWW_ASSETS_PATH)
        .StaticField("STREAMING_FILE_ASSETS_PATH", &S::STREAMING_FILE_ASSETS_PATH)
        .Static("InitStreamPath", &S::InitStreamPath)
        .Static("GetWWWStreamFilePath", &S::GetWWWStreamFilePath)
        .Static("GetStreamFileReadPath", &S::GetStreamFileReadPath)
        .Static("IsExistFile", &S::IsExistFile);
}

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

namespace {

/// A Lua string or bytes as bytes; none for nil.
std::optional<Engine::Bytes> BytesOf(const Engine::Value& value) {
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
                const auto bytes = BytesOf(value);
                return MD5Util::GetMD5WithBytes(bytes ? &*bytes : nullptr);
            })
        .Static(
            "GetMD5WithBytesThreadSafe", +[](const Engine::Value& value) {
                const auto bytes = BytesOf(value);
                return MD5Util::GetMD5WithBytesThreadSafe(bytes ? &*bytes : nullptr);
            });
}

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

void RegisterAssetTypes(Engine::Registry& registry) {
    registry.Add<GameFrameWork::PersistentFileUtil>("Client.GameFrameWork.PersistentFileUtil");
    registry.Add<GameFrameWork::StreamingFileUtil>("Client.GameFrameWork.StreamingFileUtil");
    registry.Add<GameFrameWork::LocalData>("Client.GameFrameWork.LocalData");
    registry.Add<MD5Util>("Client.MD5Util");
    registry.Enum<PredefineUtil::ReleaseType>("Client.PredefineUtil.ReleaseType")
        .Item("WIN", PredefineUtil::ReleaseType::WIN)
        .Item("ANDROID", PredefineUtil::ReleaseType::ANDROID)
        .Item("IPHONE", PredefineUtil::ReleaseType::IPHONE)
        .Item("NULL", PredefineUtil::ReleaseType::NULL_TYPE);
    registry.Add<PredefineUtil>("Client.PredefineUtil");
}
