#pragma once

#include <optional>
#include <string>

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// The bridge kept for the other mobile platform, a component that a scene object may carry: it re-sends the
/// native messages as events like the Android bridge, and has no publisher kit to call. The client never adds it.
class IosBright final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<IosBright>& type);
    /// The bridge created last; null before one is created and once it is destroyed.
    static IosBright* instance() { return _instance.get(); }

    /// Calls a kit operation of this class by name; there are none, so every name is logged as missing.
    void CallSDKHandler(const std::string& funName, const std::optional<std::string>& data);
    void kelboEventError(const std::string& param, const std::string& desText);
    void SDKEvent(const std::string& param);
    void CustomEvent(const std::string& param);
    void OpenAlbum() {}
    void SetTextToClipboard(const std::string&) {}
    /// {"value": "", "platform": "ios"}
    std::string GetLanguageAndCountry() const;
    std::string GetAdId() const { return "unknow"; }

private:
    void OnCreate() override { _instance = this; }

    static inline Engine::Handle<IosBright> _instance;
};

/// The other platform's framework component: nothing in this build.
class IOSFrameWorkManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<IOSFrameWorkManager>& type);
};

}  // namespace GameFrameWork
