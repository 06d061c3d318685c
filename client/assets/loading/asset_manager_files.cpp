// The facade's synchronous reads of script, data and text files, and the script scrambling.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/core/log/log_manager.h"
#include "client/lua/host/lua_manager.h"
#include "client/net/buffers/socket_byte.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/content/text_asset.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view noManifest = "AB配置文件Manifest还没加载！  ";
constexpr std::size_t readChunk = 4096;
constexpr std::int32_t readBufferCapacity = 1048576;
constexpr std::size_t codeKeyLength = 22;
constexpr std::string_view codeKeySetting = "scriptKey";

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Slashed(std::string path) { return Replaced(std::move(path), "\\", "/"); }

// The script key as bytes, taken from the settings at first use.
std::optional<Engine::Bytes>& CodeKey() {
    static std::optional<Engine::Bytes> code_key_bytes;
    return code_key_bytes;
}

// The shared read buffer of file reads; it keeps its grown capacity.
Engine::Ref<Tolvik::SocketByte>& ReadBuffer() {
    static Engine::Ref<Tolvik::SocketByte> _cacheReadByte;
    return _cacheReadByte;
}

Engine::Bytes& ReadChunk() {
    static Engine::Bytes _tempReadByte(readChunk);
    return _tempReadByte;
}

std::string DataFolder() { return Engine::Application::dataFolder().string(); }

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

/// The bytes of a text asset, or none for anything else.
std::optional<Engine::Bytes> TextBytes(const Engine::Value& asset) {
    if (asset.IsNone()) return std::nullopt;
    auto* text = dynamic_cast<Engine::TextAsset*>(asset.AsObject());
    if (!text) return std::nullopt;
    return text->bytes();
}

Engine::Bytes WithoutBom(Engine::Bytes bytes) { return PersistentFileUtil::CleanUTF8Bom(bytes); }

}  // namespace

void AssetManager::ServeScripts() {
    LuaScriptSource& source = LuaScriptSource::current();
    source.loadLuaByteSync = [](std::string_view path, bool& isBaseData) {
        return LoadLuaByteSync(std::string(path), isBaseData);
    };
    source.loadTextFileByteSync = [](std::string_view path) { return LoadTextFileByteSync(std::string(path)); };
    source.codeLua = [](Engine::Bytes& bytes) { CodeLua(bytes); };
}

void AssetManager::SetCodeKey(std::string key) {
    if (key.size() != codeKeyLength) {
        throw Engine::Error("the script key must have {} characters", codeKeyLength);
    }
    CodeKey() = Engine::ToBytes(key);
}

Engine::Value AssetManager::code_key_bytes() { return CodeKey() ? Engine::Value(*CodeKey()) : Engine::Value(); }

void AssetManager::CodeLua(Engine::Bytes& bytes) {
    if (!CodeKey()) SetCodeKey(Engine::Settings::current().GetString(codeKeySetting));
    const Engine::Bytes& key = *CodeKey();
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % codeKeyLength];
}

Engine::Bytes AssetManager::ReadByteByFileStream(const std::string& path) {
    Engine::Ref<Tolvik::SocketByte>& buffer = ReadBuffer();
    if (!buffer) buffer = Engine::MakeRef<Tolvik::SocketByte>(readBufferCapacity);
    buffer->Clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw Engine::Error("cannot open {}", path);
    Engine::Bytes& chunk = ReadChunk();
    std::size_t total = 0;
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, readChunk, file.get());
        if (got == 0) {
            if (std::ferror(file.get())) throw Engine::Error("cannot read {}", path);
            break;
        }
        std::size_t skip = 0;
        if (total <= 3 && got >= 3 && chunk[0] == 0xEF && chunk[1] == 0xBB && chunk[2] == 0xBF) skip = 3;
        total += got;
        const auto length = static_cast<std::int32_t>(got - skip);
        buffer->CopyIn(Engine::ByteView(chunk.data(), got), buffer->position(), length,
                       static_cast<std::int32_t>(skip));
    }
    const Engine::Bytes& data = buffer->srcBuf();
    return Engine::Bytes(data.begin(), data.begin() + buffer->position());
}

Tolvik::SocketByte& AssetManager::TransByteToSocketBytes(Engine::Bytes bytes) {
    Engine::Ref<Tolvik::SocketByte>& buffer = ReadBuffer();
    if (!buffer) buffer = Engine::MakeRef<Tolvik::SocketByte>(readBufferCapacity);
    buffer->SetBytesData(std::move(bytes));
    return *buffer;
}

std::string AssetManager::GetMD5WithString(const std::string& input) {
    const Engine::Bytes bytes = Engine::ToBytes(input);
    return MD5Util::GetMD5WithBytes(&bytes);
}

