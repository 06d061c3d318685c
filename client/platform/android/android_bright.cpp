/*
 * Connects the game to Java classes for the device helper, the SDK and the framework library, and
 * defines host versions of those classes. The two components open the classes once and forward
 * calls to them; where a class is absent, many methods return a fallback value. Slow answers come
 * back as native messages of object, method and argument, which DrainNativeMessages delivers to
 * the live component once InstallMessagePump has hooked it into the input phase. Host classes
 * belong registered before the components open them. Their file copies and reads run on threads of
 * their own, guarded by a lock in each class.
 */
#include "client/platform/android/android_bright.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/lua/host/lua_manager.h"
#include "client/ui/toolkit/widget_input.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/java_bridge.h"
#include "engine/device/native_messages.h"
#include "engine/device/service_sink.h"
#include "engine/device/settings.h"
#include "engine/graphics/screen_capture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {
namespace {

constexpr const char* sdkSink = "publisher_sdk";
constexpr const char* deviceSink = "device";
/// The kit's methods the Linux host answers, comma-separated; each answers with an "SDKEvent" message.
constexpr const char* sdkMethodsKey = "sdkMethods";
// Used when the setting is absent; RegisterAndroidHosts creates one host method per name in the
// list.
constexpr const char* sdkMethodsDefault = "Login,Logout,Pay,ShowUserCenter";

void Normal(const std::string& text) { LogManager::instance().LogNormal(Engine::Value(text)); }

void SendPair(std::string_view event, const Engine::Value& instance, const std::string& first,
              const std::string& second) {
    EventManager::instance().SendEvent(event, instance, {Engine::Value(first), Engine::Value(second)});
}

/// CustomEvent's funNames that become events, and whether the bridge is the sending instance.
const std::map<std::string, std::pair<const char*, bool>, std::less<>>& CustomEvents() {
    // Names missing from this table are ignored by CustomEventFrom, except "KeyboardEnter", which
    // it handles before the lookup.
    static const std::map<std::string, std::pair<const char*, bool>, std::less<>> events = {
        {"KeyboardEmoji", {"KEYBOARD_CLICK_EMOJI", true}},
        {"KeyboardOpenClose", {"KEYBOARD_OPEN_CLOSE", true}},
        {"WriteFileByFileStream", {"WRITE_FILE_FROM_STEAMINGASSEET", false}},
        {"GetImagePath", {"UPLOAD_HEAD_PIC", false}},
    };
    return events;
}

// The whole text has to be one integer: "1234" passes, while "12kb" stops at the k and throws, as
// do an empty text and a number too large for 64 bits.
std::int64_t ParseSize(const std::string& value) {
    std::int64_t size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (error != std::errc() || end != value.data() + value.size())
        throw Engine::Error("the package size \"{}\" is no integer", value);
    return size;
}

}  // namespace

namespace {

/// The activity that the engine's player class holds, or null without it.
Engine::Ref<Engine::JavaObject> ActivityOf(const Engine::Ref<Engine::JavaClass>& player) {
    if (!player) return {};
    const Engine::Value activity = player->GetStatic("currentActivity");
    // The cast yields null when the field holds something other than a Java object, so callers get
    // an empty reference and no exception.
    return Engine::Ref<Engine::JavaObject>(dynamic_cast<Engine::JavaObject*>(activity.AsObject()));
}

Engine::Value Call(const Engine::Ref<Engine::JavaClass>& cls, const char* method,
                   std::initializer_list<Engine::Value> args = {}) {
    // The span points into the caller's argument list, which lives until the call returns; it must
    // not be kept longer.
    return cls->CallStatic(method, std::span<const Engine::Value>(args.begin(), args.size()));
}

/// The persistent object `name` with its component `T`, made when absent.
template <class T>
T& MakePersistent(const char* name) {
    const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create(name);
    Engine::SceneObject::DontDestroyOnLoad(object.get());
    return *object->AddComponent<T>();
}

}  // namespace

// Returns the live bridge if there is one. The handle it tests is filled by OnCreate, not here, so
// a new component becomes visible through `instance` once OnCreate has run.
AndroidBright& AndroidBright::Ensure() {
    if (AndroidBright* bridge = instance.get()) return *bridge;
    return MakePersistent<AndroidBright>(objectName);
}

// The order matters: the activity is read from the player class first because the helper's Init
// and InitOpenUDID take it as their argument. The splash is hidden last, after the classes have
// been opened. A class that cannot be opened leaves its reference null, and the methods below test
// for that.
void AndroidBright::OnCreate() {
    instance = Engine::Handle<AndroidBright>(this);
    enginePlayer = Engine::JavaClass::Open(enginePlayerClass);
    currentActivity = ActivityOf(enginePlayer);
    androidCall = Engine::JavaClass::Open(helperClass);
    if (androidCall) {
        const Engine::Value activity(currentActivity.get());
        Call(androidCall, "Init", {activity});
        Call(androidCall, "hideBottomUIMenu");
        Call(androidCall, "InitOpenUDID", {activity});
    }
    SDKCall = Engine::JavaClass::Open(sdkClass);
    if (androidCall) Call(androidCall, "HideSplash");
}

