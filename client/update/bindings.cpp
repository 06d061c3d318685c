/*
 * Describes the update code's classes to the engine's type registry so that scripts can use them
 * by name. One Reflect function per class fills a TypeBuilder with the members scripts may reach,
 * and RegisterUpdateTypes at the end adds the classes and two enums under fixed names. Members
 * whose signature already suits scripts are bound by pointer. Lambdas adapt the others, turning
 * C++ tables into script maps, loaded flags into plain values, and script lists or nullable
 * pointers into the arguments C++ expects. Where such a lambda checks its input, it does so before
 * the C++ method runs, so a bad item throws with nothing started.
 */
#include "client/update/background/down_load_dyn_res_component.h"
#include "client/update/background/dynamic_down_manager.h"
#include "client/update/download/down_queuest.h"
#include "client/update/groups/down_load_res_component.h"
#include "client/update/groups/down_load_res_vo_group.h"
#include "client/update/groups/mul_down_load_res_component.h"
#include "client/update/hot/res_manager.h"
#include "client/update/http/engine_web_request_manager.h"
#include "client/update/install/streaming_assets_copy_util.h"
#include "client/update/obb/obb_down_win.h"
#include "client/update/obb/obb_http_manager.h"
#include "client/update/unpack/decompress_package.h"
#include "client/update/update_types.h"
#include "client/update/version/decompress_package_file_manager.h"
#include "client/update/version/game_version.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {
namespace {

/// A table of entries as a script map from path to entry.
template <class Map>
Engine::Ref<Engine::Hashtable> ToScript(const Map& table) {
    // The map is built afresh on every call. A script that adds or removes keys in it leaves the
    // C++ table as it was, and a map kept by a script does not gain entries the table receives
    // later. Reading such a property in a loop rebuilds the map each time.
    Engine::Ref<Engine::Hashtable> map = Engine::MakeRef<Engine::Hashtable>();
    // Key and entry are both wrapped in an Engine::Value, which lets this one template serve
    // tables of different entry types.
    for (const auto& [key, value] : table) map->Set(Engine::Value(key), Engine::Value(value));
    return map;
}

// Turns the script's argument of the three Convert...ResVO methods back into a parsed list. None
// becomes nullopt, so those conversions must accept a missing list; anything else is read as text
// and parsed again by the GameVersion singleton. Parsing is repeated for each conversion, so three
// conversions of one text parse it three times.
std::optional<Serialization> ParsedList(const Engine::Value& root) {
    if (root.IsNone()) return std::nullopt;
    return GameVersion::instance().ConvertGameVersionString(root.AsText());
}

}  // namespace

// Scripts can build one from two strings, and both fields stay writable afterwards.
void ResFileInfo::Reflect(Engine::TypeBuilder<ResFileInfo>& type) {
    type.Base<Engine::Object>()
        .Constructor<std::string, std::string>()
        .Field("path", &ResFileInfo::path)
        .Field("fileName", &ResFileInfo::fileName)
        .Method("Exists", &ResFileInfo::Exists);
}

// Binds the entry type that the download bindings below check their arguments against with
// dynamic_cast. Its name and file name are read-only for scripts, while size, md5 and the flags
// can be written.
void ResVO::Reflect(Engine::TypeBuilder<ResVO>& type) {
    // The script name of a member is the string, not the C++ identifier: "writeVersionNow" reaches
    // _writeVersionNow. Renaming the C++ member is therefore harmless to scripts, but changing the
    // string breaks those that use it.
    type.Base<Engine::Object>()
        .Copyable()
        .Constructor<>()
        .ReadOnly("name", &ResVO::name)
        .ReadOnly("fileName", &ResVO::fileName)
        .Field("isCustomAsset", &ResVO::isCustomAsset)
        .Field("size", &ResVO::size)
        .Field("md5", &ResVO::md5)
        .Field("dynamic", &ResVO::dynamic)
        .Field("writeVersionNow", &ResVO::_writeVersionNow)
        .Field("isUpdateCurVersioConfig", &ResVO::isUpdateCurVersioConfig)
        .Static("GetPersistentSavePathStatic", &ResVO::GetPersistentSavePathStatic)
        .Method("SetResData", &ResVO::SetResData)
        .Method(
            "UpdateSelf",
            +[](ResVO& vo, const ResVO* other) {
                // UpdateSelf takes a reference, so the null a script may pass has to stop here;
                // the call then leaves the entry unchanged and raises no error.
                if (other) vo.UpdateSelf(*other);
            })
        .Method("ClearRealPathCache", &ResVO::ClearRealPathCache)
        .Method("GetPersistentSavePath", &ResVO::GetPersistentSavePath)
        .Method("GetPersistentPath", &ResVO::GetPersistentPath)
        .Method("GetStreamingPath", &ResVO::GetStreamingPath)
        .Method("GetBundleName", &ResVO::GetBundleName)
        .Property("pathFile", &ResVO::pathFile)
        .Property("wwwFilePath", &ResVO::wwwFilePath)
        .Property("dependencyPath", &ResVO::dependencyPath)
        .Property("realPath", &ResVO::realPath)
        .Property("isPersistentFile", &ResVO::isPersistentFile)
        .Property("isStreamingFile", &ResVO::isStreamingFile);
}

