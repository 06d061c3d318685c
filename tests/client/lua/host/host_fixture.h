#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/lua/convert/lua_table_factory.h"
#include "client/lua/host/game_global_data.h"
#include "client/lua/host/lua_manager.h"
#include "tests/client/client_registry.h"

namespace Testing {

/// The Lua host over scripts held in a table, by module name, as the asset facade would hand them out.
class LuaHostTest : public ::testing::Test {
public:
    /// The repeating-key transform the tests' packer and loader share.
    static void Scramble(Engine::Bytes& bytes) {
        static constexpr unsigned char key[] = "test-key-of-22-bytes!!";
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % 22];
    }

protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    void SetUp() override {
        using GameFrameWork::LuaScriptSource;
        GameFrameWork::LuaManager::DestoryLua();
        LuaScriptSource& source = LuaScriptSource::current();
        source.loadLuaByteSync = [this](std::string_view path, bool& isBaseData) -> std::optional<Engine::Bytes> {
            requested.emplace_back(path);
            isBaseData = baseData;
            const auto found = scripts.find(std::string(path));
            if (found == scripts.end()) return std::nullopt;
            return Engine::Bytes(found->second.begin(), found->second.end());
        };
        source.loadTextFileByteSync = [this](std::string_view path) -> std::optional<Engine::Bytes> {
            const auto found = files.find(std::string(path));
            if (found == files.end()) throw Engine::Error("no text asset {}", path);
            return found->second;
        };
        source.codeLua = [](Engine::Bytes& bytes) { Scramble(bytes); };
    }

    void TearDown() override {
        GameFrameWork::LuaManager::DestoryLua();
        GameFrameWork::LuaManager::ClearFileBuff();
        GameFrameWork::LuaScriptSource::current() = {};
        GameFrameWork::LuaTableFactory::current() = {};
    }

    /// Boots "GameLuaMain" as the root component does: InitLua, then the main table from "main".
    void Boot(std::string entry) {
        scripts["GameLuaMain"] = std::move(entry);
        GameFrameWork::LuaManager::InitLua(
            [] { GameFrameWork::LuaManager::mainTable = GameFrameWork::LuaManager::RunMain(); }, "GameLuaMain");
    }

    /// Runs Lua source in the host's VM; a failing `assert` fails the test with the handler's text.
    Engine::Value Lua(std::string_view source) {
        try {
            std::vector<Engine::Value> results = GameFrameWork::LuaManager::luaSvr->DoString(source);
            return results.empty() ? Engine::Value() : results.front();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            return {};
        }
    }

    std::map<std::string, std::string> scripts;
    std::map<std::string, Engine::Bytes> files;
    std::vector<std::string> requested;
    bool baseData = false;
};

}  // namespace Testing
