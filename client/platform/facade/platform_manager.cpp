#include "client/platform/facade/platform_manager.h"

#include "client/platform/android/android_bright.h"
#include "engine/device/application.h"

namespace GameFrameWork {

PlatformManager& PlatformManager::instance() {
    static Engine::Ref<PlatformManager> manager = Engine::MakeRef<PlatformManager>();
    return *manager;
}

std::string PlatformManager::getHardWareUniqueCode() {
    {
        const std::lock_guard lock(_lock);
        if (!_openudid.empty()) return _openudid;
    }
    std::string id = AndroidBright::GetOpenUDID();
    const std::lock_guard lock(_lock);
    if (!id.empty()) _openudid = id;
    return id;
}

Engine::Ref<Engine::Hashtable> PlatformManager::GetAndroidVersionCode() const {
    Engine::Ref<Engine::Hashtable> code = Engine::MakeRef<Engine::Hashtable>();
    code->Set(Engine::Value("version"), Engine::Value(Engine::Application::version()));
    code->Set(Engine::Value("versionCode"), Engine::Value(AndroidBright::getVersionCode()));
    return code;
}

Engine::Ref<Engine::Hashtable> PlatformManager::GetIosVersionCode() const {
    Engine::Ref<Engine::Hashtable> code = Engine::MakeRef<Engine::Hashtable>();
    code->Set(Engine::Value("version"), Engine::Value(Engine::Application::version()));
    code->Set(Engine::Value("versionCode"), Engine::Value(std::int32_t(1)));
    return code;
}

std::string PlatformManager::GetAppPackageVersion() {
    const std::lock_guard lock(_lock);
    if (_appPackageVersion.empty())
        _appPackageVersion = Engine::Application::version() + "." + std::to_string(AndroidBright::getVersionCode());
    return _appPackageVersion;
}

std::string PlatformManager::GetAppPackageName() {
    const std::lock_guard lock(_lock);
    if (_appPackageName.empty()) _appPackageName = Engine::Application::identifier();
    return _appPackageName;
}

std::string PlatformManager::GetAdId() const { return AndroidBright::GetKelboAdId(); }

std::string PlatformManager::GetLanguageAndCountry() const { return AndroidBright::GetLanguageAndCountry(); }

}  // namespace GameFrameWork