// Exposes the version singleton. Tables leave it as script maps through ToScript, and parsed
// version lists cross the border as text, so the Serialization type itself is never handed to
// scripts here.
void GameVersion::Reflect(Engine::TypeBuilder<GameVersion>& type) {
    using G = GameVersion;
    // No constructor is bound, so the "instance" property is the way in. It wraps the address of
    // the C++ singleton, which means that version times written by a script are seen at once by
    // C++ code using the same object.
    type.Base<Engine::Object>()
        .StaticField("VERSION_TIME_NAME", &G::VERSION_TIME_NAME)
        .StaticField("VERSION_NAME", &G::VERSION_NAME)
        .StaticProperty(
            "instance", +[] { return Engine::Ref<GameVersion>(&GameVersion::instance()); })
        .Field("oldVersionTime", &G::oldVersionTime)
        .Field("serverVersionTime", &G::serverVersionTime)
        .Field("curVersionTime", &G::curVersionTime)
        .Field("resVersionTime", &G::resVersionTime)
        .Method("InitGameVersionConfig", &G::InitGameVersionConfig)
        .Method("IsNewApp", &G::IsNewApp)
        .Static("vesionForNum", &G::vesionForNum)
        .Property("isNeedServerDown", &G::isNeedServerDown)
        .Method("GetNeedServerDown", &G::GetNeedServerDown)
        .Method("GetResourceVersionTime", &G::GetResourceVersionTime)
        .Method("GetResourceVersion", &G::GetResourceVersion)
        .Method(
            "GetResourceByVersionTxt", +[](G& version) { return ToScript(version.GetResourceByVersionTxt()); })
        // A parsed list reaches scripts as its text; the conversions take that text back.
        .Method(
            "ConvertGameVersionString",
            +[](G& version, const std::string& text) -> std::optional<std::string> {
                // The parsed list is written out as text again, so a successful result is the
                // parser's own rendering and need not match the input letter for letter. A failed
                // parse gives nullopt, which a script can tell apart from a list.
                if (auto parsed = version.ConvertGameVersionString(text)) return parsed->ToText();
                return std::nullopt;
            })
        .Method(
            "ConvertResVO", +[](G&, const Engine::Value& root) { return ToScript(G::ConvertResVO(ParsedList(root))); })
        .Method(
            "ConvertNotABResVO",
            +[](G&, const Engine::Value& root) { return ToScript(G::ConvertNotABResVO(ParsedList(root))); })
        .Method(
            "ConvertLanguageResVO",
            +[](G&, const Engine::Value& root) { return ToScript(G::ConvertLanguageResVO(ParsedList(root))); })
        .Method("InitServerVersionVO", &G::InitServerVersionVO)
        .Method("InitCurVersionVO", &G::InitCurVersionVO)
        .Method("UpdateCurVersionVO", &G::UpdateCurVersionVO)
        .Method("AddDeCompressPackageResVO", &G::AddDeCompressPackageResVO)
        .Method(
            "GetNeedDecompressPackage",
            +[](G& version, const Engine::IDictionary* data) {
                // A null dictionary answers false without asking GameVersion at all.
                if (!data) return false;
                // The C++ method expects pairs of a name and an int, whereas scripts pass a
                // dictionary.
                std::vector<std::pair<std::string, int>> keys;
                // Only the keys are used. A dictionary {"a": 5, "b": 7} becomes ("a", 0), ("b",
                // 0): the script's values are dropped and the int starts at 0 for each pair. The
                // pairs are local to this call, so changes made to them do not reach the script's
                // dictionary.
                for (std::int32_t i = 0; i < data->Count(); ++i) keys.emplace_back(data->EntryAt(i).first.AsText(), 0);
                return version.GetNeedDecompressPackage(keys);
            })
        .Method("GetStreamResVO", &G::GetStreamResVO)
        .Method("GetStreamNotABResVO", &G::GetStreamNotABResVO)
        .Method("GetCurResVO", &G::GetCurResVO)
        .Method("GetCurNotABResVO", &G::GetCurNotABResVO)
        .Method("GetCurLanguageResVO", &G::GetCurLanguageResVO)
        .Method("GetServerResVO", &G::GetServerResVO)
        .Method("GetServerNotABResVO", &G::GetServerNotABResVO)
        .Method("GetCurResVOKeys", &G::GetCurResVOKeys)
        .Method("GetCurNotABResVOKeys", &G::GetCurNotABResVOKeys)
        .Method("GetServerResVOKeys", &G::GetServerResVOKeys)
        .Method("GetServerNotABResVOKeys", &G::GetServerNotABResVOKeys)
        .Method("GetResNotABVOList", &G::GetResNotABVOList)
        .Method("GetCurNotABVOList", &G::GetCurNotABVOList)
        .Method("GetServerNotABVOList", &G::GetServerNotABVOList)
        .Method("GetAllVerionInfo", &G::GetAllVerionInfo)
        .Method("GetResVOByPathName", &G::GetResVOByPathName)
        .Method("GetGameResVOByGuid", &G::GetGameResVOByGuid)
        .Property(
            "editorGuidConfig", +[](const G& version) { return ToScript(version.editorGuidConfig()); });
}

