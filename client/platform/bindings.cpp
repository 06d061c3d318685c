/*
 * Describes platform, telemetry and audio classes to the reflection registry, so that scripts can
 * use them by name. A Reflect function fills the builder it is given with a type's members, and
 * RegisterPlatformTypes adds the types to the registry under their full script names. Small
 * lambdas stand in where a C++ signature does not suit a script: they fill in arguments, drop a
 * receiver or turn loose values into typed ones. The compiler checks the member pointers but not
 * the name strings, so a changed string shows up only in the scripts that use it.
 */
#include <optional>
#include <string>

#include "client/core/log/log_manager.h"
#include "client/platform/android/android_bright.h"
#include "client/platform/audio/audio_manager.h"
#include "client/platform/audio/sound_bank_manager.h"
#include "client/platform/diagnostics/fps_view.h"
#include "client/platform/facade/platform_manager.h"
#include "client/platform/other/ios_bright.h"
#include "client/platform/other/standalone_bright.h"
#include "client/platform/platform_types.h"
#include "client/platform/push/push_manager.h"
#include "client/platform/telemetry/analytics_manager.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/platform/telemetry/log_upload_manager.h"
#include "client/update/version/res_vo.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

// Most entries bind a member directly. Vibrate, getSDAvailableSize and GetPkgSize ignore the
// receiver and go straight to AndroidFrameWorkManager, with no platform test in between, so a
// caller on another platform gets whatever that manager does there.
void PlatformManager::Reflect(Engine::TypeBuilder<PlatformManager>& type) {
    using P = PlatformManager;
    // The screen size limit is reachable in two ways: curMaxScreenSize writes through
    // SetCurMaxScreenSize, while _curMaxScreenSize writes the bare field and skips that setter.
    // Width and height have lambdas that read and write the private fields directly. Vibrate is
    // registered twice under one name; the form without an argument passes 600, the other passes
    // the caller's ms.
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<P>(&P::instance()); })
        .Property("loginType", &P::loginType)
        .Property("loginTypeName", &P::loginTypeName)
        .Property("IsPC", &P::IsPC)
        .Property("getHardWareUniqueCode", &P::getHardWareUniqueCode)
        .Property("curMaxScreenSize", &P::curMaxScreenSize, &P::SetCurMaxScreenSize)
        .Field("_curMaxScreenSize", &P::_curMaxScreenSize)
        .Property(
            "screenWidth", +[](const P& self) { return self._screenWidth; },
            +[](P& self, std::int32_t width) { self._screenWidth = width; })
        .Property(
            "screenHeight", +[](const P& self) { return self._screenHeight; },
            +[](P& self, std::int32_t height) { self._screenHeight = height; })
        .Method("GetAndroidVersionCode", &P::GetAndroidVersionCode)
        .Method("GetVersionCode", &P::GetVersionCode)
        .Method("GetIosVersionCode", &P::GetIosVersionCode)
        .Method("GetAppPackageVersion", &P::GetAppPackageVersion)
        .Method("GetAppPackageName", &P::GetAppPackageName)
        .Method("GetAdId", &P::GetAdId)
        .Method("GetLanguageAndCountry", &P::GetLanguageAndCountry)
        .Method("getLanguage", &P::getLanguage)
        .Method("GetPlatformId", &P::GetPlatformId)
        .Method("GetExtraSymbol", &P::GetExtraSymbol)
        .Method("GetPlatformAliasId", &P::GetPlatformAliasId)
        .Method("GetPlatformIdForDll", &P::GetPlatformIdForDll)
        .Method("GetIsAB", &P::GetIsAB)
        .Method("GetIsIphoneX", &P::GetIsIphoneX)
        .Method("IsLowIphone", &P::IsLowIphone)
        .Method("IsSupportIphone", &P::IsSupportIphone)
        .Method("RiddleOpen", &P::RiddleOpen)
        .Method(
            "Vibrate", +[](P&) { AndroidFrameWorkManager::instance().Vibrate(600); })
        .Method(
            "Vibrate", +[](P&, std::int64_t ms) { AndroidFrameWorkManager::instance().Vibrate(ms); })
        .Method(
            "getSDAvailableSize", +[](P&) { return AndroidFrameWorkManager::instance().getSDAvailableSize(); })
        .Method(
            "GetPkgSize",
            +[](P&, P::GetPkgSizeDelegate pkgDelegate, const std::string& pack) {
                // The delegate arrives by value, so it is moved on instead of being copied a
                // second time.
                AndroidFrameWorkManager::instance().getPkgSize(std::move(pkgDelegate), pack);
            })
        .Method("SetTextToClipboard", &P::SetTextToClipboard)
        .Method("CustomCallFunction", &P::CustomCallFunction)
        .Method("InitPlatformInfo", &P::InitPlatformInfo)
        .Method("Init", &P::Init)
        .Method("InitNotchScreen", &P::InitNotchScreen)
        .Method("RotateScreen", &P::RotateScreen)
        .Method("SetScreenResolution", &P::SetScreenResolution)
        // The account and role values are taken and ignored: this build has no customer-service page.
        .Method(
            "GotoCustom", +[](P& self, const Engine::Value&, const Engine::Value&, const Engine::Value&,
                              const Engine::Value&, const Engine::Value&, const Engine::Value&, const Engine::Value&,
                              const Engine::Value&) { self.GotoCustom(); })
        .Method("StartReadAssetFile", &P::StartReadAssetFile)
        .Method("CheckAssetHasLoad", &P::CheckAssetHasLoad)
        .Method("GetAssetByte", &P::GetAssetByte)
        .Method("ClearOneAssetByte", &P::ClearOneAssetByte)
        .Method("ClearAllAssetByte", &P::ClearAllAssetByte);
}

