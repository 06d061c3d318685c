#pragma once

namespace Engine {

class Registry;

/// Registers Engine.Application, Engine.RuntimePlatform, Engine.NetworkReachability, Engine.PlayerSettings and
/// Engine.SystemInfo.
void RegisterDeviceTypes(Registry& registry);

}  // namespace Engine