void AndroidBright::OnUpdate() {
    if (++_hideUpdate < 16) return;  // The navigation bar is hidden again every 16th frame.
    // The counter runs from 1 to 16: fifteen frames return early, the sixteenth resets it and
    // makes the call, which spares a Java call on the frames between.
    _hideUpdate = 0;
    if (androidCall) Call(androidCall, "hideBottomUIMenu");
}

void AndroidBright::OnDestroy() {
    // Clears the handle just when it still names this object, so a bridge created in the meantime
    // keeps its registration.
    if (instance.get() == this) instance = {};
}

// Stores the notch height where the Lua side's window anchor reads it. When the helper fails, the
// error is logged and the earlier value stays.
void AndroidBright::DoNotchScreen() {
    if (!androidCall) return;
    try {
        LuaManager::windowsTopAnchorSize = Call(androidCall, "GetNotchHeight").AsInt32();
    } catch (const std::exception& error) {
        Normal(std::string("DoNotchScreen:") + error.what() + "," + Engine::TraceOf(error));
    }
}

// Answers with one element, -1 when the value is unknown: no helper, an empty answer, or a call
// that throws.
std::vector<float> AndroidBright::getMemoryThreshold() {
    try {
        if (!androidCall) return {-1};
        const Engine::Value answer = Call(androidCall, "GetMemoryThreshold");
        if (answer.IsNone()) return {-1};
        return {answer.AsFloat()};
    } catch (const std::exception&) {
        return {-1};  // This machine's helper does not measure memory.
    }
}

// Returns two numbers in the order heap, total: the answer "120,350" gives {120, 350}. A missing
// helper, a text without a comma and parts that are no numbers each give {-1, -1}, the last
// because std::stoi throws into the handler below.
std::vector<std::int32_t> AndroidBright::getPSSMemory() {
    try {
        if (!androidCall) return {-1, -1};
        const Engine::Value answer = Call(androidCall, "GetPssInfo");
        const std::string* text = answer.TextIf();  // "heap,total"
        if (!text) return {-1, -1};
        const std::size_t comma = text->find(',');
        if (comma == std::string::npos) return {-1, -1};
        return {std::stoi(text->substr(0, comma)), std::stoi(text->substr(comma + 1))};
    } catch (const std::exception&) {
        return {-1, -1};  // This machine's helper does not measure memory.
    }
}

// Falls back to the engine's own identifier when the helper is absent, fails or answers with an
// empty name. The host helper answers with an empty name on purpose of this path, so the
// identifier is used there.
std::string AndroidBright::GetPackageName() {
    std::string name;
    try {
        if (androidCall) name = Call(androidCall, "getParentPackageName").AsText();
    } catch (const std::exception& error) {
        Normal(std::string("error getParentPackageName: ") + error.what() + "," + Engine::TraceOf(error));
        name.clear();
    }
    return name.empty() ? Engine::Application::identifier() : name;
}

void AndroidBright::OpenHeadPic() {
    if (androidCall) Call(androidCall, "OpenAlbum");
}

void AndroidBright::QuitGame() {
    if (androidCall) {
        Call(androidCall, "Exit");
        // Leaves the quitting to the helper; going on would ask the engine to quit as well, which
        // the host's "Exit" already does.
        return;
    }
    LogManager::instance().LogWarning(Engine::Value("QuitGame without the helper: the engine quits"));
    Engine::Application::Quit();
}

// An empty text stands both for an absent SDK class and for a failed call; neither is logged.
std::string AndroidBright::GetHealthTips() {
    if (!SDKCall) return {};
    try {
        return Call(SDKCall, "GetHealthTips").AsText();
    } catch (const std::exception&) {
        return {};
    }
}

void AndroidBright::CaptureScreen() {
    constexpr const char* fileName = "AndroidScreenshot.png";
    std::error_code error;
    // Removes the previous picture first, so a file found under this name afterwards comes from
    // this capture. The error-code overload keeps a failed removal from throwing.
    std::filesystem::remove(Engine::Application::persistentDataPath() / fileName, error);
    Engine::ScreenCapture::CaptureScreenshot(fileName);
}

// Follows Android's clipboard steps: fetch the clipboard service from the activity, wrap the text
// in a ClipData without a label, and set that as the primary clip. Empty text leaves the clipboard
// as it is, while a missing activity or service throws.
void AndroidBright::SetTextToClipboard(const std::string& content) {
    if (content.empty()) return;
    if (!currentActivity) throw Engine::Error("SetTextToClipboard: the device has no current activity");
    const Engine::Value service[] = {Engine::Value("clipboard")};
    const Engine::Value manager = currentActivity->Call("getSystemService", service);
    auto* clipboard = dynamic_cast<Engine::JavaObject*>(manager.AsObject());
    if (!clipboard) throw Engine::Error("SetTextToClipboard: the device has no clipboard");
    const Engine::Value label[] = {Engine::Value(), Engine::Value(content)};
    const Engine::Value clip = Engine::JavaBridge::CallStatic("android.content.ClipData", "newPlainText", label);
    const Engine::Value primary[] = {clip};
    clipboard->Call("setPrimaryClip", primary);
}