// Only constants are published: the builder gets no base, constructor or instance, so scripts use
// the type as a set of named values.
void ClientType::Reflect(Engine::TypeBuilder<ClientType>& type) {
    type.Constant("IOS", Engine::Value(ClientType::IOS))
        .Constant("ANDROID", Engine::Value(ClientType::ANDROID))
        .Constant("WEB", Engine::Value(ClientType::WEB))
        .Constant("H5", Engine::Value(ClientType::H5));
}

// Several C++ functions here are static, such as GetOpenUDID and getVersionCode, yet scripts call
// them on the bridge object. Their lambdas take the receiver only to give them the shape of a
// method and then ignore it.
void AndroidBright::Reflect(Engine::TypeBuilder<AndroidBright>& type) {
    using A = AndroidBright;
    // The instance property can be written as well as read: the setter puts a new handle on the
    // given bridge in place of the old one. CallSDKHandler may be called without its last
    // argument, which then is the empty text. The two Vibrate casts are needed because the bare
    // name is overloaded and its address would be ambiguous: one takes a single duration, the
    // other a list of durations and an integer.
    type.Base<Engine::Behaviour>()
        .StaticProperty(
            "instance", +[] { return A::instance.get(); }, +[](A* bridge) { A::instance = Engine::Handle<A>(bridge); })
        .Field("enginePlayer", &A::enginePlayer)
        .Field("currentActivity", &A::currentActivity)
        .Field("androidCall", &A::androidCall)
        .Field("SDKCall", &A::SDKCall)
        .Field("customframe", &A::customframe)
        .Field("decorView", &A::decorView)
        .Method(
            "GetOpenUDID", +[](A&) { return A::GetOpenUDID(); })
        .Method(
            "getVersionCode", +[](A&) { return A::getVersionCode(); })
        .Method(
            "GetKelboAdId", +[](A&) { return A::GetKelboAdId(); })
        .Method(
            "GetLanguageAndCountry", +[](A&) { return A::GetLanguageAndCountry(); })
        .Method("CallSDKHandler", &A::CallSDKHandler, Engine::Defaults(""))
        .Method("CustomCallFunction", &A::CustomCallFunction)
        .Method("SDKEventError", &A::SDKEventError)
        .Method("DoNotchScreen", &A::DoNotchScreen)
        .Method("getMemoryThreshold", &A::getMemoryThreshold)
        .Method("getPSSMemory", &A::getPSSMemory)
        .Method("GetPackageName", &A::GetPackageName)
        .Method("OpenHeadPic", &A::OpenHeadPic)
        .Method("QuitGame", &A::QuitGame)
        .Method("GetHealthTips", &A::GetHealthTips)
        .Method("CaptureScreen", &A::CaptureScreen)
        .Method("AndroidSetTextFocus", &A::AndroidSetTextFocus)
        .Method("SetTextToClipboard", &A::SetTextToClipboard)
        .Method("CopyFileByStreamingAsset", &A::CopyFileByStreamingAsset)
        .Method("GetCopyFileProgress", &A::GetCopyFileProgress)
        .Method(
            "GetAllFileFromAssets",
            +[](A& bridge, const Engine::Value&) {
                // The list of names becomes a table used as a set, so a script can test for a file
                // by key instead of searching. Files "a" and "b" give a table with "a" and "b"
                // both mapped to true. The script's argument is accepted but has no effect, and no
                // files give an empty table, not null.
                Engine::Ref<Engine::Hashtable> files = Engine::MakeRef<Engine::Hashtable>();
                for (const std::string& name : bridge.GetAllFileFromAssets())
                    files->Set(Engine::Value(name), Engine::Value(true));
                return files;
            },
            Engine::Defaults(Engine::Value()))
        .Method("Vibrate", static_cast<void (A::*)(std::int64_t)>(&A::Vibrate))
        .Method("Vibrate", static_cast<void (A::*)(const std::vector<std::int64_t>&, std::int32_t)>(&A::Vibrate))
        .Method("getSDAvailableSize", &A::getSDAvailableSize)
        .Method("getLanguage", &A::getLanguage)
        .Method("getPkgSize", &A::getPkgSize)
        .Method("SDKEvent", &A::SDKEvent)
        .Method("CustomEvent", &A::CustomEvent)
        .Method("getPkgSizeBack", &A::getPkgSizeBack)
        .Method("HideAndroidSplaneImage", &A::HideAndroidSplaneImage);
}