// A plain record that scripts can create empty and fill in; all of its bound fields are writable.
void DecompressPackageFileInfo::Reflect(Engine::TypeBuilder<DecompressPackageFileInfo>& type) {
    using I = DecompressPackageFileInfo;
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("fileName", &I::fileName)
        .Field("startIndex", &I::startIndex)
        .Field("length", &I::length)
        .Field("md5", &I::md5)
        .Field("parentName", &I::parentName);
}

// Like DecompressPackageFileInfo, a record that scripts create empty and fill field by field, here
// without a start index or parent name.
void DecompressPackageBigInfo::Reflect(Engine::TypeBuilder<DecompressPackageBigInfo>& type) {
    using I = DecompressPackageBigInfo;
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("fileName", &I::fileName)
        .Field("length", &I::length)
        .Field("md5", &I::md5)
        .Field("index", &I::index);
}

// Exposes the package file manager, whose two tables are given to scripts as new maps by ToScript.
// To change the manager's own data a script has to go through the bound methods, since edits to
// those maps stay in the maps.
void DecompressPackageFileManager::Reflect(Engine::TypeBuilder<DecompressPackageFileManager>& type) {
    using M = DecompressPackageFileManager;
    // AddInfo and AddPackageBigInfo are bound with Varargs and ignore what they receive. Script
    // calls with any argument list are accepted and have the same effect as a call with none.
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<M>(&M::instance()); })
        .Property(
            "data", +[](const M& manager) { return ToScript(manager.data()); })
        .Property(
            "bigFileData", +[](const M& manager) { return ToScript(manager.bigFileData()); })
        .Method("InitFileInfo", &M::InitFileInfo)
        .Method("GetPackageStreamingList", &M::GetPackageStreamingList)
        .Method("GetPackageRecompressList", &M::GetPackageRecompressList)
        .Method("GetPackageRecompressInfos", &M::GetPackageRecompressInfos)
        .Method("GetPackageInfo", &M::GetPackageInfo)
        .Method("GetInfo", &M::GetInfo)
        .Method("GetFileInfoByParentFile", &M::GetFileInfoByParentFile)
        .Method("EdiotCheckStremaingAsset", &M::EdiotCheckStremaingAsset)
        .Method(
            "AddInfo", +[](M& manager, Engine::Varargs) { manager.AddInfo(); })
        .Method(
            "AddPackageBigInfo", +[](M& manager, Engine::Varargs) { manager.AddPackageBigInfo(); })
        .Method("Write", &M::Write)
        .Method("DelFileInfoText", &M::DelFileInfoText);
}

// All members are static, so scripts call them on the type and need no object.
void StreamingAssetsCopyUtil::Reflect(Engine::TypeBuilder<StreamingAssetsCopyUtil>& type) {
    using U = StreamingAssetsCopyUtil;
    // TakeRecord removes what it returns from the shared queue. A record therefore reaches one
    // caller only, and two script readers would split the records between them. TryPop does not
    // hand back a record on every call, hence the optional result.
    type.Base<Engine::Object>()
        .Static("CopyFile", &U::CopyFile)
        .Static("GetCopyFileProgress", &U::GetCopyFileProgress)
        .Static(
            "FileIsInStreamingAssets",
            +[](const std::string& filePath, const std::string& fileName) {
                // The lambda pins the script signature to two strings and forwards them unchanged.
                return U::FileIsInStreamingAssets(filePath, fileName);
            })
        .Static(
            "TakeRecord", +[]() -> std::optional<std::string> { return U::queue().TryPop(); });
}

