#include "client/platform/android/android_bright.h"

#include <nlohmann/json.hpp>

#include "client/core/log/log_manager.h"
#include "engine/base/error.h"
#include "engine/device/java_bridge.h"
#include "engine/device/service_sink.h"
#include "engine/device/settings.h"

namespace GameFrameWork {
namespace {

constexpr const char* sdkSink = "publisher_sdk";

}  // namespace

std::string AndroidBright::GetOpenUDID() {
    if (!Engine::JavaBridge::HasClass(helperClass)) return {};
    return Engine::JavaBridge::CallStatic(helperClass, "GetOpenUDID").AsText();
}

std::int32_t AndroidBright::getVersionCode() {
    if (!Engine::JavaBridge::HasClass(helperClass)) return -1;
    return static_cast<std::int32_t>(Engine::JavaBridge::CallStatic(helperClass, "GetVersionCode").AsInt64());
}

std::string AndroidBright::GetKelboAdId() {
    if (!Engine::JavaBridge::HasClass(sdkClass)) return "unknow";
    try {
        return Engine::JavaBridge::CallStatic(sdkClass, "GetGoogleAdvertisingId").AsText();
    } catch (const std::exception& error) {
        LogManager::instance().LogNormal(
            Engine::Value(std::string("GetKelboAdId") + error.what() + "," + Engine::TraceOf(error)));
        return "unknow";
    }
}

std::string AndroidBright::GetLanguageAndCountry() {
    if (!Engine::JavaBridge::HasClass(helperClass)) return {};
    return Engine::JavaBridge::CallStatic(helperClass, "GetLanguageAndCountry").AsText();
}

void RegisterAndroidHosts() {
    Engine::JavaBridge::Class(AndroidBright::helperClass)
        .Static(
            "GetOpenUDID",
            [](const Engine::JavaArguments&) { return Engine::JavaBridge::CallStatic("engine.device.Device", "id"); })
        .Static(
            "GetVersionCode",
            [](const Engine::JavaArguments&) {
                return Engine::Value(static_cast<std::int32_t>(Engine::Settings::current().GetInt("versionCode", 1)));
            })
        .Static("GetLanguageAndCountry", [](const Engine::JavaArguments&) {
            return Engine::Value(Engine::Settings::current().GetString("languageAndCountry", "en_US"));
        });
    Engine::JavaBridge::Class(AndroidBright::sdkClass)
        .Static("GetGoogleAdvertisingId", [](const Engine::JavaArguments&) {
            Engine::ServiceSink::Write(sdkSink, {{"call", "GetGoogleAdvertisingId"}});
            return Engine::Value(Engine::Settings::current().GetString("advertisingId", "unknow"));
        });
}

}  // namespace GameFrameWork