// Asks the bridge by class name and not through `androidCall`, so the answer does not depend on
// OnCreate having run. Without the class the result is empty.
std::string AndroidBright::GetOpenUDID() {
    if (!Engine::JavaBridge::HasClass(helperClass)) return {};
    return Engine::JavaBridge::CallStatic(helperClass, "GetOpenUDID").AsText();
}

// -1 marks a missing helper. The bridge's number is read as 64 bits and narrowed to the 32 the
// caller gets.
std::int32_t AndroidBright::getVersionCode() {
    if (!Engine::JavaBridge::HasClass(helperClass)) return -1;
    return static_cast<std::int32_t>(Engine::JavaBridge::CallStatic(helperClass, "GetVersionCode").AsInt64());
}

// Gives the same text "unknow" for a missing class and for a failed call, and the host class uses
// it as its default too. Keep the three spellings equal, or callers that compare against it would
// see different values for one condition.
std::string AndroidBright::GetKelboAdId() {
    if (!Engine::JavaBridge::HasClass(sdkClass)) return "unknow";
    try {
        return Engine::JavaBridge::CallStatic(sdkClass, "GetGoogleAdvertisingId").AsText();
    } catch (const std::exception& error) {
        Normal(std::string("GetKelboAdId") + error.what() + "," + Engine::TraceOf(error));
        return "unknow";
    }
}

std::string AndroidBright::GetLanguageAndCountry() {
    if (!Engine::JavaBridge::HasClass(helperClass)) return {};
    return Engine::JavaBridge::CallStatic(helperClass, "GetLanguageAndCountry").AsText();
}

// Calls an SDK method chosen by name at run time. Without the SDK class the request is logged and
// turned into an error event carrying the method name and the data, so a listener is told and does
// not wait for an answer.
void AndroidBright::CallSDKHandler(const std::string& funName, const std::string& data) {
    if (!SDKCall) {
        Normal("tamblo_Sdkcall 未初始化，请检查平台设置或者当前该平台不支持请求的方法名:" + funName +
               ",请求的数据:" + data);
        SDKEventError(funName, "funName:" + funName + ",data:" + data);
        return;
    }
    Normal("调用tamblosdk的方法:funName:" + funName + ",data:" + data);
    // Empty data selects the form without arguments, which is a different Java signature from one
    // taking an empty string.
    if (data.empty())
        Call(SDKCall, funName.c_str());
    else
        Call(SDKCall, funName.c_str(), {Engine::Value(data)});
}

void AndroidBright::CustomCallFunction(const std::string& str) {
    // Unlike CallSDKHandler, this does nothing without the SDK class: no log and no error event.
    if (SDKCall) Call(SDKCall, str.c_str());
}

void AndroidBright::SDKEventError(const std::string& param, const std::string& desText) {
    Normal("SDKEventError:param:" + param + ",desText:" + desText);
    SendPair("SDK_Event_Error_Type", Engine::Value(this), param, desText);
}

// The client never sets `customframe`; until Lua does, these go through the framework component, which has
// opened the library itself.
void AndroidBright::Vibrate(std::int64_t milliseconds) {
    if (!customframe) return AndroidFrameWorkManager::instance().Vibrate(milliseconds);
    const Engine::Value args[] = {Engine::Value(milliseconds)};
    customframe->Call("Vibrate", args);
}

void AndroidBright::Vibrate(const std::vector<std::int64_t>& patternArr, std::int32_t repeat) {
    if (!customframe) return AndroidFrameWorkManager::instance().Vibrate(patternArr, repeat);
    // The pattern crosses the bridge as JSON text, so {0, 100, 50} is sent as "[0,100,50]", with
    // the repeat index as a second argument. The host version tells the two forms of Vibrate apart
    // by that argument count.
    const Engine::Value args[] = {Engine::Value(nlohmann::json(patternArr).dump()), Engine::Value(repeat)};
    customframe->Call("Vibrate", args);
}

std::int64_t AndroidBright::getSDAvailableSize() {
    if (!customframe) return AndroidFrameWorkManager::instance().getSDAvailableSize();
    return customframe->Call("getSDAvailableSize").AsInt64();
}

std::string AndroidBright::getLanguage() {
    if (!customframe) return AndroidFrameWorkManager::instance().getLanguage();
    return customframe->Call("getLanguage").AsText();
}