// Exposes the OBB download manager, mostly as state for scripts to poll: they start it with
// NeedLoadObb, then read progress and the outcome flags.
void ObbHttpManager::Reflect(Engine::TypeBuilder<ObbHttpManager>& type) {
    using M = ObbHttpManager;
    // Progress, speed, size and the flags are read with load(), so a script gets a plain value
    // from the moment of the read. Separate properties are separate loads: progress and
    // loadSuccess read one after the other may belong to different moments. None of them has a
    // setter, so scripts cannot alter the download's state through them.
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<M>(&M::instance()); })
        .Method(
            "NeedLoadObb", +[](M& manager, Engine::Behaviour* gameStart) { return manager.NeedLoadObb(gameStart); })
        .Method("StopObb", &M::StopObb)
        .Method("CloseObbDown", &M::CloseObbDown)
        .Property(
            "progress", +[](const M& manager) { return manager.progress.load(); })
        .Property(
            "speed", +[](const M& manager) { return manager.speed.load(); })
        .Property(
            "exitGame", +[](const M& manager) { return manager.exitGame.load(); })
        .Property(
            "loadSuccess", +[](const M& manager) { return manager.loadSuccess.load(); })
        .Property(
            "loadFail", +[](const M& manager) { return manager.loadFail.load(); })
        .Property(
            "size", +[](const M& manager) { return manager.size.load(); })
        .Property("errorString", &M::errorString)
        .ReadOnly("obbTempPath", &M::obbTempPath)
        .ReadOnly("obbRealPath", &M::obbRealPath)
        .ReadOnly("obbName", &M::obbName)
        .ReadOnly("fileMd5", &M::fileMd5)
        .ReadOnly("obbCdn", &M::obbCdn);
}

// The window is an Engine::Behaviour, not a bare Object, and no constructor is bound for it.
void ObbDownWin::Reflect(Engine::TypeBuilder<ObbDownWin>& type) {
    using W = ObbDownWin;
    // These three fields are writable from scripts, unlike the progress and speed of
    // ObbHttpManager, which are read-only properties.
    type.Base<Engine::Behaviour>()
        .Field("frames", &W::frames)
        .Field("speed", &W::speed)
        .Field("progress", &W::progress)
        .Method("ShowWin", &W::ShowWin)
        .Method("CloseWin", &W::CloseWin);
}

// Exposes the unpacking component: its state numbers and file names as constants, and the state
// and diskFull properties for scripts to poll after DoDecompress.
void DecompressPackage::Reflect(Engine::TypeBuilder<DecompressPackage>& type) {
    using D = DecompressPackage;
    // The instance here is a held pointer read anew on each access, not a singleton made by a
    // function as in the managers. Scripts should fetch it when they need it and be ready for
    // null, as the pointer may hold nothing. The three name constants are turned into std::string
    // first so that Engine::Value stores text.
    type.Base<Engine::Behaviour>()
        .StaticProperty(
            "instance", +[] { return D::instance.get(); })
        .Constant("STATE_NONE", Engine::Value(D::STATE_NONE))
        .Constant("STATE_COPY_STREAMING_BEGIN", Engine::Value(D::STATE_COPY_STREAMING_BEGIN))
        .Constant("STATE_COPY_STREAMING_END", Engine::Value(D::STATE_COPY_STREAMING_END))
        .Constant("STATE_LZMA_BEGIN", Engine::Value(D::STATE_LZMA_BEGIN))
        .Constant("STATE_LZMA_END", Engine::Value(D::STATE_LZMA_END))
        .Constant("STATE_COPY_STREAMING_ERROR", Engine::Value(D::STATE_COPY_STREAMING_ERROR))
        .Constant("STATE_LZMA_ERROR", Engine::Value(D::STATE_LZMA_ERROR))
        .Constant("STATE_DECOMPRESS_ERROR", Engine::Value(D::STATE_DECOMPRESS_ERROR))
        .Constant("LZMA_NAME", Engine::Value(std::string(D::LZMA_NAME)))
        .Constant("PACKAGE_NAME", Engine::Value(std::string(D::PACKAGE_NAME)))
        .Constant("PACKAGE_VERSION", Engine::Value(std::string(D::PACKAGE_VERSION)))
        .Method("DoDecompress", &D::DoDecompress)
        .Static("DelAllCopyFile", &D::DelAllCopyFile)
        .Property("diskFull", &D::diskFull)
        .Property("state", &D::state)
        .Method("AllDoComplete", &D::AllDoComplete)
        .Method("UpLoadErrorMessage", &D::UpLoadErrorMessage)
        .Method("GetFileMd5", &D::GetFileMd5)
        .Static("GetLanguageText", &D::GetLanguageText);
}

// The error record can be created and copied by scripts; "error" is a computed property and has no
// setter, while the parts beside it are writable fields.
void RequestErorr::Reflect(Engine::TypeBuilder<RequestErorr>& type) {
    // SetOverTimeCount is static: it is called on the type and not on one error record.
    type.Base<Engine::Object>()
        .Copyable()
        .Constructor<>()
        .Field("wwwError", &RequestErorr::wwwError)
        .Field("otherErorr", &RequestErorr::otherErorr)
        .Field("fullUrl", &RequestErorr::fullUrl)
        .Field("isOverTime", &RequestErorr::isOverTime)
        .Property("error", &RequestErorr::error)
        .Static("SetOverTimeCount", &RequestErorr::SetOverTimeCount);
}