// Scripts reach the Vibrate, getSDAvailableSize and getPkgSize functions of this manager through
// the lambdas in PlatformManager's bindings.
void AndroidFrameWorkManager::Reflect(Engine::TypeBuilder<AndroidFrameWorkManager>& type) {
    // Not visible to Lua: the type is registered for scene files and component look-ups.
    type.Base<Engine::Behaviour>();
}

// Send needs a lambda because scripts may leave out the endpoint or pass a value that is not text,
// while the C++ method wants a map reference and a string.
void BigDataManager::Reflect(Engine::TypeBuilder<BigDataManager>& type) {
    using B = BigDataManager;
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<B>(&B::instance()); })
        .Method("init", &B::init)
        .Method("SendSetupRegisterData", &B::SendSetupRegisterData)
        .Method("SendCDNReport", &B::SendCDNReport)
        .Method("SendDownSpeedReport", &B::SendDownSpeedReport)
        // A missing endpoint counts as the empty text: the record goes to the default endpoint.
        .Method(
            "Send",
            +[](B& manager, const Engine::IDictionary* map, const Engine::Value& reportUrl) {
                // The map is dereferenced below, so a null one has to end the call here; nothing
                // is sent and the script gets no error.
                if (!map) return;
                // The pointer is null when the value holds no text. An endpoint given as a number
                // is therefore treated like one left out.
                const std::string* url = reportUrl.TextIf();
                manager.Send(*map, url ? *url : std::string());
            },
            Engine::Defaults(Engine::Value()))
        .Method("StopThread", &B::StopThread)
        .Field("cdnReportHandler", &B::cdnReportHandler);
}

// The members bind without adapters, so scripts pass the same arguments as C++ callers and no
// defaults are filled in here.
void AnalyticsManager::Reflect(Engine::TypeBuilder<AnalyticsManager>& type) {
    using A = AnalyticsManager;
    // The field enableLog and the method EnableLog differ only in the case of the first letter.
    // Both names must stay as they are, or one would hide the other: the first is the stored flag,
    // the second a call.
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<A>(&A::instance()); })
        .Field("appID", &A::appID)
        .Field("appURL", &A::appURL)
        .Field("enableLog", &A::enableLog)
        .Method("Init", &A::Init)
        .Method("EnableLog", &A::EnableLog)
        .Method("SetUserDistinctId", &A::SetUserDistinctId)
        .Method("GetUserDistinctId", &A::GetUserDistinctId)
        .Method("GetDeviceId", &A::GetDeviceId)
        .Method("GetCommonProperties", &A::GetCommonProperties)
        .Method("GetPresetProperties", &A::GetPresetProperties)
        .Method("EnableAutoTrack", &A::EnableAutoTrack)
        .Method("SetAutoTrackProperties", &A::SetAutoTrackProperties)
        .Method("Login", &A::Login)
        .Method("Logout", &A::Logout)
        .Method("SetCommonProperties", &A::SetCommonProperties)
        .Method("UnsetCommonProperties", &A::UnsetCommonProperties)
        .Method("ClearCommonProperties", &A::ClearCommonProperties)
        .Method("SendTrackEvent", &A::SendTrackEvent)
        .Method("SetUserProperties", &A::SetUserProperties)
        .Method("SetUserPropertiesOnce", &A::SetUserPropertiesOnce)
        .Method("AddUserProperties", &A::AddUserProperties)
        .Method("AppendUserProperties", &A::AppendUserProperties)
        .Method("UniqAppendUserProperties", &A::UniqAppendUserProperties)
        .Method("UnsetUserProperties", &A::UnsetUserProperties)
        .Method("DeleteUser", &A::DeleteUser);
}

