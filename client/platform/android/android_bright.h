#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/device/java_bridge.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The bridge to the device's Java side, a component on the persistent object "AndroidBright": the engine's player
/// class with the current activity, the maker's helper and the publisher's kit, opened when it is created. A class
/// the device does not have leaves its handle null, and each operation that needs it gives the fallback it names.
///
/// The native side answers with text messages "funName_data" to the objects "AndroidBright" and
/// "AndroidFrameWorkManager"; `DrainNativeMessages`, run between frames, delivers them and re-sends them on the event
/// bus with the payload [funName, data].
///
/// The device queries that other threads make (device id, version code, advertising id, language) call the classes
/// by name, which is what their handles do, so that they need neither the component nor the main thread.
class AndroidBright final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AndroidBright>& type);
    using GetPkgSizeDelegate = Engine::Delegate<void(std::int64_t)>;

    static constexpr const char* enginePlayerClass = "engine.device.Player";
    static constexpr const char* helperClass = "zev.irevoziz.orozi.RavaZururir";
    static constexpr const char* sdkClass = "com.tamblo.sdk.KelboUtil";
    static constexpr const char* objectName = "AndroidBright";

    static inline Engine::Handle<AndroidBright> instance;  ///< The registered component.
    /// The component, made on its persistent object when there is none yet.
    static AndroidBright& Ensure();

    Engine::Ref<Engine::JavaClass> enginePlayer;
    Engine::Ref<Engine::JavaObject> currentActivity;
    Engine::Ref<Engine::JavaClass> androidCall;
    Engine::Ref<Engine::JavaClass> SDKCall;
    /// The framework library; nothing sets it but Lua. While it is null the device calls below go through the
    /// framework component, which opens the library itself.
    Engine::Ref<Engine::JavaObject> customframe;
    Engine::Ref<Engine::JavaObject> decorView;  ///< Kept for the scripts; unused.
    GetPkgSizeDelegate pkgDelegate;             ///< The pending package-size callback; kept after it ran.

    /// Stores the notch height for the scripts.
    void DoNotchScreen();
    /// Puts `content` on the clipboard through the activity's clipboard service; nothing for an empty text.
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
    /// the custom event "WriteFileByFileStream" with a JSON record of the result.
    void CopyFileByStreamingAsset(const std::string& filePath, const std::string& targetFilePath,
                                  std::int32_t obbVersion);
    /// From 0 to 1; -1 without the helper or for a file never copied.
    float GetCopyFileProgress(const std::string& fileName);
    /// The package's bundle files, sound banks and the opening film, as the file copier looks them up.
    std::vector<std::string> GetAllFileFromAssets();
    /// The helper's memory thresholds; {-1} without it.
    std::vector<float> getMemoryThreshold();
    /// {heap, total} proportional set sizes; {-1, -1} without the helper.
    std::vector<std::int32_t> getPSSMemory();
    /// The parent package's name, or the app's own.
    std::string GetPackageName();
    void OpenHeadPic();
    /// The helper's exit; without it a warning and the engine's own quit.
    void QuitGame();
    /// "" without the kit or after a failure.
    std::string GetHealthTips();
    /// Writes the next frame to "AndroidScreenshot.png" in the persistent folder, replacing an older one.
    void CaptureScreen();
    void AndroidSetTextFocus() {}

    /// Calls the kit's method `funName`, with `data` unless it is empty; its answer comes as a message.
    void CallSDKHandler(const std::string& funName, const std::string& data);
    /// The kit's method `str` with no argument; nothing without the kit.
    void CustomCallFunction(const std::string& str);
    void SDKEventError(const std::string& param, const std::string& desText);

    void Vibrate(std::int64_t milliseconds);
    void Vibrate(const std::vector<std::int64_t>& patternArr, std::int32_t repeat);
    std::int64_t getSDAvailableSize();
    std::string getLanguage();
    void getPkgSize(GetPkgSizeDelegate callback, const std::string& pack);

    // Native message handlers.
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
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    std::int32_t _hideUpdate = 0;  // Frames since the navigation bar was last hidden.
};

/// The component of the framework library (vibration, free storage, language, package size), on the persistent
/// object "AndroidFrameWorkManager".
class AndroidFrameWorkManager final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AndroidFrameWorkManager>& type);
    using GetPkgSizeDelegate = AndroidBright::GetPkgSizeDelegate;

    static constexpr const char* frameworkClass = "com.game.android.androidcustomframe.AndroidCustomManager";
    static constexpr const char* objectName = "AndroidFrameWorkManager";

    static inline Engine::Handle<AndroidFrameWorkManager> _instance;
    static inline Engine::Ref<Engine::JavaClass> enginePlayer;
    static inline Engine::Ref<Engine::JavaObject> currentActivity;
    static inline Engine::Ref<Engine::JavaClass> customframe;  ///< The framework library; null without it.

    /// The live component, made by `Init` when there is none.
    static AndroidFrameWorkManager& instance();
    /// Makes the component on its persistent object, once, and opens the framework library.
    static void Init();

    void Vibrate(std::int64_t milliseconds);
    void Vibrate(const std::vector<std::int64_t>& patternArr, std::int32_t repeat);
    /// Free bytes of the device's storage; 0 without the library.
    std::int64_t getSDAvailableSize();
    std::string getLanguage();
    void getPkgSize(GetPkgSizeDelegate callback, const std::string& pack);
    void getPkgSizeBack(const std::string& value);

    GetPkgSizeDelegate pkgDelegate;  ///< The pending package-size callback; kept after it ran.
};

/// Registers Linux hosts for the helper's, the kit's and the framework library's methods.
void RegisterAndroidHosts();

}  // namespace GameFrameWork
