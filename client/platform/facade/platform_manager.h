#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/base/object.h"
#include "engine/reflect/dictionary.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The one place that answers platform questions: device id, versions, package name, advertising and platform ids.
/// The device questions go to the Java side; this build is the Android one.
class PlatformManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<PlatformManager>& type);
    static PlatformManager& instance();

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
    std::string GetPlatformId() const { return "velmorind"; }
    std::string GetExtraSymbol() const { return {}; }
    std::string GetPlatformAliasId() const { return {}; }
    std::string GetPlatformIdForDll() const { return {}; }
    bool GetIsAB() const { return true; }
    bool GetIsIphoneX() const { return false; }
    bool IsLowIphone() const { return false; }
    bool IsSupportIphone() const { return true; }
    bool RiddleOpen() const { return true; }

private:
    mutable std::mutex _lock;  // The caches are also read by the telemetry worker's owner on other threads.
    std::string _appPackageVersion;
    std::string _appPackageName;
    std::string _openudid;
};

}  // namespace GameFrameWork