// The helpers bound with Static are called on the type and need no instance. UpLoadLog and
// UpLoadInfo are bound as methods, so a script fetches the instance first.
void LogUpLoadManager::Reflect(Engine::TypeBuilder<LogUpLoadManager>& type) {
    using L = LogUpLoadManager;
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<L>(&L::instance()); })
        .Static("CopyStream", &L::CopyStream)
        .Static("zipCompress", &L::zipCompress)
        .Static("zipDecompress", &L::zipDecompress)
        .Static("compressBytes", &L::compressBytes)
        .Static("deCompressBytes", &L::deCompressBytes)
        .Static("GetNowTime", &L::GetNowTime)
        .Method("UpLoadLog", &L::UpLoadLog)
        // Scripts give the form as a table of field names and texts.
        .Method(
            "UpLoadInfo", +[](L& manager, const std::string& url, const Engine::IDictionary* fields) {
                // The form starts empty and stays so when the table is null or has no entries; the
                // upload below is still made in that case.
                Engine::WebForm form;
                if (fields)
                    for (std::int32_t i = 0; i < fields->Count(); ++i) {
                        // The table is walked by position, from 0 to Count() - 1, so the fields
                        // enter the form in the order in which EntryAt yields them.
                        const auto [name, value] = fields->EntryAt(i);
                        // Form fields hold text only. Keys and values are both turned into text
                        // here, the value by the log manager's own formatting, so a script may
                        // pass values of other kinds without converting them first.
                        form.AddField(name.AsText(), LogManager::TextOf(value));
                    }
                // The form is not used again after this call, so it is moved and its fields need
                // no copy.
                manager.UpLoadInfo(url, std::move(form));
            });
}

// Like AndroidBright, this is a Behaviour with a static instance property, but it also offers
// scripts a constructor without arguments. The default for CallSDKHandler is an empty Value here,
// whereas AndroidBright uses the empty text, so the two handlers do not receive the same thing
// when the argument is left out.
void IosBright::Reflect(Engine::TypeBuilder<IosBright>& type) {
    using I = IosBright;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .StaticProperty("instance", &I::instance)
        .Method("CallSDKHandler", &I::CallSDKHandler, Engine::Defaults(Engine::Value()))
        .Method("kelboEventError", &I::kelboEventError)
        .Method("SDKEvent", &I::SDKEvent)
        .Method("CustomEvent", &I::CustomEvent)
        .Method("OpenAlbum", &I::OpenAlbum)
        .Method("GetLanguageAndCountry", &I::GetLanguageAndCountry)
        .Method("GetAdId", &I::GetAdId)
        .Method(
            "SetTextToClipboard", +[](I& bridge, const Engine::Value& content) {
                // A value without text, such as a number or an omitted text, does not raise an
                // error: the bridge receives the empty string in its place.
                const std::string* text = content.TextIf();
                bridge.SetTextToClipboard(text ? *text : std::string());
            });
}

// The base is Object and not Behaviour, which sets this type apart from AndroidFrameWorkManager:
// it is not described as a component. No members are published.
void IOSFrameWorkManager::Reflect(Engine::TypeBuilder<IOSFrameWorkManager>& type) { type.Base<Engine::Object>(); }

// GetCommandLineArgs is static in C++ and goes through a lambda that ignores the receiver, so
// scripts call it on the instance like the IPC methods beside it.
void StandaloneBright::Reflect(Engine::TypeBuilder<StandaloneBright>& type) {
    using S = StandaloneBright;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .StaticProperty("instance", &S::instance)
        .Method(
            "GetCommandLineArgs", +[](S&) { return S::GetCommandLineArgs(); })
        .Method("StartIpc", &S::StartIpc)
        .Method("SendIPCMsg", &S::SendIPCMsg)
        .Method("ReadIPCMsg", &S::ReadIPCMsg)
        .Method("SendExitGameToIPC", &S::SendExitGameToIPC);
}

}  // namespace GameFrameWork

