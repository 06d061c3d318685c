#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/scene/component.h"
#include "engine/script/lua_vm.h"

namespace RPGGame::Common {

/// Starts the story mode's Lua code on its own in a development project: a Lua VM apart from the game's, whose
/// modules are read from the project's folders (relative to the working directory), then requires
/// "GamePlay/RPG/RPGLuaController". Destroying it also tears down the level manager's scenes.
class CSStarter final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CSStarter>& type);

    /// The folder of the developer machine's Lua debugger plug-in, added to the C module search path.
    std::string debuggerFolder;

    /// Where a module's file is looked for: under the script folder (dots made folders, ".lua" added unless the
    /// name is a ".txt" file), else the untouched name under the resources folder.
    static std::string ScriptPath(std::string_view moduleName);
    static std::string ResourcePath(std::string_view moduleName);
    /// The module's text, or none (logged) when neither file exists.
    static std::optional<Engine::Bytes> Load(std::string_view moduleName);

    Engine::LuaVM* luaEnv() const { return _luaEnv.get(); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::unique_ptr<Engine::LuaVM> _luaEnv;
};

}  // namespace RPGGame::Common
