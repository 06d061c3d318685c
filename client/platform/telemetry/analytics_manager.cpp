#include "client/platform/telemetry/analytics_manager.h"

#include "client/lua/convert/same_property_object_util.h"
#include "client/lua/json/json_node.h"
#include "client/platform/facade/platform_manager.h"
#include "engine/device/service_sink.h"

namespace GameFrameWork {
namespace {

constexpr const char* sink = "analytics";

Engine::Ref<Engine::Hashtable> TableOf(const nlohmann::ordered_json& object) {
    Engine::Ref<Engine::Hashtable> table = Engine::MakeRef<Engine::Hashtable>();
    Engine::Ref<JSONNode> node = JSONNode::Parse(object.dump());
    SamePropertyObjectUtil::CopyJsonToHashtable(node.get(), table.get(), false);
    return table;
}

}  // namespace

AnalyticsManager& AnalyticsManager::instance() {
    static Engine::Ref<AnalyticsManager> manager = Engine::MakeRef<AnalyticsManager>();
    return *manager;
}

nlohmann::ordered_json AnalyticsManager::JsonOf(const Engine::IDictionary* properties) {
    if (!properties) return nlohmann::ordered_json::object();
    Engine::Ref<JSONNode> node = SamePropertyObjectUtil::HashtableToJson(properties);
    return node ? nlohmann::ordered_json::parse(node->ToString()) : nlohmann::ordered_json::object();
}

void AnalyticsManager::Deliver(const std::string& call, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line = {{"call", call}};
    {
        const std::lock_guard lock(_lock);
        line["distinctId"] = _distinctId;
        line["accountId"] = _accountId;
    }
    for (auto& [key, value] : fields.items()) line[key] = value;
    Engine::ServiceSink::Write(sink, line);
}

void AnalyticsManager::Init(const std::string& appId, const std::string& appUrl) {
    appID = appId;
    appURL = appUrl;
    Deliver("init", {{"appId", appId}, {"serverUrl", appUrl}});
}

void AnalyticsManager::EnableLog(bool enable) {
    enableLog = enable;
    Deliver("enableLog", {{"enable", enable}});
}

void AnalyticsManager::SetUserDistinctId(const std::string& distinctId) {
    {
        const std::lock_guard lock(_lock);
        _distinctId = distinctId;
    }
    Deliver("identify", {});
}

std::string AnalyticsManager::GetUserDistinctId() const {
    const std::lock_guard lock(_lock);
    return _distinctId;
}

std::string AnalyticsManager::GetDeviceId() const { return PlatformManager::instance().getHardWareUniqueCode(); }

Engine::Ref<Engine::Hashtable> AnalyticsManager::GetCommonProperties() const {
    const std::lock_guard lock(_lock);
    return TableOf(_common);
}

Engine::Ref<Engine::Hashtable> AnalyticsManager::GetPresetProperties() const {
    return TableOf({{"device_id", GetDeviceId()}, {"app_version", PlatformManager::instance().GetAppPackageVersion()}});
}

void AnalyticsManager::EnableAutoTrack(std::int32_t autoTrackEventType) {
    Deliver("enableAutoTrack", {{"eventType", autoTrackEventType}});
}

void AnalyticsManager::SetAutoTrackProperties(std::int32_t eventType, const Engine::IDictionary* properties) {
    Deliver("setAutoTrackProperties", {{"eventType", eventType}, {"properties", JsonOf(properties)}});
}

void AnalyticsManager::Login(const std::string& accountId) {
    {
        const std::lock_guard lock(_lock);
        _accountId = accountId;
    }
    Deliver("login", {});
}

void AnalyticsManager::Logout() {
    Deliver("logout", {});
    const std::lock_guard lock(_lock);
    _accountId.clear();
}

void AnalyticsManager::SetCommonProperties(const Engine::IDictionary* properties) {
    const nlohmann::ordered_json added = JsonOf(properties);
    {
        const std::lock_guard lock(_lock);
        for (const auto& [key, value] : added.items()) _common[key] = value;
    }
    Deliver("setSuperProperties", {{"properties", added}});
}

void AnalyticsManager::UnsetCommonProperties(const std::string& propertyName) {
    {
        const std::lock_guard lock(_lock);
        _common.erase(propertyName);
    }
    Deliver("unsetSuperProperty", {{"name", propertyName}});
}

void AnalyticsManager::ClearCommonProperties() {
    {
        const std::lock_guard lock(_lock);
        _common = nlohmann::ordered_json::object();
    }
    Deliver("clearSuperProperties", {});
}

void AnalyticsManager::SendTrackEvent(const std::string& eventName, const Engine::IDictionary* properties) {
    nlohmann::ordered_json merged;
    {
        const std::lock_guard lock(_lock);
        merged = _common;
    }
    const nlohmann::ordered_json own = JsonOf(properties);
    for (const auto& [key, value] : own.items()) merged[key] = value;
    Deliver("track", {{"event", eventName}, {"properties", merged}});
}

void AnalyticsManager::User(const std::string& call, const Engine::IDictionary* properties) {
    Deliver(call, {{"properties", JsonOf(properties)}});
}

void AnalyticsManager::UnsetUserProperties(const std::vector<std::string>& names) {
    Deliver("user_unset", {{"names", names}});
}

void AnalyticsManager::DeleteUser() { Deliver("user_delete", {}); }

}  // namespace GameFrameWork