// Publishes the names and limits as values. The helpers IsSoundType, ToDecibels and FromDecibels
// are not bound, so scripts see the constants but not the conversions.
void AudioDefine::Reflect(Engine::TypeBuilder<AudioDefine>& type) {
    // Each constant is wrapped in an Engine::Value when the type is described. The numbers come
    // from the struct itself, so a change there reaches scripts without an edit here.
    type.Constant("MasterVolumeKey", Engine::Value(MasterVolumeKey))
        .Constant("MusicVolumeKey", Engine::Value(MusicVolumeKey))
        .Constant("SoundVolumeKey", Engine::Value(SoundVolumeKey))
        .Constant("VoiceVolumeKey", Engine::Value(VoiceVolumeKey))
        .Constant("AudioSourceMaxCount", Engine::Value(AudioSourceMaxCount))
        .Constant("minDistance_3d", Engine::Value(minDistance_3d))
        .Constant("maxDistance_3d", Engine::Value(maxDistance_3d))
        .Constant("fadeTotalTime", Engine::Value(fadeTotalTime));
}

// Scripts can build a config in one call or start from the defaults and then set fields. A default
// config has id 0, volume 1, type Function, source Normal, loop Once and a limit of one sound.
void SoundConfigData::Reflect(Engine::TypeBuilder<SoundConfigData>& type) {
    using S = SoundConfigData;
    // The type list of the second constructor must match the C++ constructor in number and order.
    // The last two are isCanMore and maxCount, so a script that allows three sounds at once ends
    // its call with true, 3.
    type.Base<Engine::Object>()
        .Constructor<>()
        .Constructor<std::int32_t, std::string, float, AudioType, AudioSourceType, AudioLoopType, bool, std::int32_t>()
        .Field("id", &S::id)
        .Field("resourcePath", &S::resourcePath)
        .Field("soundVolume", &S::soundVolume)
        .Field("soundType", &S::soundType)
        .Field("sourceType", &S::sourceType)
        .Field("loopType", &S::loopType)
        .Field("isCanMore", &S::isCanMore)
        .Field("maxCount", &S::maxCount);
}

// The three counters are bound as plain fields, so a value written by a script is not checked
// against the tasks that are really active.
void AudioCounter::Reflect(Engine::TypeBuilder<AudioCounter>& type) {
    type.Base<Engine::Object>()
        .Field("Count", &AudioCounter::Count)
        .Field("FrameCount", &AudioCounter::FrameCount)
        .Field("StartTimeMs", &AudioCounter::StartTimeMs);
}

// Holds the bindings shared by AudioTask and MusicTask, which both name this type as their base. A
// member that both kinds of task need belongs here and not in each of them.
void AbsAudioTask::Reflect(Engine::TypeBuilder<AbsAudioTask>& type) {
    using A = AbsAudioTask;
    // The config is published twice: SoundConfig is the field itself, and SoundConfigData is a
    // property with a getter only that returns the same field. SoudConfigAsset is spelled this way
    // in both the string and the member, and scripts must use that spelling.
    type.Base<Engine::Behaviour>()
        .Field("SoundConfig", &A::SoundConfig)
        .Field("TaskId", &A::TaskId)
        .Field("audioSource", &A::audioSource)
        .Property("SoundConfigId", &A::SoundConfigId)
        .Property("SoudConfigAsset", &A::SoudConfigAsset)
        .Property("audioType", &A::audioType)
        .Property("audioSourceType", &A::audioSourceType)
        .Property("audioLoopType", &A::audioLoopType)
        .Property(
            "SoundConfigData", +[](const A& task) { return task.SoundConfig; })
        .Method("GetPlayAudioAssetName", &A::GetPlayAudioAssetName)
        .Method("MuteAudio", &A::MuteAudio)
        .Method("SetVolume", &A::SetVolume);
}