// Exposes one web request. Scripts may swap its three callbacks and its timeout; the URL, timing,
// retry and error data are for reading only.
void RequestParam::Reflect(Engine::TypeBuilder<RequestParam>& type) {
    using P = RequestParam;
    // Writes to "timeout" pass through SetTimeout instead of landing in a field, so any handling
    // there applies to scripts too. "routine" is reduced to a bool: true while a coroutine is set
    // and has not finished, false both before one is set and after it is done.
    type.Base<Engine::Object>()
        .ReadOnly("paramType", &P::paramType)
        .ReadOnly("url", &P::url)
        .ReadOnly("lastFullURL", &P::lastFullURL)
        .Field("callBack", &P::callBack)
        .Field("progressBack", &P::progressBack)
        .Field("errorBack", &P::errorBack)
        .ReadOnly("startTime", &P::startTime)
        .ReadOnly("useTime", &P::useTime)
        .ReadOnly("lastProgress", &P::lastProgress)
        .ReadOnly("lastUpdaeTime", &P::lastUpdaeTime)
        .ReadOnly("restartTimeCount", &P::restartTimeCount)
        .Property("timeout", &P::timeout, &P::SetTimeout)
        .Property(
            "routine", +[](const P& param) { return static_cast<bool>(param.routine) && !param.routine.isDone(); })
        .ReadOnly("checkMD5", &P::checkMD5)
        .ReadOnly("resVO", &P::resVO)
        .ReadOnly("lastError", &P::lastError)
        .ReadOnly("errors", &P::errors)
        .ReadOnly("cdn_index", &P::cdn_index)
        .ReadOnly("reduceHttps", &P::reduceHttps)
        .ReadOnly("initTime", &P::initTime)
        .Method("Dispose", &P::Dispose)
        .Method("GetUsingCDNURL", &P::GetUsingCDNURL);
}

// Exposes the web request manager with its global timeouts and network settings.
void EngineWebRequestManager::Reflect(Engine::TypeBuilder<EngineWebRequestManager>& type) {
    using M = EngineWebRequestManager;
    // A script can create its own manager as well as use the shared instance. The settings bound
    // with StaticField belong to the class, so changing global_timeout through one affects
    // requests of all managers that read it.
    type.Base<Engine::Object>()
        .Constructor<>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<M>(&M::instance()); })
        .StaticField("global_timeout", &M::global_timeout)
        .StaticField("global_max_timeout", &M::global_max_timeout)
        .StaticField("global_net_type", &M::global_net_type)
        .StaticField("global_wifi_less_timeout", &M::global_wifi_less_timeout)
        .StaticField("debug", &M::debug)
        .Method("GetWithNormal", &M::GetWithNormal)
        .Method("GetWithVersion", &M::GetWithVersion);
}

// Exposes the manager of the CDN list and the version checks. The current address can be set by
// scripts, but the list itself can only be replaced through the methods.
void ResManager::Reflect(Engine::TypeBuilder<ResManager>& type) {
    using M = ResManager;
    // The instance is the C++ singleton itself, so a resIPAddress written here is the one C++ code
    // reads.
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<M>(&M::instance()); })
        .Field("resIPAddress", &M::resIPAddress)
        .ReadOnly("resIPList", &M::resIPList)
        .Method("Init", &M::Init)
        .Method("InitCDNList", &M::InitCDNList)
        .Method("CheckServerVersion", &M::CheckServerVersion)
        .Method("HasServerResfresh", &M::HasServerResfresh)
        .Method("StartVersionResfresh", &M::StartVersionResfresh)
        .Method("CheckLanguageDataUpdate", &M::CheckLanguageDataUpdate);
}

// A record for completion reports; scripts can create it and write every bound field.
void ResCompleteVO::Reflect(Engine::TypeBuilder<ResCompleteVO>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("allRes", &ResCompleteVO::allRes)
        .Field("isEnd", &ResCompleteVO::isEnd)
        .Field("group", &ResCompleteVO::group)
        .Field("downQueue", &ResCompleteVO::downQueue);
}

// An error report that carries only a message.
void AsynErrorVO::Reflect(Engine::TypeBuilder<AsynErrorVO>& type) {
    type.Base<Engine::Object>().Constructor<>().Field("msg", &AsynErrorVO::msg);
}

// A record for progress reports with counts, progress values and sizes side by side. Nothing here
// ties the fields together, so whoever fills it must keep them consistent.
void AsynProgressVO::Reflect(Engine::TypeBuilder<AsynProgressVO>& type) {
    using V = AsynProgressVO;
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("allAsynNum", &V::allAsynNum)
        .Field("curCompleteAsynNum", &V::curCompleteAsynNum)
        .Field("curAsynCompleteProgress", &V::curAsynCompleteProgress)
        .Field("curAsynTotalProgress", &V::curAsynTotalProgress)
        .Field("currFileProgSize", &V::currFileProgSize)
        .Field("totalHotSize", &V::totalHotSize)
        .Field("completedSize", &V::completedSize);
}