// Stores the callback before asking, because the size arrives later through getPkgSizeBack. There
// is one slot, so a second request made before the first answer replaces the first callback.
void AndroidBright::getPkgSize(GetPkgSizeDelegate callback, const std::string& pack) {
    pkgDelegate = std::move(callback);
    const Engine::Value args[] = {Engine::Value(pack)};
    if (customframe)
        customframe->Call("getPkgSize", args);
    else
        AndroidFrameWorkManager::instance().getPkgSize({}, pack);
}

// Starts the copy and returns without waiting. On the host, the outcome comes back as a
// "CustomEvent" message, which becomes the WRITE_FILE_FROM_STEAMINGASSET event; meanwhile
// GetCopyFileProgress can be polled with the same source path.
void AndroidBright::CopyFileByStreamingAsset(const std::string& filePath, const std::string& targetFilePath,
                                             std::int32_t obbVersion) {
    if (!androidCall) return;
    Call(androidCall, "WriteFileByFileStream",
         {Engine::Value(filePath), Engine::Value(targetFilePath), Engine::Value(obbVersion)});
}

// On the host the answer is a fraction from 0 to 1, or -1 for a source whose copy was not started.
// A missing helper gives -1 as well.
float AndroidBright::GetCopyFileProgress(const std::string& fileName) {
    if (!androidCall) return -1;
    return Call(androidCall, "GetWriteFileProgess", {Engine::Value(fileName)}).AsFloat();
}

// Collects names from four folder queries. Names from "ABAsset" stay bare, while those from the
// CustomDatas folders get their folder as a prefix, so the result mixes two kinds of path.
std::vector<std::string> AndroidBright::GetAllFileFromAssets() {
    std::vector<std::string> files;
    if (!androidCall) return files;
    const auto ask = [&](const std::string& folder, const std::string& prefix, std::string_view mustContain) {
        const Engine::Value answer = Call(androidCall, "GetAllFileFromAssets", {Engine::Value(folder)});
        const std::string* text = answer.TextIf();
        if (!text) return;
        // Cuts the answer at the bars. For "a|b" the first round takes "a" and moves to 2; the
        // second finds no bar, takes "b" up to the end and moves to 4, past the size of 3. An
        // empty answer gives one empty name, which is dropped.
        for (std::size_t start = 0; start <= text->size();) {
            const std::size_t bar = std::min(text->find('|', start), text->size());
            const std::string name = text->substr(start, bar - start);
            start = bar + 1;
            // An empty `mustContain` is found in any name, so it filters nothing.
            if (!name.empty() && name.find(mustContain) != std::string::npos) files.push_back(prefix + name);
        }
    };
    ask("ABAsset", "", "");
    for (const char* folder :
         {"CustomDatas/Audio/GeneratedSoundBanks/Android", "CustomDatas/Audio/GeneratedSoundBanks/Android/Media"})
        ask(folder, std::string(folder) + "/", "");
    ask("CustomDatas", "CustomDatas/", "OpenPlot.mp4");
    return files;
}

// Splits at the first underscore: "Pay_a_b" gives "Pay" and "a_b". The data may therefore contain
// underscores, but a function name may not. Without an underscore it returns false and leaves both
// outputs as they were.
bool AndroidBright::SplitMessage(std::string_view param, std::string& funName, std::string& data) {
    const std::size_t mark = param.find('_');
    if (mark == std::string_view::npos) return false;
    funName = std::string(param.substr(0, mark));
    data = std::string(param.substr(mark + 1));
    return true;
}

void AndroidBright::SDKEvent(const std::string& param) {
    std::string funName, data;
    // A message without an underscore is dropped without a log entry.
    if (!SplitMessage(param, funName, data)) return;
    Normal("SDKEvent:funName:" + funName + ",data:" + data);
    SendPair("SDK_Event_Type", Engine::Value(this), funName, data);
}

void AndroidBright::CustomEvent(const std::string& param) { CustomEventFrom(Engine::Value(this), param); }

// Takes the sender as a value, so the event can name a given bridge or, for table entries marked
// false, no sender.
void AndroidBright::CustomEventFrom(const Engine::Value& bridge, const std::string& param) {
    std::string funName, data;
    if (param.empty() || !SplitMessage(param, funName, data)) return;
    Normal("CustomEvent:funName:" + funName + ",data:" + data);
    // Goes straight to the selected input widget and sends no event. With nothing selected the
    // message ends here too.
    if (funName == "KeyboardEnter") {
        if (WidgetInput* input = WidgetInput::selection()) {
            Normal("KeyboardEnter --has Selection");
            input->KeyBoardEnter();
        }
        return;
    }
    const auto found = CustomEvents().find(funName);
    if (found == CustomEvents().end()) return;
    SendPair(found->second.first, found->second.second ? bridge : Engine::Value(), funName, data);
}

void AndroidBright::getPkgSizeBack(const std::string& value) {
    // The size is parsed just when someone listens, so a malformed answer without a callback does
    // not throw. The callback stays set after the call and would receive a further answer.
    if (pkgDelegate) pkgDelegate(ParseSize(value));
}

