/*
 * Decides once, at the start, whether the camera on this object also renders a depth texture.
 */
#include "client/scene/input/main_city_camera_depth.h"

#include "client/lua/host/game_global_data.h"
#include "client/platform/facade/platform_manager.h"
#include "engine/graphics/camera.h"

namespace {

constexpr double memoryLevelForDepth = 2;  // Levels above this have room for the texture.
constexpr std::int32_t android = 0;

}  // namespace

bool MainCityCameraDepth::Capable(const Engine::Value& isGpuSkin, const Engine::Value& memoryLevel,
                                  std::int32_t loginType) {
    // The kinds are checked before the values are read, so missing script data ends here as a no.
    if (isGpuSkin.kind() != Engine::ValueKind::Bool || !memoryLevel.IsNumber()) return false;
    // With GPU skinning, memory level 3 passes on Android and level 2 does not, while level 2
    // passes on another platform. Without it the answer is no at any level.
    return isGpuSkin.AsBool() && (memoryLevel.AsDouble() > memoryLevelForDepth || loginType != android);
}

void MainCityCameraDepth::OnStart() {
    const GameFrameWork::GameGlobalData& data = GameFrameWork::GameGlobalData::instance();
    const Engine::Value isGpuSkin = data.getLuaData(std::string("UserDeviceInfo.isGpuSkin"));
    const Engine::Value memoryLevel = data.getLuaData(std::string("UserDeviceInfo.memoryLevel"));
    if (!Capable(isGpuSkin, memoryLevel, GameFrameWork::PlatformManager::instance().loginType())) return;
    if (Engine::Camera* camera = GetComponent<Engine::Camera>())
        camera->depthTextureMode = camera->depthTextureMode | Engine::DepthTextureMode::Depth;
}
