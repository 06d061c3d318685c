#pragma once

#include "engine/base/value.h"
#include "engine/scene/component.h"

#include <cstdint>

/// Asks the camera on its object for a depth texture on devices that can afford one: when it starts, it reads the
/// scripts' "UserDeviceInfo.isGpuSkin" and "UserDeviceInfo.memoryLevel" and the client platform, and adds the depth
/// flag to the camera's depth-texture mode when `Capable` says so. It never takes the flag away; without the
/// scripts' answers (their global data not up yet) or without a camera nothing changes.
class MainCityCameraDepth final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<MainCityCameraDepth>& type);

    /// A device skins on the GPU (`isGpuSkin` is the boolean true) and either has more than the second memory
    /// level or is not an Android one (`loginType` 0). A value of the wrong kind counts as missing: no.
    static bool Capable(const Engine::Value& isGpuSkin, const Engine::Value& memoryLevel, std::int32_t loginType);

private:
    void OnStart() override;
};