void AndroidBright::HideAndroidSplaneImage() {
    if (!androidCall) return;
    // A failing helper is logged here, whereas the same call in OnCreate lets the exception out.
    try {
        Call(androidCall, "HideSplash");
    } catch (const std::exception& error) {
        Normal(std::string("HideAndroidSplaneImage:") + error.what() + "," + Engine::TraceOf(error));
    }
}

// Routes each queued message by object name, then by method name; unknown names fall through
// without effect. It runs in the player's input phase, so messages posted from worker threads
// reach the components there and not on the posting thread.
void AndroidBright::DrainNativeMessages() {
    for (const Engine::NativeMessages::Message& message : Engine::NativeMessages::Take()) {
        try {
            if (message.object == objectName) {
                AndroidBright* bridge = instance.get();
                if (!bridge) continue;  // The object is not there to receive it.
                if (message.method == "SDKEvent")
                    bridge->SDKEvent(message.argument);
                else if (message.method == "CustomEvent")
                    bridge->CustomEvent(message.argument);
                else if (message.method == "getPkgSizeBack")
                    bridge->getPkgSizeBack(message.argument);
                else if (message.method == "HideAndroidSplaneImage")
                    bridge->HideAndroidSplaneImage();
            } else if (message.object == AndroidFrameWorkManager::objectName && message.method == "getPkgSizeBack") {
                // Reads the handle directly, since instance() would create the component just to
                // deliver a message to it.
                if (AndroidFrameWorkManager* manager = AndroidFrameWorkManager::_instance.get())
                    manager->getPkgSizeBack(message.argument);
            }
        } catch (const std::exception& error) {
            Engine::Console::LogException(error);  // One receiver's failure leaves the other messages alone.
        }
    }
}

void AndroidBright::InstallMessagePump() {
    // The local static registers the phase on the first call alone; repeated calls would otherwise
    // drain the queue several times a frame.
    static const int phase =
        Engine::Player::AddPhase(Engine::Player::Phase::Input, &AndroidBright::DrainNativeMessages);
    (void)phase;
}

// Creates the component on first use, so callers need no set-up. Init returns early while the
// handle is live, which makes calling it again harmless.
AndroidFrameWorkManager& AndroidFrameWorkManager::instance() {
    if (!_instance.get()) Init();
    return *_instance.get();
}

void AndroidFrameWorkManager::Init() {
    if (_instance.get()) return;
    _instance = Engine::Handle<AndroidFrameWorkManager>(&MakePersistent<AndroidFrameWorkManager>(objectName));
    enginePlayer = Engine::JavaClass::Open(AndroidBright::enginePlayerClass);
    currentActivity = ActivityOf(enginePlayer);
    customframe = Engine::JavaClass::Open(frameworkClass);
    // The library needs the activity before its other calls, so this comes directly after opening
    // the class. Where the class is absent, the methods below do nothing or return 0 or an empty
    // text.
    if (customframe) Call(customframe, "init", {Engine::Value(currentActivity.get())});
}

void AndroidFrameWorkManager::Vibrate(std::int64_t milliseconds) {
    if (customframe) Call(customframe, "Vibrate", {Engine::Value(milliseconds)});
}

void AndroidFrameWorkManager::Vibrate(const std::vector<std::int64_t>& patternArr, std::int32_t repeat) {
    if (customframe)
        Call(customframe, "Vibrate", {Engine::Value(nlohmann::json(patternArr).dump()), Engine::Value(repeat)});
}

std::int64_t AndroidFrameWorkManager::getSDAvailableSize() {
    if (!customframe) return 0;
    return Call(customframe, "getSDAvailableSize").AsInt64();
}

std::string AndroidFrameWorkManager::getLanguage() {
    if (!customframe) return {};
    return Call(customframe, "getLanguage").AsText();
}

void AndroidFrameWorkManager::getPkgSize(GetPkgSizeDelegate callback, const std::string& pack) {
    // An empty callback keeps the earlier one. AndroidBright relies on this when it passes its own
    // request through.
    if (callback) pkgDelegate = std::move(callback);
    if (customframe) Call(customframe, "getPkgSize", {Engine::Value(pack)});
}

void AndroidFrameWorkManager::getPkgSizeBack(const std::string& value) {
    // A malformed size throws here when a callback is set, and then the bridge below does not hear
    // the answer.
    if (pkgDelegate) pkgDelegate(ParseSize(value));
    // The bridge's own callback hears the same answer: the framework library only talks to this object.
    if (AndroidBright* bridge = AndroidBright::instance.get()) bridge->getPkgSizeBack(value);
}

namespace {

/// The helper's copies out of the install package: one thread each, with their progress by source name.
class PackageCopies {
public:
    static PackageCopies& instance() {
        static PackageCopies copies;
        return copies;
    }