// Exposes one file request of a DownQueuest. Its data is read-only and no constructor is bound;
// scripts can start it or dispose of it.
void DownRequest::Reflect(Engine::TypeBuilder<DownRequest>& type) {
    using R = DownRequest;
    // "parent" makes a Ref from the pointer the request holds, so scripts receive the queue as an
    // ordinary object of type DownQueuest.
    type.Base<Engine::Object>()
        .ReadOnly("requestURL", &R::requestURL)
        .ReadOnly("fullURL", &R::fullURL)
        .ReadOnly("resVO", &R::resVO)
        .ReadOnly("fileSize", &R::fileSize)
        .ReadOnly("isDynamic", &R::isDynamic)
        .ReadOnly("_requestParma", &R::_requestParma)
        .Property("model", &R::model)
        .Property(
            "parent", +[](const R& request) { return Engine::Ref<DownQueuest>(request.parent.get()); })
        .Method("StartLoad", &R::StartLoad)
        .Method("Dispose", &R::Dispose);
}

// Exposes the foreground download queue. Scripts may create queues of their own and set the
// request limit, then hand over files and callbacks in OnStartDownAssets.
void DownQueuest::Reflect(Engine::TypeBuilder<DownQueuest>& type) {
    using Q = DownQueuest;
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("MAX_LOAD_REQUEST", &Q::MAX_LOAD_REQUEST)
        .Field("isDynamicRes", &Q::isDynamicRes)
        .ReadOnly("allResTime", &Q::allResTime)
        .Field("group", &Q::group)
        .Property("isEnd", &Q::isEnd)
        .Method(
            "OnStartDownAssets",
            +[](Q& queue, const Engine::IDictionary* files, DownCompleteBack complete, DownProgressBack progress,
                DownErrorBack error) {
                // The script's untyped dictionary is first copied into a typed table. The queue
                // works from that table, so adding or removing files in the dictionary later does
                // not change the running download.
                ResVOTable table;
                // A null dictionary fails the loop condition at once, and the queue is then
                // started with an empty table, just as for an empty dictionary.
                for (std::int32_t i = 0; files && i < files->Count(); ++i) {
                    const auto [key, value] = files->EntryAt(i);
                    // dynamic_cast gives null both for an object of another class and for a null
                    // object, so one test covers both.
                    auto* resVO = dynamic_cast<ResVO*>(value.AsObject());
                    // Throwing here happens before the queue is touched: if the third of five
                    // entries is wrong, none of the five is started and no callback is called.
                    if (!resVO) throw Engine::Error("OnStartDownAssets: {} is not a ResVO", key.AsText());
                    table.map.Set(key.AsText(), ResVORef(resVO));
                }
                // Reached only when every entry proved to be a ResVO. The callbacks are moved
                // because this lambda has no further use for them.
                queue.OnStartDownAssets(table, std::move(complete), std::move(progress), std::move(error));
            })
        .Method("Init", &Q::Init)
        .Method("ClearAll", &Q::ClearAll);
}

// Exposes a download group for reading only: no field or property here can be set, so its path,
// priority and retry data come from C++.
void DownLoadResVOGroup::Reflect(Engine::TypeBuilder<DownLoadResVOGroup>& type) {
    using G = DownLoadResVOGroup;
    // "downLoadMap" is a fresh copy on each read. Removing a file from it does not take the file
    // out of the group.
    type.Base<Engine::Object>()
        .ReadOnly("sortIndex", &G::sortIndex)
        .ReadOnly("pathName", &G::pathName)
        .ReadOnly("isABPackage", &G::isABPackage)
        .ReadOnly("isBackground", &G::isBackground)
        .ReadOnly("errorRetryTime", &G::errorRetryTime)
        .Property("progressEventName", &G::progressEventName)
        .Property("completeEventName", &G::completeEventName)
        .Property("errorEventName", &G::errorEventName)
        .Property(
            "downLoadMap", +[](const G& group) { return ToScript(group.downLoadMap.map); })
        .Property("totalSize", &G::totalSize)
        .Property("curProgress", &G::curProgress);
}

// Exposes the component that runs download groups, with the two background index constants scripts
// pass or compare against.
void DownLoadResComponent::Reflect(Engine::TypeBuilder<DownLoadResComponent>& type) {
    using C = DownLoadResComponent;
    // GetPathInWatiingDown is static and is called on the type, whereas GetPathIsDown needs a
    // component object.
    type.Base<Engine::Object>()
        .Constant("BIG_BACK_INDEX", BIG_BACK_INDEX)
        .Constant("ATLAS_BACK_INDEX", ATLAS_BACK_INDEX)
        .Property("isLoading", &C::isLoading)
        .Property("curDownLoadType", &C::curDownLoadType)
        .Property("downQueuest", &C::downQueuest)
        .Property("curDownLoadGroup", &C::curDownLoadGroup)
        .Method("StartDownLoadGroup", &C::StartDownLoadGroup)
        .Method("GetPathIsDown", &C::GetPathIsDown)
        .Static("GetPathInWatiingDown", &C::GetPathInWatiingDown)
        .Method("StopLoadAsset", &C::StopLoadAsset)
        .Method("IsLoadingRes", &C::IsLoadingRes);
}