bool AssetManager::HasAssetsInNotAB(const std::string& name) {
    if (PredefineUtil::IS_RESOURCES || PredefineUtil::IS_SCRIPT_RESOURCE) return Exists(DataFolder() + "/" + name);
    const ResVORef entry = VersionLookup::current().GetCurNotABResVO(name);
    return entry && PersistentFileUtil::IsExistFile(entry->name);
}

std::optional<Engine::Bytes> AssetManager::LoadLuaByteSync(const std::string& path, bool& isBaseData) {
    isBaseData = false;
    const bool baseData = path.find("basedata_jit") != std::string::npos || path.find("basedb_F") != std::string::npos;
    if (PredefineUtil::IS_SCRIPT_RESOURCE || PredefineUtil::IS_RESOURCES) {
        std::string full;
        if (baseData) {
            isBaseData = true;
            full = DataFolder() + "/ResourcesData/" +
                   Replaced(Replaced(path, "basedata_jit", "basedata"), ".bytes", ".txt");
        } else {
            full = DataFolder() + "/Script/LuaScript/" + Replaced(path, ".", "/") + ".lua";
        }
        if (!Exists(full)) {
            Engine::Console::LogError("找不到对应文件path = " + full);
            return std::nullopt;
        }
        return ReadByteByFileStream(full);
    }
    if (!_mainAllfest) {
        LogManager::instance().LogNormal(std::string(noManifest) + path);
        return std::nullopt;
    }
    if (path.find("basedb_F") != std::string::npos) {
        if (PredefineUtil::IS_PC_STREAMING_LOADING_INSIDE) {
            std::string local = Replaced(path, "basedata_jit", "basedata");
            if (local != path) isBaseData = true;
            local = Replaced(Replaced(local, ".bytes", ".txt"), ".lua", ".txt");
            const std::string full = StreamingFileUtil::GetWWWStreamFilePath(local);
            if (Exists(full)) return ReadByteByFileStream(full);
        }
        std::optional<Engine::Bytes> bytes = TextBytes(loadSyncAB().JLoadSyncFromFile(Slashed(path), false));
        if (bytes && path.find("_jit") != std::string::npos) CodeLua(*bytes);
        return bytes;
    }
    const std::string assetPath = "LuaScript/" + Replaced(Slashed(path), ".", "/") + ".bytes";
    std::optional<Engine::Bytes> bytes = TextBytes(loadSyncAB().JLoadSyncFromFile(assetPath, false));
    if (!bytes) {
        LogManager::instance().LogError("Lua AssetBundle Load File ,Check : Path:" + assetPath);
        return std::nullopt;
    }
    CodeLua(*bytes);
    if (PredefineUtil::IS_PC_STREAMING_LOADING_INSIDE) {
        const std::string last = assetPath.substr(assetPath.rfind('/') + 1);
        const std::string full =
            StreamingFileUtil::GetWWWStreamFilePath("LuaScript/" + Replaced(last, ".bytes", ".lua"));
        if (Exists(full)) bytes = WithoutBom(ReadByteByFileStream(full));
    }
    return bytes;
}

std::optional<Engine::Bytes> AssetManager::LoadTextFileByteSync(const std::string& path) {
    if (PredefineUtil::IS_RESOURCES) return WithoutBom(ReadByteByFileStream(DataFolder() + "/ResourcesData/" + path));
    if (!_mainAllfest) {
        LogManager::instance().LogNormal(std::string(noManifest) + path);
        return std::nullopt;
    }
    return TextBytes(loadSyncAB().JLoadSyncFromFile(Slashed(path), false));
}

std::optional<std::string> AssetManager::LoadTextFileStringSync(const std::string& path) {
    if (PredefineUtil::IS_RESOURCES) {
        const std::string full = StreamingFileUtil::GetWWWStreamFilePath(path);
        if (!Exists(full)) return std::nullopt;
        const Engine::Bytes bytes = ReadByteByFileStream(full);
        return std::string(Engine::AsText(bytes));
    }
    const std::optional<Engine::Bytes> bytes = LoadTextFileByteSync(path);
    if (!bytes) return std::nullopt;
    return std::string(Engine::AsText(*bytes));
}

std::optional<Engine::Bytes> AssetManager::LoadTextBytes(const std::string& path) {
    if (PredefineUtil::IS_RESOURCES) {
        const std::string full = StreamingFileUtil::GetWWWStreamFilePath(path);
        if (!Exists(full)) return std::nullopt;
        return ReadByteByFileStream(full);
    }
    return LoadTextFileByteSync(path);
}

}  // namespace GameFrameWork
