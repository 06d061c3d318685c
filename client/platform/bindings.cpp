#include "client/platform/android/android_bright.h"
#include "client/platform/facade/platform_manager.h"
#include "client/platform/platform_types.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/update/version/res_vo.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

void PlatformManager::Reflect(Engine::TypeBuilder<PlatformManager>& type) {
    using P = PlatformManager;
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<P>(&P::instance()); })
        .Property("loginType", &P::loginType)
        .Property("loginTypeName", &P::loginTypeName)
        .Property("IsPC", &P::IsPC)
        .Property("getHardWareUniqueCode", &P::getHardWareUniqueCode)
        .Method("GetAndroidVersionCode", &P::GetAndroidVersionCode)
        .Method("GetVersionCode", &P::GetVersionCode)
        .Method("GetIosVersionCode", &P::GetIosVersionCode)
        .Method("GetAppPackageVersion", &P::GetAppPackageVersion)
        .Method("GetAppPackageName", &P::GetAppPackageName)
        .Method("GetAdId", &P::GetAdId)
        .Method("GetLanguageAndCountry", &P::GetLanguageAndCountry)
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
            "GetPkgSize", +[](P&, AndroidBright::PkgSizeDelegate pkgDelegate, const std::string& pack) {
                AndroidFrameWorkManager::instance().getPkgSize(std::move(pkgDelegate), pack);
            });
}

void AndroidBright::Reflect(Engine::TypeBuilder<AndroidBright>& type) {
    using A = AndroidBright;
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<A>(&A::instance()); })
        .Method(
            "GetOpenUDID", +[](A&) { return A::GetOpenUDID(); })
        .Method(
            "getVersionCode", +[](A&) { return A::getVersionCode(); })
        .Method(
            "GetKelboAdId", +[](A&) { return A::GetKelboAdId(); })
        .Method(
            "GetLanguageAndCountry", +[](A&) { return A::GetLanguageAndCountry(); })
        .Method(
            "CallSDKHandler",
            +[](A& bridge, const std::string& funName, const Engine::Value& data) {
                const std::string* text = data.TextIf();
                bridge.CallSDKHandler(funName, text ? *text : std::string());
            },
            Engine::Defaults(Engine::Value()))
        .Method("SDKEventError", &A::SDKEventError)
        .Method("Vibrate", &A::Vibrate)
        .Method("getSDAvailableSize", &A::getSDAvailableSize)
        .Method("getLanguage", &A::getLanguage)
        .Method("getPkgSize", &A::getPkgSize)
        .Method("SDKEvent", &A::SDKEvent)
        .Method("CustomEvent", &A::CustomEvent)
        .Method("getPkgSizeBack", &A::getPkgSizeBack)
        .Method("HideAndroidSplaneImage", &A::HideAndroidSplaneImage);
}

void AndroidFrameWorkManager::Reflect(Engine::TypeBuilder<AndroidFrameWorkManager>& type) {
    using F = AndroidFrameWorkManager;
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<F>(&F::instance()); })
        .Static("Init", &F::Init)
        .Method("Vibrate", &F::Vibrate)
        .Method("getSDAvailableSize", &F::getSDAvailableSize)
        .Method("getLanguage", &F::getLanguage)
        .Method("getPkgSize", &F::getPkgSize)
        .Method("getPkgSizeBack", &F::getPkgSizeBack);
}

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
                if (!map) return;
                const std::string* url = reportUrl.TextIf();
                manager.Send(*map, url ? *url : std::string());
            },
            Engine::Defaults(Engine::Value()))
        .Method("StopThread", &B::StopThread)
        .Field("cdnReportHandler", &B::cdnReportHandler);
}

}  // namespace GameFrameWork

void RegisterPlatformTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Add<PlatformManager>("Client.GameFrameWork.PlatformManager");
    registry.Add<AndroidBright>("Client.GameFrameWork.AndroidBright");
    registry.Add<AndroidFrameWorkManager>("Client.GameFrameWork.AndroidFrameWorkManager");
    registry.Add<BigDataManager>("Client.GameFrameWork.BigDataManager");
}