// The counterpart of DownLoadResComponent with several queues; maxQueue and idleQueues can be read
// but not set by scripts.
void MulDownLoadResComponent::Reflect(Engine::TypeBuilder<MulDownLoadResComponent>& type) {
    using C = MulDownLoadResComponent;
    type.Base<Engine::Object>()
        .ReadOnly("curDownType", &C::curDownType)
        .Property("maxQueue", &C::maxQueue)
        .Property("idleQueues", &C::idleQueues)
        .Method("StartDownLoadGroup", &C::StartDownLoadGroup)
        .Method("StopLoadAsset", &C::StopLoadAsset);
}

// Lets scripts inspect a background task that is handed to their callbacks. The callbacks stored
// in the task and its set of files already present are not bound.
void DynamicDownVO::Reflect(Engine::TypeBuilder<DynamicDownVO>& type) {
    using D = DynamicDownVO;
    // "list" is copied into a new Engine::List on each read, so a script cannot reorder or shorten
    // the files of a running task. The items are the task's own entries, with the main one last.
    type.Base<Engine::Object>()
        .ReadOnly("cdn", &D::cdn)
        .ReadOnly("resVO", &D::resVO)
        .ReadOnly("errorCount", &D::errorCount)
        .ReadOnly("isError", &D::isError)
        .ReadOnly("isMD5Error", &D::isMD5Error)
        .ReadOnly("requestError", &D::requestError)
        .ReadOnly("loadIndex", &D::loadIndex)
        .Property(
            "list", +[](const D& task) { return Engine::MakeRef<Engine::List<ResVORef>>(task.list); })
        .Static(
            "GetFileNameByResVO", +[](ResVO* resVO) {
                // The C++ function takes a reference and cannot receive null, so a missing entry
                // is turned into a script error here.
                if (!resVO) throw Engine::Error("GetFileNameByResVO: no entry");
                return DynamicDownVO::GetFileNameByResVO(*resVO);
            });
}

// The report passed to a progress callback. Scripts see it read-only, including the task in "data"
// that it belongs to.
void DynamicProgressVO::Reflect(Engine::TypeBuilder<DynamicProgressVO>& type) {
    using P = DynamicProgressVO;
    // Scripts should test "localExists" before using the cost or speed data, because such a report
    // describes a file that was found and not downloaded. A null "requestError" marks success.
    type.Base<Engine::Object>()
        .ReadOnly("mainResVO", &P::mainResVO)
        .ReadOnly("downResVO", &P::downResVO)
        .ReadOnly("index", &P::index)
        .ReadOnly("total", &P::total)
        .ReadOnly("data", &P::data)
        .ReadOnly("cdn", &P::cdn)
        .ReadOnly("requestError", &P::requestError)
        .ReadOnly("isMD5Error", &P::isMD5Error)
        .ReadOnly("url", &P::url)
        .ReadOnly("lowSpeed", &P::lowSpeed)
        .ReadOnly("startTime", &P::startTime)
        .ReadOnly("costTime", &P::costTime)
        .ReadOnly("localExists", &P::localExists);
}

// Exposes the background downloader. Scripts can queue tasks, throttle and stop it; the waiting
// count, the worker check and the cleaning of the temporary folder stay on the C++ side.
void DynamicDownManager::Reflect(Engine::TypeBuilder<DynamicDownManager>& type) {
    using M = DynamicDownManager;
    // lowSpeed is a std::atomic, which cannot be copied, so it is bound as a getter and setter
    // pair instead of a field. A value written here is picked up by the worker between reads, with
    // no restart needed.
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<M>(&M::instance()); })
        .Constant("bytebuff", bytebuff)
        .Property(
            "lowSpeed", +[](const M& manager) { return manager.lowSpeed.load(); },
            +[](M& manager, bool value) { manager.lowSpeed = value; })
        .Method(
            "AddData",
            +[](M& manager, ResVO* resVO, const Engine::IList* childList, std::int32_t index,
                DynamicCompleteBack complete, DynamicProgressBack progress, DynamicErrorBack error) {
                // The main entry is checked before the children, so a call with both wrong reports
                // the missing main entry.
                if (!resVO) throw Engine::Error("AddData: no entry");
                std::vector<ResVORef> children;
                // A null child list counts as empty, which gives a task with the main entry as its
                // only file.
                for (std::int32_t i = 0; childList && i < childList->Count(); ++i) {
                    auto* child = dynamic_cast<ResVO*>(childList->Get(i).AsObject());
                    // The item number counts from 0: a wrong second child is reported as item 1.
                    // The throw leaves the manager untouched, so no task with only some of its
                    // dependencies is queued.
                    if (!child) throw Engine::Error("AddData: item {} is not a ResVO", i);
                    children.emplace_back(child);
                }
                // Order is kept: children A and B with main entry M are fetched as A, B, M. The
                // index passes through unchanged, so a script's -1 puts the task ahead of the
                // waiting ones.
                manager.AddData(ResVORef(resVO), children, index, std::move(complete), std::move(progress),
                                std::move(error));
            })
        .Method("Update", &M::Update)
        .Method("StopThread", &M::StopThread)
        .Property("isEnd", &M::isEnd);
}

