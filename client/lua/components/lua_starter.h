#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "client/lua/components/lua_hooks.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// The root component of a development scene, in place of the normal start-up: it makes its own VM (which also
/// becomes the host's main VM), reads loose script files from the project folder, sets the test globals, requires
/// "GamePlay.LuaTest" and forwards the frame ticks to the Lua globals "LuaUpdateFunc", "LuaLateUpdateFunc",
/// "LuaFixedUpdateFunc" and "LuaOnRenderObject". The VM stays the host's after the starter is destroyed. There is no
/// editor, so "LuaOnDrawGizmosFunc" is read but never called.
class LuaStarter final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LuaStarter>& type);

    static constexpr const char* testModule = "GamePlay.LuaTest";

    Engine::Vector3 CameraOffset{0, 0, 0};  ///< Not read by the client.
    std::int32_t FrameRate = 0;             ///< Frames per second, applied every frame.
    float CustomFloat = 0;                  ///< Not read by the client.
    std::string PresetName, SelectedScene, ProgramName, GridFolderPrefix;

    /// The running starter; none before one is created.
    static inline Engine::Handle<LuaStarter> Instance;
    /// Where "Assets/Script/" and "Assets/ResourcesData/" are found; the working folder by default.
    static inline std::filesystem::path projectFolder = ".";

    /// The file of a module: "LuaScript/" + the name with dots as folders (kept for a ".txt" name) and ".lua"
    /// added when it has no extension, under "Assets/Script/"; else "Assets/ResourcesData/" + the name as given.
    /// `chunkName` becomes the rewritten path. None, with a log line, when neither file exists.
    static std::optional<Engine::Bytes> CustomLoader(std::string_view moduleName, std::string* chunkName = nullptr);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnRenderObject() override;
    void OnDestroy() override;

    LuaHooks::FunctionRef _luaUpdate, _luaLateUpdate, _luaFixedUpdate, _luaOnDrawGizmos, _luaOnRenderObject;
};

}  // namespace GameFrameWork
