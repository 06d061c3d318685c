#pragma once

#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The preferences store of the client and the scripts: text values by key in the engine's stored player settings.
/// Each change is saved at once, so values survive the process; a save that fails (a full disk) is logged and the
/// old settings file stays as it was. Main thread only.
class LocalData : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LocalData>& type);

    static LocalData& instance();

    void InitData() {}
    /// Stores the text form of `value` (a text unchanged, a number as its digits); none is an error.
    void SetData(std::string_view key, const Engine::Value& value);
    /// The stored text, or none when the key is absent.
    Engine::Value GetData(std::string_view key) const;
    bool Judge(std::string_view key) const;
    void RemoveKey(std::string_view key);
    /// Deletes every stored key, those other parts write directly included.
    void ClearAll();
    /// A new Lua table copied from `value`; the store is not touched.
    Engine::Value GetDataLua(const Engine::Value& value) const;

    /// The text a value is stored as.
    static std::string TextOf(const Engine::Value& value);
};

/// One object per key in a file "<key>.bin" below the persistent folder "/local". After a write fails on a full
/// disk it refuses further writes.
class LocalFile {
public:
    LocalFile();

    void SetData(const std::string& key, const Engine::Value& value);
    /// None for a missing or unreadable file (which is then deleted).
    Engine::Value GetData(const std::string& key);
    bool ContainsKey(const std::string& key) const;
    void RemoveKey(const std::string& key);
    void ClearAll();

    /// Each 16-bit unit of `content` XOR the key's unit at the same position modulo the key's length.
    static std::string TextEncrypt(std::string_view content, std::string_view secretKey);
    static std::string TextDecrypt(std::string_view data, std::string_view secretKey);

    const std::string& localBasePath() const { return _localBasePath; }
    bool isDiskFull() const { return _isDiskFull; }
    const std::string& secretKey() const { return _secretKey; }

    /// The setting that holds the key of `TextEncrypt` (none by default; the package gives it, hidden from scripts).
    static constexpr std::string_view secretKeySetting = "localFileSecretKey";

private:
    std::string FileOf(const std::string& key) const { return _localBasePath + "/" + key + ".bin"; }

    std::string _localBasePath;
    std::string _secretKey;
    bool _isDiskFull = false;
};

}  // namespace GameFrameWork