// Binds a single static function, which wraps the script's entry in a Ref and passes the index on.
void DownLoadDynResComponent::Reflect(Engine::TypeBuilder<DownLoadDynResComponent>& type) {
    // No base, constructor or instance is declared, so for scripts the type is only a place to
    // call DownLoadAsset.
    type.Static(
        "DownLoadAsset", +[](ResVO* resVO, std::int32_t index) { DownLoadAsset(ResVORef(resVO), index); });
}

}  // namespace GameFrameWork

// The one entry point of these bindings. A class with a Reflect function above still needs its
// line here to be registered. The function lies outside the namespace, so the using directive is
// kept inside its body.
void RegisterUpdateTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    // The registered name is written out and not derived from the C++ type, so moving or renaming
    // a class leaves the name scripts know intact as long as the string stays.
    registry.Add<ResFileInfo>("Client.GameFrameWork.ResFileInfo");
    registry.Add<ResVO>("Client.GameFrameWork.ResVO");
    registry.Add<GameVersion>("Client.GameFrameWork.GameVersion");
    registry.Add<DecompressPackageFileInfo>("Client.GameFrameWork.DecompressPackageFileInfo");
    registry.Add<DecompressPackageBigInfo>("Client.GameFrameWork.DecompressPackageBigInfo");
    registry.Add<DecompressPackageFileManager>("Client.GameFrameWork.DecompressPackageFileManager");
    // Registered directly under "Client.", without the GameFrameWork part, although the C++ class
    // is used from that namespace like the others. ObbDownWin follows the same pattern.
    registry.Add<StreamingAssetsCopyUtil>("Client.StreamingAssetsCopyUtil");
    registry.Add<ObbHttpManager>("Client.GameFrameWork.ObbHttpManager");
    registry.Add<ObbDownWin>("Client.ObbDownWin");
    registry.Add<DecompressPackage>("Client.GameFrameWork.DecompressPackage");
    // Enums have no Reflect function; their items are listed here. A new enumerator stays unknown
    // to scripts until it gets its own Item line.
    registry.Enum<RequestParamType>("Client.GameFrameWork.RequestParamType")
        .Item("NORMAL", RequestParamType::NORMAL)
        .Item("VERSION", RequestParamType::VERSION);
    registry.Add<RequestErorr>("Client.GameFrameWork.RequestErorr");
    registry.Add<RequestParam>("Client.GameFrameWork.RequestParam");
    registry.Add<EngineWebRequestManager>("Client.GameFrameWork.EngineWebRequestManager");
    registry.Add<ResManager>("Client.GameFrameWork.ResManager");
    registry.Add<ResCompleteVO>("Client.GameFrameWork.ResCompleteVO");
    registry.Add<AsynErrorVO>("Client.GameFrameWork.AsynErrorVO");
    registry.Add<AsynProgressVO>("Client.GameFrameWork.AsynProgressVO");
    registry.Add<DownQueuest>("Client.GameFrameWork.DownQueuest");
    registry.Add<DownRequest>("Client.GameFrameWork.DownRequest");
    // The enum is nested in DownLoadResComponent, and its registered name repeats that nesting
    // with a dot. The item names keep the lower-case spelling of the enumerators.
    registry.Enum<DownLoadResComponent::DownLoadType>("Client.GameFrameWork.DownLoadResComponent.DownLoadType")
        .Item("front", DownLoadResComponent::DownLoadType::front)
        .Item("back", DownLoadResComponent::DownLoadType::back)
        .Item("big_back", DownLoadResComponent::DownLoadType::big_back)
        .Item("atlas", DownLoadResComponent::DownLoadType::atlas);
    registry.Add<DownLoadResVOGroup>("Client.GameFrameWork.DownLoadResVOGroup");
    registry.Add<DownLoadResComponent>("Client.GameFrameWork.DownLoadResComponent");
    registry.Add<MulDownLoadResComponent>("Client.GameFrameWork.MulDownLoadResComponent");
    registry.Add<DynamicDownVO>("Client.GameFrameWork.DynamicDownVO");
    registry.Add<DynamicProgressVO>("Client.GameFrameWork.DynamicProgressVO");
    registry.Add<DynamicDownManager>("Client.GameFrameWork.DynamicDownManager");
    registry.Add<DownLoadDynResComponent>("Client.GameFrameWork.DownLoadDynResComponent");
}