// The lambdas for PlayAudio, PauseAudio and UnPauseAudio fix the script signature to no arguments
// and no result, whatever the C++ methods accept or return.
void AudioTask::Reflect(Engine::TypeBuilder<AudioTask>& type) {
    // The script name Update is bound to CheckEnd, so a search for a C++ method by the script's
    // name does not lead to the code that runs. The state field is bound bare: setting it changes
    // the value without running StopAudio or PauseAudio.
    type.Base<AbsAudioTask>()
        .Field("parent", &AudioTask::parent)
        .Field("state", &AudioTask::state)
        .Method("Clear", &AudioTask::Clear)
        .Method("Init", &AudioTask::Init)
        .Method(
            "PlayAudio", +[](AudioTask& task) { task.PlayAudio(); })
        .Method("PlayAudioAgain", &AudioTask::PlayAudioAgain)
        .Method("StopAudio", &AudioTask::StopAudio)
        .Method(
            "PauseAudio", +[](AudioTask& task) { task.PauseAudio(); })
        .Method(
            "UnPauseAudio", +[](AudioTask& task) { task.UnPauseAudio(); })
        .Method("Update", &AudioTask::CheckEnd);
}

// As in AudioTask, the lambdas narrow PlayAudio and StopAudio to calls without arguments. No pause
// methods are bound on this type, so scripts pause music through PauseMusic and UnPauseMusic on
// AudioManager.
void Core::Audio::MusicTask::Reflect(Engine::TypeBuilder<MusicTask>& type) {
    type.Base<AbsAudioTask>()
        .Private("mTimer", &MusicTask::mTimer)
        .Method("Init", &MusicTask::Init)
        .Method(
            "PlayAudio", +[](MusicTask& task) { task.PlayAudio(); })
        .Method(
            "StopAudio", +[](MusicTask& task) { task.StopAudio(); })
        .Method("StopDelay", &MusicTask::StopDelay);
}

// The two aliases name the overloads of StopAudio, one by task id and one by audio type. Without
// them the address of StopAudio would be ambiguous and the binding would not compile.
void AudioManager::Reflect(Engine::TypeBuilder<AudioManager>& type) {
    using M = AudioManager;
    using StopById = void (M::*)(std::uint32_t);
    using StopByType = void (M::*)(AudioType);
    // Each mixer group appears twice: as a private entry with a small first letter and as a
    // property with a capital one that can only be read. The mute and pause flags follow the same
    // pattern, so scripts change them through calls such as SetMusicAudioMute. PlayAudio has
    // defaults for its last two arguments, an empty value and 0, and both volume setters default
    // their last argument to true.
    type.Base<Engine::Behaviour>()
        .Field("audioSourceCell", &M::audioSourceCell)
        .Field("audioSourceRoot", &M::audioSourceRoot)
        .Field("masterMixer", &M::masterMixer)
        .Field("musicMixer", &M::musicMixer)
        .Private("musicMixerGroup", &M::musicMixerGroup)
        .Private("soundMixerGroup", &M::soundMixerGroup)
        .Private("voiceMixerGroup", &M::voiceMixerGroup)
        .Field("listener", &M::listener)
        .Field("musicTracks", &M::musicTracks)
        .Field("audioVolumeFix", &M::audioVolumeFix)
        .Field("NewTaskId", &M::NewTaskId)
        .Field("currentMusicTrack", &M::currentMusicTrack)
        .Field("soundVolume", &M::soundVolume)
        .Field("musicVolume", &M::musicVolume)
        .Private("_isMusicMute", &M::_isMusicMute)
        .Private("_isSoundMute", &M::_isSoundMute)
        .Private("_isMusicPause", &M::_isMusicPause)
        .StaticProperty("Instance", &M::Instance)
        .Property(
            "MusicMixerGroup", +[](const M& manager) { return manager.musicMixerGroup; })
        .Property(
            "SoundMixerGroup", +[](const M& manager) { return manager.soundMixerGroup; })
        .Property(
            "VoiceMixerGroup", +[](const M& manager) { return manager.voiceMixerGroup; })
        .Property("IsMusicMute", &M::IsMusicMute)
        .Property("IsSoundMute", &M::IsSoundMute)
        .Property("IsMusicPause", &M::IsMusicPause)
        .Method("Startup", &M::Startup)
        .Method("Dispose", &M::Dispose)
        .Method("ReleaseAudio", &M::ReleaseAudio)
        .Method("StopMusic", &M::StopMusic)
        .Method("ReplayMusic", &M::ReplayMusic)
        .Method("PlayAudio", &M::PlayAudio, Engine::Defaults(Engine::Value(), Engine::Value(0)))
        .Method("IsExistSoundActive", &M::IsExistSoundActive)
        .Method("GetActiveSoundCount", &M::GetActiveSoundCount)
        .Method("GetAudio", &M::GetAudio)
        .Method("StopAudio", StopByType(&M::StopAudio))
        .Method("StopAudio", StopById(&M::StopAudio))
        .Method("PauseMusic", &M::PauseMusic)
        .Method("UnPauseMusic", &M::UnPauseMusic)
        .Method("PauseAudio", &M::PauseAudio)
        .Method("UnPauseAudio", &M::UnPauseAudio)
        .Method("CheckIsMute", &M::CheckIsMute)
        .Method("GetVolume", &M::GetVolume)
        .Method("SetMusicAudioMute", &M::SetMusicAudioMute)
        .Method("SetMusicAudioVolume", &M::SetMusicAudioVolume, Engine::Defaults(true))
        .Method("SetSoundAudioMute", &M::SetSoundAudioMute)
        .Method("SetSoundAudioVolume", &M::SetSoundAudioVolume, Engine::Defaults(true))
        .Method("SetMixGroup", &M::SetMixGroup)
        .Method("SetVolumeFix", &M::SetVolumeFix)
        .Method("SetGlobalListenerEnable", &M::SetGlobalListenerEnable);
}

