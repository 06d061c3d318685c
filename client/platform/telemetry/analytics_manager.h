#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/object.h"
#include "engine/reflect/dictionary.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Forwards the scripts' analytics calls to the analytics service, which delivers each call as one JSON line of
/// the sink "analytics". The service keeps the distinct id, the account and the common properties.
class AnalyticsManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<AnalyticsManager>& type);
    static AnalyticsManager& instance();

    std::string appID;
    std::string appURL;
    bool enableLog = false;

    void Init(const std::string& appId, const std::string& appUrl);
    void EnableLog(bool enable);
    void SetUserDistinctId(const std::string& distinctId);
    std::string GetUserDistinctId() const;
    std::string GetDeviceId() const;
    Engine::Ref<Engine::Hashtable> GetCommonProperties() const;
    Engine::Ref<Engine::Hashtable> GetPresetProperties() const;
    void EnableAutoTrack(std::int32_t autoTrackEventType);
    void SetAutoTrackProperties(std::int32_t eventType, const Engine::IDictionary* properties);
    void Login(const std::string& accountId);
    void Logout();
    void SetCommonProperties(const Engine::IDictionary* properties);
    void UnsetCommonProperties(const std::string& propertyName);
    void ClearCommonProperties();
    void SendTrackEvent(const std::string& eventName, const Engine::IDictionary* properties);
    void SetUserProperties(const Engine::IDictionary* properties) { User("user_set", properties); }
    void SetUserPropertiesOnce(const Engine::IDictionary* properties) { User("user_setOnce", properties); }
    void AddUserProperties(const Engine::IDictionary* properties) { User("user_add", properties); }
    void AppendUserProperties(const Engine::IDictionary* properties) { User("user_append", properties); }
    void UniqAppendUserProperties(const Engine::IDictionary* properties) { User("user_uniq_append", properties); }
    void UnsetUserProperties(const std::vector<std::string>& names);
    void DeleteUser();

private:
    void Deliver(const std::string& call, nlohmann::ordered_json fields);
    void User(const std::string& call, const Engine::IDictionary* properties);
    static nlohmann::ordered_json JsonOf(const Engine::IDictionary* properties);

    mutable std::mutex _lock;
    std::string _distinctId;
    std::string _accountId;
    nlohmann::ordered_json _common = nlohmann::ordered_json::object();
};

}  // namespace GameFrameWork
