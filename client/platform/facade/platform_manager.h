#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The client type texts.
struct ClientType {
    static void Reflect(Engine::TypeBuilder<ClientType>& type);
    static constexpr const char* IOS = "IOS";
    static constexpr const char* ANDROID = "ANDROID";
    static constexpr const char* WEB = "WEB";
    static constexpr const char* H5 = "H5";
};

/// The one place that answers platform questions: device id, versions, package name, advertising and platform ids.
/// The device questions go to the Java side; this build is the Android one.
class PlatformManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<PlatformManager>& type);
    static PlatformManager& instance();
    using GetPkgSizeDelegate = Engine::Delegate<void(std::int64_t)>;

    /// 0 Android, 1 iOS, 2 desktop.
    std::int32_t loginType() const { return 0; }
    std::string loginTypeName() const { return "ANDROID"; }
    bool IsPC() const { return loginType() == 2; }

    /// The device id, asked again while the answer is empty. Any thread.
    std::string getHardWareUniqueCode();
    /// {"version": the app version, "versionCode": the Java side's code, -1 without it}.
    Engine::Ref<Engine::Hashtable> GetAndroidVersionCode() const;
    Engine::Ref<Engine::Hashtable> GetVersionCode() const { return GetAndroidVersionCode(); }
    Engine::Ref<Engine::Hashtable> GetIosVersionCode() const;
    /// "version.versionCode", built once.
    std::string GetAppPackageVersion();
    std::string GetAppPackageName();
    std::string GetAdId() const;
    std::string GetLanguageAndCountry() const;
    /// The device's language as the engine's `SystemLanguage` number.
    std::int32_t getLanguage() const;
    std::string GetPlatformId() const { return "velmorind"; }
    std::string GetExtraSymbol() const { return {}; }
    std::string GetPlatformAliasId() const { return {}; }
    std::string GetPlatformIdForDll() const { return {}; }
    bool GetIsAB() const { return true; }
    bool GetIsIphoneX() const { return false; }
    bool IsLowIphone() const { return false; }
    bool IsSupportIphone() const { return true; }
    bool RiddleOpen() const { return true; }

    /// Run first at start: opens the Java side and starts the delivery of its messages between frames.
    void InitPlatformInfo();
    /// Run once the widget root is kept: opens the framework library.
    void Init();
    /// Stores the notch height for the scripts' layout.
    void InitNotchScreen();

    /// The cap on the screen's long side; a new value in a release build draws frames at the capped size and
    /// stretches them over the window.
    std::int32_t curMaxScreenSize() const { return _curMaxScreenSize; }
    void SetCurMaxScreenSize(std::int32_t value);
    /// The resolution that a cap gives a screen: the long side becomes the cap when it is larger, the other side
    /// scales and is truncated; a cap at or above the long side keeps the screen's.
    static std::pair<std::int32_t, std::int32_t> CappedResolution(std::int32_t width, std::int32_t height,
                                                                  std::int32_t cap);
    std::int32_t _curMaxScreenSize = 1400;  ///< The raw field: writing it changes nothing else.
    std::int32_t _screenWidth = 0;          ///< Screen size in pixels taken by `Init`.
    std::int32_t _screenHeight = 0;
    /// The resolution last set by the cap; 0 while none was.
    std::int32_t resolutionWidth = 0;
    std::int32_t resolutionHeight = 0;

    void SetTextToClipboard(const std::string& content);
    void CustomCallFunction(const std::string& funStr);
    void SetScreenResolution(std::int32_t, std::int32_t) {}
    /// Landscape-left when `isReversal`, else portrait, with automatic rotation kept to that orientation's sides
    /// (never upside down); the widget root swaps its design size with it.
    void RotateScreen(bool isReversal);
    bool _isReversalScreen = false;
    std::int32_t _defalutUIWidth = 0;
    std::int32_t _defalutUIHeight = 0;
    bool _defalutUIFitWidth = false;
    bool _defalutUIFitHeight = false;
    void GotoCustom() {}

    // Files packed in the install package, read asynchronously by the helper.
    void StartReadAssetFile(const std::string& fileName);
    /// -1 no such file, 1 loaded, anything else still loading; a file whose read was never started begins reading.
    std::int32_t CheckAssetHasLoad(const std::string& fileName);
    /// The bytes, handed over once: the helper drops its copy.
    std::optional<Engine::Bytes> GetAssetByte(const std::string& fileName);
    void ClearOneAssetByte(const std::string& fileName);
    void ClearAllAssetByte();

private:
    mutable std::mutex _lock;  // The caches are also read by the telemetry worker's owner on other threads.
    std::string _appPackageVersion;
    std::string _appPackageName;
    std::string _openudid;
};

}  // namespace GameFrameWork