// A script first passes the emitter to setSceneObject, then loads banks, then plays events. With
// no emitter, or one without an initializer, LoadBank and loadBankAsync return without loading and
// report nothing.
void SoundBankManager::Reflect(Engine::TypeBuilder<SoundBankManager>& type) {
    using S = SoundBankManager;
    // The emitter is written by a method and read back by a property that has no setter.
    // LoadBankCallBack is static in C++ and so is bound on the type. BankPath is not bound, which
    // keeps the path rules on the C++ side.
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<S>(&S::instance()); })
        .Method("setSceneObject", &S::setSceneObject)
        .Property("soundBankSceneObject", &S::soundBankSceneObject)
        .Method("LoadBank", &S::LoadBank)
        .Method("loadBankAsync", &S::loadBankAsync)
        .Static("LoadBankCallBack", &S::LoadBankCallBack)
        .Method("playVoice", &S::playVoice)
        .Method("playVoiceOnTarget", &S::playVoiceOnTarget)
        .Method("stopVoice", &S::stopVoice)
        .Method("SetRTPCValue", &S::SetRTPCValue)
        .Method("GetSoundBankLastVersion", &S::GetSoundBankLastVersion);
}

// The frame counters are bound as private entries; UpdateInterval is the one public field.
void FpsView::Reflect(Engine::TypeBuilder<FpsView>& type) {
    // The script name fps stands for the member _fps, so here the string and the C++ name differ.
    type.Base<Engine::Behaviour>()
        .Field("UpdateInterval", &FpsView::UpdateInterval)
        .Private("frames", &FpsView::frames)
        .Private("timeleft", &FpsView::timeleft)
        .Private("fps", &FpsView::_fps);
}

// Only the base is described, which makes the type known as a component while offering scripts no
// members of its own.
void CommandBufferCompatibilityChecker::Reflect(Engine::TypeBuilder<CommandBufferCompatibilityChecker>& type) {
    type.Base<Engine::Behaviour>();
}

// The aliases are plain function pointers and not member pointers, because the functions are
// static. They choose among the three BeginSample overloads: by id and name, by id alone and by
// name alone. A script closes a sample with EndSample, which takes no id to match.
void ClientProfiler::Reflect(Engine::TypeBuilder<ClientProfiler>& type) {
    using BeginById = void (*)(std::int32_t);
    using BeginByIdAndName = void (*)(std::int32_t, const std::string&);
    using BeginByName = void (*)(const std::string&);
    type.Static("BeginSample", BeginByIdAndName(&ClientProfiler::BeginSample))
        .Static("BeginSample", BeginById(&ClientProfiler::BeginSample))
        .Static("BeginSample", BeginByName(&ClientProfiler::BeginSample))
        .Static("EndSample", &ClientProfiler::EndSample);
}

namespace GameFrameWork {}  // namespace GameFrameWork

