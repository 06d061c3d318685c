/*
 * Makes the device layer callable from scripts by listing, under the names scripts use, which C++
 * functions stand behind each type. The Reflect functions describe one type each on the builder
 * they are given, and RegisterDeviceTypes enters the enums and types in the registry under their
 * "Engine." names. Settings has no Reflect here: a lambda describes it in place, because its
 * accessors need a check on the key first. A property given one function can only be read; one
 * given two can also be set.
 */
#include "engine/base/error.h"
#include "engine/device/application.h"
#include "engine/device/device_types.h"
#include "engine/device/java_bridge.h"
#include "engine/device/player_settings.h"
#include "engine/device/settings.h"
#include "engine/device/system_info.h"
#include "engine/device/system_language.h"
#include "engine/reflect/registry.h"

namespace Engine {

// The three paths go through lambdas because scripts get them as text, while the C++ functions
// return path objects. Only targetFrameRate and runInBackground pass a setter, so the other
// properties are read-only.
void Application::Reflect(TypeBuilder<Application>& type) {
    type.StaticProperty("persistentDataPath", [] { return Application::persistentDataPath().string(); })
        .StaticProperty("temporaryCachePath", [] { return Application::temporaryCachePath().string(); })
        .StaticProperty("streamingAssetsPath", [] { return Application::streamingAssetsPath().string(); })
        .StaticProperty("platform", &Application::platform)
        .StaticProperty("systemLanguage", &DeviceLanguage)
        .StaticProperty("version", [] { return Application::version(); })
        .StaticProperty("identifier", [] { return Application::identifier(); })
        .StaticProperty("targetFrameRate", &Application::targetFrameRate, &Application::SetTargetFrameRate)
        .StaticProperty("runInBackground", &Application::runInBackground, &Application::SetRunInBackground)
        .StaticProperty("isPlaying", &Application::isPlaying)
        .StaticProperty("internetReachability", &Application::internetReachability)
        .Static("Quit", &Application::Quit);
}

// A function pointer carries no default arguments, so the getters' fallbacks are stated here with
// Defaults. A script that asks GetInt for a missing key without giving a fallback gets 0.
void PlayerSettings::Reflect(TypeBuilder<PlayerSettings>& type) {
    type.Static("SetString", &PlayerSettings::SetString)
        .Static("SetInt", &PlayerSettings::SetInt)
        .Static("SetFloat", &PlayerSettings::SetFloat)
        .Static("GetString", &PlayerSettings::GetString, Defaults(""))
        .Static("GetInt", &PlayerSettings::GetInt, Defaults(0))
        .Static("GetFloat", &PlayerSettings::GetFloat, Defaults(0.0f))
        .Static("HasKey", &PlayerSettings::HasKey)
        .Static("DeleteKey", &PlayerSettings::DeleteKey)
        .Static("DeleteAll", &PlayerSettings::DeleteAll)
        .Static("Save", &PlayerSettings::Save);
}

// All of these are getters without a setter. The quoted names are what scripts look up, so
// renaming a C++ function leaves scripts working as long as the text stays the same.
void SystemInfo::Reflect(TypeBuilder<SystemInfo>& type) {
    type.StaticProperty("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier)
        .StaticProperty("processorCount", &SystemInfo::processorCount)
        .StaticProperty("systemMemorySize", &SystemInfo::systemMemorySize)
        .StaticProperty("deviceModel", &SystemInfo::deviceModel)
        .StaticProperty("operatingSystem", &SystemInfo::operatingSystem)
        .StaticProperty("deviceName", &SystemInfo::deviceName)
        .StaticProperty("processorType", &SystemInfo::processorType)
        .StaticProperty("processorFrequency", &SystemInfo::processorFrequency)
        .StaticProperty("graphicsDeviceName", &SystemInfo::graphicsDeviceName);
}

// The unary plus turns the captureless lambda into a plain function pointer, whose parameter types
// can then be read from its signature. Call is virtual: if self is really a JavaClass, this same
// binding ends in CallStatic.
void JavaObject::Reflect(TypeBuilder<JavaObject>& type) {
    type.Property("className", &JavaObject::className)
        .Method(
            "Call", +[](JavaObject& self, const std::string& method, Varargs args) { return self.Call(method, args); });
}

// Naming JavaObject as the base links the two types for scripts. The factory runs the constructor
// that throws for an unknown class, so a script gets an error there and not the null that
// JavaClass::Open would return.
void JavaClass::Reflect(TypeBuilder<JavaClass>& type) {
    type.Base<JavaObject>()
        .Factory(+[](const std::string& className) { return MakeRef<JavaClass>(className); })
        .Method(
            "CallStatic", +[](const JavaClass& self, const std::string& method,
                              Varargs args) { return self.CallStatic(method, args); })
        .Method(
            "GetStatic", +[](const JavaClass& self, const std::string& field) { return self.GetStatic(field); });
}

void RegisterDeviceTypes(Registry& registry) {
    // Each Item pairs a script name with a C++ enumerator by hand. A new enumerator stays unknown
    // to scripts until it gets a line here.
    registry.Enum<SystemLanguage>("Engine.SystemLanguage")
        .Item("Arabic", SystemLanguage::Arabic)
        .Item("Chinese", SystemLanguage::Chinese)
        .Item("ChineseSimplified", SystemLanguage::ChineseSimplified)
        .Item("ChineseTraditional", SystemLanguage::ChineseTraditional)
        .Item("Dutch", SystemLanguage::Dutch)
        .Item("English", SystemLanguage::English)
        .Item("French", SystemLanguage::French)
        .Item("German", SystemLanguage::German)
        .Item("Indonesian", SystemLanguage::Indonesian)
        .Item("Italian", SystemLanguage::Italian)
        .Item("Japanese", SystemLanguage::Japanese)
        .Item("Korean", SystemLanguage::Korean)
        .Item("Polish", SystemLanguage::Polish)
        .Item("Portuguese", SystemLanguage::Portuguese)
        .Item("Russian", SystemLanguage::Russian)
        .Item("Spanish", SystemLanguage::Spanish)
        .Item("Thai", SystemLanguage::Thai)
        .Item("Turkish", SystemLanguage::Turkish)
        .Item("Vietnamese", SystemLanguage::Vietnamese)
        .Item("Unknown", SystemLanguage::Unknown);
    registry.Enum<RuntimePlatform>("Engine.RuntimePlatform")
        .Item("Android", RuntimePlatform::Android)
        .Item("IPhonePlayer", RuntimePlatform::IPhonePlayer)
        .Item("LinuxPlayer", RuntimePlatform::LinuxPlayer)
        .Item("WindowsEditor", RuntimePlatform::WindowsEditor)
        .Item("OSXEditor", RuntimePlatform::OSXEditor);
    registry.Enum<NetworkReachability>("Engine.NetworkReachability")
        .Item("NotReachable", NetworkReachability::NotReachable)
        .Item("ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork)
        .Item("ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork);
    registry.Add<Application>("Engine.Application");
    registry.Add<PlayerSettings>("Engine.PlayerSettings");
    // The package's settings, read-only: endpoints and limits the scripts are configured with. Concealed keys
    // (secrets) are refused.
    registry.Add<Settings>("Engine.Settings", [](TypeBuilder<Settings>& type) {
        // The one way from the accessors below to the settings: the key is checked before
        // current() is reached. HasKey goes through it as well, so asking about a concealed key
        // throws and does not answer true or false. Being static constexpr, it can be used in
        // those lambdas without a capture, which the unary plus requires of them.
        static constexpr auto readable = [](const std::string& key) -> const Settings& {
            if (Settings::IsConcealed(key)) throw Error("the setting '{}' is not readable by scripts", key);
            // Asked for on each call and not stored, so the accessors hold no reference of their
            // own between calls.
            return Settings::current();
        };
        type.Static(
                "GetString",
                +[](const std::string& key, const std::string& fallback) {
                    return readable(key).GetString(key, fallback);
                },
                Defaults(""))
            .Static(
                "GetInt",
                +[](const std::string& key, std::int64_t fallback) { return readable(key).GetInt(key, fallback); },
                Defaults(std::int64_t(0)))
            .Static(
                "GetBool", +[](const std::string& key, bool fallback) { return readable(key).GetBool(key, fallback); },
                Defaults(false))
            .Static(
                "HasKey", +[](const std::string& key) { return readable(key).HasKey(key); });
    });
    registry.Add<SystemInfo>("Engine.SystemInfo");
    // JavaObject is entered ahead of JavaClass, which names it as its base.
    registry.Add<JavaObject>("Engine.JavaObject");
    registry.Add<JavaClass>("Engine.JavaClass");
}

}  // namespace Engine