    // Records progress 0 before the thread exists, so a poll right after the call sees 0 and not
    // the -1 of an unknown source. Starting the same source again sets its progress back to 0.
    void Start(std::string source, std::string target) {
        {
            const std::lock_guard lock(_lock);
            _progress[source] = 0;
        }
        // Guards the thread list; the new thread takes the same lock when it reports progress, and
        // waits for it if need be.
        const std::lock_guard lock(_lock);
        _threads.emplace_back([this, source = std::move(source), target = std::move(target)](std::stop_token stop) {
            Copy(source, target, stop);
        });
    }

    // -1 means that no copy of this source was started. After a failure the last fraction stays,
    // so progress alone does not reveal that a copy has ended.
    float Progress(const std::string& source) {
        const std::lock_guard lock(_lock);
        const auto found = _progress.find(source);
        return found == _progress.end() ? -1.0f : found->second;
    }

private:
    // Runs on the copy's own thread and reports both outcomes with one message. Errors are caught
    // here because an exception leaving a thread function would terminate the process.
    void Copy(const std::string& source, const std::string& target, std::stop_token stop) {
        constexpr std::size_t chunk = 64 * 1024;
        // The ordered form keeps the keys in this order in the text. On success the two error
        // fields stay empty, which is how the receiver can tell the outcomes apart.
        nlohmann::ordered_json record = {
            {"fileName", source}, {"targetFileName", target}, {"errorMessage", ""}, {"errorStack", ""}};
        try {
            const std::filesystem::path relative(source);
            // Joining an absolute path would discard the package folder in front of it, and ".."
            // steps would climb out of it, so both are refused, as is an empty name.
            if (source.empty() || relative.is_absolute() ||
                std::any_of(relative.begin(), relative.end(), [](const auto& step) { return step == ".."; }))
                throw Engine::Error("the package has no file \"{}\"", source);
            const std::filesystem::path from = Engine::Application::streamingAssetsPath() / relative;
            const std::filesystem::path to = Engine::Application::MapDevicePath(target);
            std::ifstream in(from, std::ios::binary);
            if (!in) throw Engine::Error("cannot open {}", from.string());
            Engine::Files::MakeFolders(to.parent_path());
            // The bytes go to a neighbouring ".part" file first, so a write error leaves a file
            // already present under the target name untouched.
            const std::filesystem::path part = to.string() + ".part";
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            if (!out) throw Engine::Error("cannot write {}", part.string());
            // At least 1, so that an empty file does not divide by zero in the progress.
            const auto total = std::max<std::uintmax_t>(std::filesystem::file_size(from), 1);
            std::vector<char> buffer(chunk);
            std::uintmax_t done = 0;
            // A short read at the end of the file sets the stream's fail state and ends the loop
            // after its bytes are written. A file of 150,000 bytes goes in pieces of 65,536,
            // 65,536 and 18,928, with progress near 0.44, 0.87 and 1.
            while (in && !stop.stop_requested()) {
                in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                out.write(buffer.data(), in.gcount());
                done += static_cast<std::uintmax_t>(in.gcount());
                // Taken after the disk work and released at the end of each round, so a poll does
                // not wait for a whole chunk to be copied.
                const std::lock_guard lock(_lock);
                _progress[source] = std::min(1.0f, static_cast<float>(done) / static_cast<float>(total));
            }
            // Closing flushes the buffered bytes, so a full disk may show up just now; the stream
            // must be checked after this and before the rename.
            out.close();
            if (!out) throw Engine::Error("cannot write {}", part.string());
            std::filesystem::rename(part, to);
            const std::lock_guard lock(_lock);
            // Covers the empty file, whose progress is still 0 after the loop. The fraction can
            // reach 1 before the rename, so the message below is the sign that the target is in
            // place.
            _progress[source] = 1;
        } catch (const std::exception& error) {
            record["errorMessage"] = error.what();
            record["errorStack"] = Engine::TraceOf(error);
        }
        // The underscore after the function name is where SplitMessage cuts; the JSON behind it
        // may hold more of them. The queue carries the message from this thread to the frame loop.
        Engine::NativeMessages::Post(AndroidBright::objectName, "CustomEvent",
                                     "WriteFileByFileStream_" + record.dump());
    }

    // Guards both members below, which the copy threads and the callers share.
    std::mutex _lock;
    std::map<std::string, float> _progress;
    std::vector<std::jthread> _threads;  // Joined when the process ends.
};

/// The helper's asynchronous reads of install files, held until fetched or cleared.
class PackageReads {
public:
    static PackageReads& instance() {
        static PackageReads reads;
        return reads;
    }