// Adds types in two steps. The first part is added to every registry; the audio tasks,
// AudioManager and the last two components follow only when the registry already knows Behaviour
// and AudioSource. The engine's types therefore have to be registered before this call, or the
// second part is left out without an error.
void RegisterPlatformTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    // The string is the full name that scripts use and is independent of the C++ namespace:
    // "Client." stands in front of each, although no such namespace exists in the bindings above.
    registry.Add<PlatformManager>("Client.GameFrameWork.PlatformManager");
    registry.Add<ClientType>("Client.GameFrameWork.ClientType");
    registry.Add<AndroidBright>("Client.GameFrameWork.AndroidBright");
    registry.Add<AndroidFrameWorkManager>("Client.GameFrameWork.AndroidFrameWorkManager");
    registry.Add<PushManager>("Client.GameFrameWork.PushManager");
    registry.Add<IosBright>("Client.GameFrameWork.IosBright");
    registry.Add<IOSFrameWorkManager>("Client.GameFrameWork.IOSFrameWorkManager");
    registry.Add<StandaloneBright>("Client.GameFrameWork.StandaloneBright");
    registry.Add<AnalyticsManager>("Client.GameFrameWork.AnalyticsManager");
    registry.Add<LogUpLoadManager>("Client.GameFrameWork.LogUpLoadManager");
    registry.Add<BigDataManager>("Client.GameFrameWork.BigDataManager");
    // The item values are the enum's own numbers. A mask has the bit at the type's number: BGM is
    // 1, so Music is 1 << 1 = 2, and Sound is 4 + 8 + 16 + 32 + 64 + 128 = 252. The two mask items
    // are for testing bits and not for naming a type: read as a type, 2 is Function, and
    // IsSoundType(252) is false because 252 lies beyond bit 30.
    registry.Enum<AudioType>("Client.AudioType")
        .Item("BGM", AudioType::BGM)
        .Item("Function", AudioType::Function)
        .Item("Around", AudioType::Around)
        .Item("Depend", AudioType::Depend)
        .Item("Event", AudioType::Event)
        .Item("Voice", AudioType::Voice)
        .Item("Battle", AudioType::Battle)
        .Item("Max", AudioType::Max)
        // The masks share the type: Music is the bit of BGM (and equals Function), Sound the bits of types 2 to 7.
        .Item("Music", AudioType(AudioTypeMask::Music))
        .Item("Sound", AudioType(AudioTypeMask::Sound));
    // The same two masks under their own type, with the same numbers 2 and 252 as the items in
    // Client.AudioType.
    registry.Enum<AudioTypeMask>("Client.AudioTypeMask")
        .Item("Music", AudioTypeMask::Music)
        .Item("Sound", AudioTypeMask::Sound);
    registry.Enum<AudioSourceType>("Client.AudioSourceType")
        .Item("Normal", AudioSourceType::Normal)
        .Item("World", AudioSourceType::World);
    registry.Enum<AudioLoopType>("Client.AudioLoopType")
        .Item("Once", AudioLoopType::Once)
        .Item("LoopBySequence", AudioLoopType::LoopBySequence)
        .Item("LoopByRandom", AudioLoopType::LoopByRandom);
    registry.Enum<AudioState>("Client.AudioState")
        .Item("None", AudioState::None)
        .Item("Playing", AudioState::Playing)
        .Item("Interval", AudioState::Interval)
        .Item("Pause", AudioState::Pause)
        .Item("Over", AudioState::Over);
    // These audio types are added ahead of the test below, so a registry for scripts alone can
    // still build configs and call the bank manager.
    registry.Add<AudioDefine>("Client.AudioDefine");
    registry.Add<SoundConfigData>("Client.SoundConfigData");
    registry.Add<AudioCounter>("Client.AudioCounter");
    registry.Add<SoundBankManager>("Client.SoundBankManager");
    registry.Add<ClientProfiler>("Client.ClientProfiler");
    // Components need the scene and sound types; a registry for scripts alone leaves them out.
    if (!Engine::TypeOf<Engine::Behaviour>() || !Engine::TypeOf<Engine::AudioSource>()) return;
    // The base goes in before AudioTask and MusicTask, whose descriptions refer to it. Keep that
    // order when adding another kind of task.
    registry.Add<AbsAudioTask>("Client.AbsAudioTask");
    registry.Add<AudioTask>("Client.AudioTask");
    // This name carries the inner namespaces Core and Audio, unlike the other audio types, which
    // sit directly under "Client.".
    registry.Add<Core::Audio::MusicTask>("Client.Core.Audio.MusicTask");
    registry.Add<AudioManager>("Client.AudioManager");
    registry.Add<FpsView>("Client.FpsView");
    registry.Add<CommandBufferCompatibilityChecker>("Client.CommandBufferCompatibilityChecker");
}
