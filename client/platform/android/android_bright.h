#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/reflect/delegate.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The bridge to the device's Java side: the maker's helper and the publisher's kit, called by class name through
/// the engine's Java bridge. A class that is not there gives the fallback each call names.
///
/// The native side answers with text messages "funName_data" to the objects "AndroidBright" and
/// "AndroidFrameWorkManager"; `DrainNativeMessages`, run between frames, delivers them and re-sends them on the event
/// bus with the payload [funName, data].
class AndroidBright final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<AndroidBright>& type);
    using PkgSizeDelegate = Engine::Delegate<void(std::int64_t)>;

    static constexpr const char* helperClass = "zev.irevoziz.orozi.RavaZururir";
    static constexpr const char* sdkClass = "com.tamblo.sdk.KelboUtil";
    static constexpr const char* objectName = "AndroidBright";

    static AndroidBright& instance();

    /// Opens the Java side: the helper's "Init", "hideBottomUIMenu", "InitOpenUDID", then "HideSplash".
    void Open();
    /// Stores the helper's notch height for the scripts' layout.
    void DoNotchScreen();
    /// Nothing for an empty text.
    void SetTextToClipboard(const std::string& content);

    /// The device id; "" without the helper.
    static std::string GetOpenUDID();
    /// The app's version code; -1 without the helper.
    static std::int32_t getVersionCode();
    /// The advertising id; "unknow" without the kit or after a failure.
    static std::string GetKelboAdId();
    /// "" without the helper.
    static std::string GetLanguageAndCountry();

    /// Asks the helper to copy a file of the install package to a device path on its own thread; the end comes as
    /// the custom message "WriteFileByFileStream_" + {"fileName", "targetFileName", "errorMessage", "errorStack"}.
    void CopyFileByStreamingAsset(const std::string& filePath, const std::string& targetFilePath,
                                  std::int32_t obbVersion);
    /// From 0 to 1; -1 without the helper or for a file never copied.
    float GetCopyFileProgress(const std::string& fileName);
    /// The names of the install package's files that the file copier looks for (a set: name -> true).
    std::vector<std::string> GetAllFileFromAssets();

    /// Calls the kit's method `funName`, with `data` unless it is empty; its answer comes as a message.
    void CallSDKHandler(const std::string& funName, const std::string& data);
    void SDKEventError(const std::string& param, const std::string& desText);

    // Device calls of the framework library, through the framework component's handle.
    void Vibrate(std::int64_t milliseconds);
    std::int64_t getSDAvailableSize();
    std::string getLanguage();
    void getPkgSize(PkgSizeDelegate pkgDelegate, const std::string& pack);

    // Message handlers of the object "AndroidBright".
    void SDKEvent(const std::string& param);
    void CustomEvent(const std::string& param);
    void getPkgSizeBack(const std::string& value);
    void HideAndroidSplaneImage();

    /// Delivers every native message that came since the last call: main thread, once a frame.
    static void DrainNativeMessages();
    /// Runs `DrainNativeMessages` in the frame's input phase; once.
    static void InstallMessagePump();

    /// The custom-event rules shared by the bridges, sending as `bridge` where the event carries the bridge.
    static void CustomEventFrom(const Engine::Value& bridge, const std::string& param);
    /// Splits at the first "_"; false, and the message dropped, when there is none.
    static bool SplitMessage(std::string_view param, std::string& funName, std::string& data);

private:
    PkgSizeDelegate _pkgDelegate;
    int _hideUpdate = 0;  // Frames since the navigation bar was last hidden.
};

/// The component of the framework library (vibration, free storage, language, package size).
class AndroidFrameWorkManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<AndroidFrameWorkManager>& type);
    static constexpr const char* customframe = "com.game.android.androidcustomframe.AndroidCustomManager";
    static constexpr const char* objectName = "AndroidFrameWorkManager";

    static AndroidFrameWorkManager& instance();
    /// Opens the framework library.
    static void Init();

    void Vibrate(std::int64_t milliseconds);
    std::int64_t getSDAvailableSize();
    std::string getLanguage();
    void getPkgSize(AndroidBright::PkgSizeDelegate pkgDelegate, const std::string& pack);
    void getPkgSizeBack(const std::string& value);

private:
    AndroidBright::PkgSizeDelegate _pkgDelegate;
};

/// Registers Linux hosts for the helper's, the kit's and the framework library's methods.
void RegisterAndroidHosts();

}  // namespace GameFrameWork
