#pragma once

#include "engine/scene/component.h"

namespace GameFrameWork {

/// The push service's listener: a persistent object whose component receives the service's messages (registration
/// tokens, opened notifications) and hands them to the scripts as SDK events. The scripts make it when they register
/// for notifications; the soft restart destroys it, and the next VM makes it again.
class PushManager final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<PushManager>& type);

    static constexpr const char* objectName = "PushListener";

    /// The listener, made on first use.
    static PushManager& Ensure();
    /// The listener if it exists.
    static PushManager* Current() { return _instance.get(); }
    /// Destroys the listener's object and forgets it; nothing when there is none.
    static void DestroyListener();

    /// A message of the push service ("token", "opened", ...), sent on to the scripts as the SDK event
    /// "SDK_Event_Type" with the kind and its data.
    void OnPushMessage(const std::string& kind, const std::string& data);

private:
    void OnCreate() override;
    void OnDestroy() override;

    static inline Engine::Handle<PushManager> _instance;
};

}  // namespace GameFrameWork
