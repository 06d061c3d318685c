/*
 * Answers platform questions by forwarding them to the Java side or the engine, and applies the
 * screen's resolution cap and orientation. InitPlatformInfo comes first; Init then records the
 * design size and screen size that RotateScreen and SetCurMaxScreenSize work from. The device id
 * and package strings are cached under one mutex. A packed file is fetched by polling: start the
 * read, check until it has loaded, then take the bytes.
 */
#include "client/platform/facade/platform_manager.h"

#include "client/assets/storage/md5_util.h"
#include "client/net/ping/ping_manager.h"
#include "client/platform/android/android_bright.h"
#include "client/ui/toolkit/widget_root.h"
#include "engine/base/console.h"
#include "engine/device/application.h"
#include "engine/device/java_bridge.h"
#include "engine/device/system_language.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

PlatformManager& PlatformManager::instance() {
    static Engine::Ref<PlatformManager> manager = Engine::MakeRef<PlatformManager>();
    return *manager;
}

std::string PlatformManager::getHardWareUniqueCode() {
    {
        // The lock is released before the Java call, so a slow answer does not hold up other users
        // of the caches. Two threads may therefore both ask, and each stores its answer.
        const std::lock_guard lock(_lock);
        if (!_openudid.empty()) return _openudid;
    }
    std::string id = AndroidBright::GetOpenUDID();
    const std::lock_guard lock(_lock);
    // An empty answer is not kept, which is what makes the next call ask again.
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

namespace {

const char* const helper = AndroidBright::helperClass;

Engine::Value CallHelper(const char* method, const std::string& fileName) {
    const Engine::Value args[] = {Engine::Value(fileName)};
    return Engine::JavaBridge::CallStatic(helper, method, args);
}

}  // namespace

void PlatformManager::InitPlatformInfo() {
    // Created only when there is none, so running this again adds no second one; the host object
    // has to outlive scene changes.
    if (!GameFrameWork::PingManager::instance) {
        Engine::Ref<Engine::SceneObject> host = Engine::SceneObject::Create("PingManager");
        host->AddComponent<GameFrameWork::PingManager>();
        Engine::SceneObject::DontDestroyOnLoad(host.get());
    }
    AndroidBright::Ensure();
    AndroidBright::InstallMessagePump();
    Engine::Console::Log("PlatformManager.InitPlatformInfo");
}

void PlatformManager::Init() {
    // Without a widget root the design fields keep their defaults. Both fit flags are then false,
    // hence equal, and RotateScreen leaves the root alone.
    if (!WidgetRoot::list().empty()) {
        const WidgetRoot& root = *WidgetRoot::list().front();
        _defalutUIWidth = root.manualWidth;
        _defalutUIHeight = root.manualHeight;
        _defalutUIFitWidth = root.fitWidth;
        _defalutUIFitHeight = root.fitHeight;
    }
    // A second run keeps the first size, so every cap is worked out from the same baseline.
    if (_screenWidth == 0) {
        _screenWidth = Engine::Camera::screenWidth();
        _screenHeight = Engine::Camera::screenHeight();
    }
    AndroidFrameWorkManager::Init();
}

void PlatformManager::InitNotchScreen() { AndroidBright::Ensure().DoNotchScreen(); }

// For a screen of 1440 x 2800 and a cap of 1400 the factor is 0.5 and the result 720 x 1400.
// Fractions are cut off: 1125 x 2436 with a cap of 1218 gives 562 x 1218, not 562.5. A square
// screen takes the second path, where the width counts as the long side.
std::pair<std::int32_t, std::int32_t> PlatformManager::CappedResolution(std::int32_t width, std::int32_t height,
                                                                        std::int32_t cap) {
    if (height > width) {
        if (cap >= height) return {width, height};
        return {
            static_cast<std::int32_t>(static_cast<float>(cap) / static_cast<float>(height) * static_cast<float>(width)),
            cap};
    }
    if (cap >= width) return {width, height};
    return {cap, static_cast<std::int32_t>(static_cast<float>(cap) / static_cast<float>(width) *
                                           static_cast<float>(height))};
}

void PlatformManager::SetCurMaxScreenSize(std::int32_t value) {
    // The field starts at 1400, so a first call with 1400 ends here and sets no resolution.
    if (value == _curMaxScreenSize) return;
    _curMaxScreenSize = value;
    // The value is stored before these checks, so curMaxScreenSize() reports it even when the
    // resolution is left alone.
    if (!PredefineUtil::IS_RELEASE || PredefineUtil::IS_RESOURCES) return;
    // The sizes are 0 until Init has run; until then a cap is only stored.
    if (_screenWidth <= 0 || _screenHeight <= 0) return;
    const auto [width, height] = CappedResolution(_screenWidth, _screenHeight, value);
    if (width == _screenWidth && height == _screenHeight) return;
    resolutionWidth = width;
    resolutionHeight = height;
    // Without a current GPU context the capped size is recorded in the two fields but not applied.
    if (Engine::Gpu::Context::Current()) Engine::Screen::SetResolution(width, height, false);
}

void PlatformManager::RotateScreen(bool isReversal) {
    _isReversalScreen = isReversal;
    // Swapping matters only when exactly one side is fitted: a 1080 x 1920 design fitted by width
    // becomes 1920 x 1080 fitted by height. The values come from those saved by Init, not from the
    // root's current ones, so repeated calls with the same argument give the same result.
    if (_defalutUIFitWidth != _defalutUIFitHeight && !WidgetRoot::list().empty()) {
        WidgetRoot& root = *WidgetRoot::list().front();
        root.manualWidth = isReversal ? _defalutUIHeight : _defalutUIWidth;
        root.manualHeight = isReversal ? _defalutUIWidth : _defalutUIHeight;
        root.fitWidth = isReversal ? !_defalutUIFitWidth : _defalutUIFitWidth;
        root.fitHeight = isReversal ? !_defalutUIFitHeight : _defalutUIFitHeight;
        // Comes after all four fields are set, so the scale is not computed from a half-swapped
        // design.
        root.UpdateScale();
    }
    Engine::Screen::orientation =
        isReversal ? Engine::ScreenOrientation::LandscapeLeft : Engine::ScreenOrientation::Portrait;
    Engine::Screen::autorotateToLandscapeLeft = isReversal;
    Engine::Screen::autorotateToLandscapeRight = isReversal;
    Engine::Screen::autorotateToPortrait = !isReversal;
    Engine::Screen::autorotateToPortraitUpsideDown = false;
}

std::int32_t PlatformManager::getLanguage() const { return static_cast<std::int32_t>(Engine::DeviceLanguage()); }

void PlatformManager::SetTextToClipboard(const std::string& content) {
    AndroidBright::Ensure().SetTextToClipboard(content);
}

void PlatformManager::CustomCallFunction(const std::string& funStr) {
    AndroidBright::Ensure().CustomCallFunction(funStr);
}

void PlatformManager::StartReadAssetFile(const std::string& fileName) { CallHelper("StartReadAssetFile", fileName); }

std::int32_t PlatformManager::CheckAssetHasLoad(const std::string& fileName) {
    return CallHelper("CheckAssetHasLoad", fileName).AsInt32();
}

std::optional<Engine::Bytes> PlatformManager::GetAssetByte(const std::string& fileName) {
    const Engine::Value bytes = CallHelper("GetAssetByte", fileName);
    // Nothing to hand over: returns before the clear call, so the helper is not told to drop
    // anything.
    if (bytes.IsNone()) return std::nullopt;
    // The bytes must be taken before the helper is told to drop its own, as a later call could not
    // fetch them again.
    Engine::Bytes copy = bytes.AsBytes();
    ClearOneAssetByte(fileName);
    return copy;
}

void PlatformManager::ClearOneAssetByte(const std::string& fileName) { CallHelper("ClearOneAssetByte", fileName); }

void PlatformManager::ClearAllAssetByte() { Engine::JavaBridge::CallStatic(helper, "ClearAllAssetByte"); }

}  // namespace GameFrameWork