    // Puts an entry in state 0 in place before the thread starts, replacing an earlier result for
    // the same name. The file is read without the lock, which is taken again just to store the
    // result.
    void Start(const std::string& fileName) {
        const std::lock_guard lock(_lock);
        _files[fileName] = {};
        _threads.emplace_back([this, fileName] {
            std::optional<Engine::Bytes> bytes;
            try {
                const std::filesystem::path relative(fileName);
                // A path that leaves the package folder is not read; `bytes` stays empty and the
                // entry ends as missing.
                if (!relative.is_absolute() &&
                    std::none_of(relative.begin(), relative.end(), [](const auto& step) { return step == ".."; }))
                    bytes = Engine::Files::ReadBytes(Engine::Application::streamingAssetsPath() / relative);
            } catch (const std::exception&) {
                bytes.reset();
            }
            const std::lock_guard lock(_lock);
            // The entry may have been cleared during the read. The result is then dropped, not
            // inserted again, so a cleared file does not come back.
            if (const auto found = _files.find(fileName); found != _files.end())
                found->second = bytes ? Entry{1, std::move(*bytes)} : Entry{-1, {}};
        });
    }
    /// A file whose read was never started starts now, so that a caller that only polls still gets it.
    std::int32_t State(const std::string& fileName) {
        {
            // The inner scope releases the lock before Start takes it; std::mutex is not
            // recursive, so holding it across that call would deadlock.
            const std::lock_guard lock(_lock);
            if (const auto found = _files.find(fileName); found != _files.end()) return found->second.state;
        }
        Start(fileName);
        return 0;
    }
    // Gives an empty value while the file is loading, missing or unknown. A loaded file stays held
    // after this call and can be fetched again until it is cleared.
    Engine::Value Bytes(const std::string& fileName) {
        const std::lock_guard lock(_lock);
        const auto found = _files.find(fileName);
        if (found == _files.end() || found->second.state != 1) return {};
        return Engine::Value(found->second.bytes);
    }
    // May be called during a read. A later State call for the same name starts a new one.
    void Clear(const std::string& fileName) {
        const std::lock_guard lock(_lock);
        _files.erase(fileName);
    }
    void ClearAll() {
        const std::lock_guard lock(_lock);
        _files.clear();
    }

private:
    struct Entry {
        std::int32_t state = 0;  // 0 loading, 1 loaded, -1 missing.
        Engine::Bytes bytes;
    };
    std::mutex _lock;
    std::map<std::string, Entry> _files;
    std::vector<std::jthread> _threads;  // Joined when the process ends.
};

}  // namespace

// Defines the helper, SDK and framework classes for a machine without the Java side. Methods with
// nothing to do on the host return an empty value, so the components' start-up calls still find
// them; others answer from settings, the package folder or the two file classes above.
void RegisterAndroidHosts() {
    Engine::JavaBridge::Class(AndroidBright::helperClass)
        .Static(
            "GetOpenUDID",
            [](const Engine::JavaArguments&) { return Engine::JavaBridge::CallStatic("engine.device.Device", "id"); })
        .Static("GetVersionCode",
                [](const Engine::JavaArguments&) {
                    return Engine::Value(Engine::Settings::current().GetInt32("versionCode", 1));
                })
        .Static("GetLanguageAndCountry",
                [](const Engine::JavaArguments&) {
                    return Engine::Value(Engine::Settings::current().GetString("languageAndCountry", "en_US"));
                })
        .Static("HideSplash", [](const Engine::JavaArguments&) { return Engine::Value(); })
        .Static("Init", [](const Engine::JavaArguments&) { return Engine::Value(); })
        .Static("getParentPackageName", [](const Engine::JavaArguments&) { return Engine::Value(std::string()); })
        .Static("OpenAlbum", [](const Engine::JavaArguments&) { return Engine::Value(); })
        .Static("Exit",
                [](const Engine::JavaArguments&) {
                    Engine::Application::Quit();
                    return Engine::Value();
                })
        .Static(
            "DoRestart",
            [](const Engine::JavaArguments&) { return Engine::JavaBridge::CallStatic("engine.device.App", "restart"); })
        .Static("InitOpenUDID", [](const Engine::JavaArguments&) { return Engine::Value(); })
        .Static("hideBottomUIMenu", [](const Engine::JavaArguments&) { return Engine::Value(); })
        // The desktop shows no text bar above its keyboard.
        .Static("GetTextViewHeight", [](const Engine::JavaArguments&) { return Engine::Value(std::int32_t(0)); })
        .Static("GetNotchHeight",
                [](const Engine::JavaArguments&) {
                    return Engine::Value(Engine::Settings::current().GetInt32("notchHeight", 0));
                })
        .Static("StartReadAssetFile",
                [](const Engine::JavaArguments& args) {
                    // A read takes four calls: start it, poll "CheckAssetHasLoad" until it gives 1
                    // or -1, fetch the bytes, then clear them to free the memory.
                    PackageReads::instance().Start(args.Text(0));
                    return Engine::Value();
                })
        .Static("CheckAssetHasLoad",
                [](const Engine::JavaArguments& args) {
                    return Engine::Value(PackageReads::instance().State(args.Text(0)));
                })
        .Static("GetAssetByte",
                [](const Engine::JavaArguments& args) { return PackageReads::instance().Bytes(args.Text(0)); })
        .Static("ClearOneAssetByte",
                [](const Engine::JavaArguments& args) {
                    PackageReads::instance().Clear(args.Text(0));
                    return Engine::Value();
                })
        .Static("ClearAllAssetByte",
                [](const Engine::JavaArguments&) {
                    PackageReads::instance().ClearAll();
                    return Engine::Value();
                })
        .Static("GetAllFileFromAssets",
                [](const Engine::JavaArguments& args) {
                    const std::filesystem::path folder = Engine::Application::streamingAssetsPath() / args.Text(0);
                    std::string names;
                    std::error_code error;
                    // A missing folder answers with an empty text and no error, which
                    // GetAllFileFromAssets turns into no names.
                    if (!std::filesystem::is_directory(folder, error)) return Engine::Value(names);
                    for (const std::filesystem::path& file : Engine::Files::List(folder)) {
                        // Bars go between names, as in "a.bnk|b.bnk", the form that
                        // GetAllFileFromAssets cuts apart. Just file names are sent; the caller
                        // adds the folder.
                        if (!names.empty()) names += '|';
                        names += file.filename().string();
                    }
                    return Engine::Value(names);
                })
        .Static("WriteFileByFileStream",
                [](const Engine::JavaArguments& args) {
                    // Uses the source and the target; the version that CopyFileByStreamingAsset
                    // passes as a third argument is not read here.
                    PackageCopies::instance().Start(args.Text(0), args.Text(1));
                    return Engine::Value();
                })
        .Static("GetWriteFileProgess", [](const Engine::JavaArguments& args) {
            return Engine::Value(PackageCopies::instance().Progress(args.Text(0)));
        });

    auto sdk = Engine::JavaBridge::Class(AndroidBright::sdkClass);
    sdk.Static("GetGoogleAdvertisingId", [](const Engine::JavaArguments&) {
        return Engine::Value(Engine::Settings::current().GetString("advertisingId", "unknow"));
    });
    const std::string methods = Engine::Settings::current().GetString(sdkMethodsKey, sdkMethodsDefault);
    // Walks the comma-separated names: "Login,,Pay" yields Login, an empty piece that is skipped,
    // and Pay.
    for (std::size_t start = 0; start < methods.size();) {
        const std::size_t comma = std::min(methods.find(',', start), methods.size());
        const std::string method = methods.substr(start, comma - start);
        start = comma + 1;
        if (method.empty()) continue;
        // The kit records the call and answers on the native side's own time: a message delivered between frames.
        sdk.Static(method, [method](const Engine::JavaArguments& args) {
            // CallSDKHandler leaves the argument out when its data is empty, so none is read as
            // empty text.
            const std::string data = args.size() > 0 ? args.Text(0) : std::string();
            Engine::ServiceSink::Write(sdkSink, {{"call", method}, {"data", data}});
            // A call of Pay with "5" is answered with "Pay_5", which SDKEvent splits into "Pay"
            // and "5". A configured method name must therefore contain no underscore.
            Engine::NativeMessages::Post(AndroidBright::objectName, "SDKEvent", method + "_" + data);
            return Engine::Value();
        });
    }

    Engine::JavaBridge::Class(AndroidFrameWorkManager::frameworkClass)
        .Static("init", [](const Engine::JavaArguments&) { return Engine::Value(); })
        .Static(
            "Vibrate",
            [](const Engine::JavaArguments& args) {
                // One duration in milliseconds, or a pattern (as JSON) with the index to repeat from.
                if (args.size() > 1)
                    Engine::ServiceSink::Write(deviceSink, {{"call", "Vibrate"},
                                                            {"pattern", nlohmann::json::parse(args.Text(0))},
                                                            {"repeat", args.Integer(1)}});
                else
                    Engine::ServiceSink::Write(deviceSink, {{"call", "Vibrate"}, {"milliseconds", args.Integer(0)}});
                return Engine::Value();
            })
        .Static("getSDAvailableSize",
                [](const Engine::JavaArguments&) {
                    // Measures the volume that holds the persistent data folder, in the signed
                    // 64-bit form that getSDAvailableSize reads back.
                    return Engine::Value(
                        static_cast<std::int64_t>(Engine::Files::FreeSpace(Engine::Application::persistentDataPath())));
                })
        .Static("getLanguage",
                [](const Engine::JavaArguments&) {
                    return Engine::Value(Engine::Settings::current().GetString("language", "en"));
                })
        .Static("getPkgSize", [](const Engine::JavaArguments&) {
            // The package's size on disk, answered as the library does: by a message.
            std::int64_t size = 0;
            // With the error code, a package folder that cannot be opened gives an empty walk, and
            // the answer is "0".
            std::error_code error;
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(Engine::Application::streamingAssetsPath(), error))
                if (entry.is_regular_file(error)) size += static_cast<std::int64_t>(entry.file_size(error));
            // Addressed to the framework component, which passes the size on to the bridge. Being
            // queued, it arrives after this call has returned, so callers must not expect the size
            // at once.
            Engine::NativeMessages::Post(AndroidFrameWorkManager::objectName, "getPkgSizeBack", std::to_string(size));
            return Engine::Value();
        });
}

}  // namespace GameFrameWork
