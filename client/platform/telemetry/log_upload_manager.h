#pragma once

#include <cstdint>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/device/web_form.h"
#include "engine/reflect/memory_stream.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Log and information uploads, the crash-report hand-off, and byte helpers for gzip and zlib.
class LogUpLoadManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LogUpLoadManager>& type);
    static LogUpLoadManager& instance();

    static Engine::Bytes zipCompress(const Engine::Bytes& sourceByte);
    /// A damaged stream throws an `Error`.
    static Engine::Bytes zipDecompress(const Engine::Bytes& sourceByte);
    /// Copies the rest of `input` to `output` in reads of 2000 bytes, then flushes `output`.
    static void CopyStream(Engine::MemoryStream& input, Engine::MemoryStream& output);
    /// The zlib stream of the bytes at the default level.
    static Engine::Ref<Engine::MemoryStream> compressStream(const Engine::Bytes& sourceByte);
    /// The bytes inflated from a zlib stream; a damaged stream throws an `Error`.
    static Engine::Ref<Engine::MemoryStream> deCompressStream(const Engine::Bytes& sourceByte);
    static Engine::Bytes compressBytes(const Engine::Bytes& sourceByte);
    static Engine::Bytes deCompressBytes(const Engine::Bytes& sourceByte);
    /// Unix time in milliseconds, as decimal text.
    static std::string GetNowTime();

    /// Hands a log to the crash-report service; nothing when id, date or log is empty.
    void UpLoadLog(const std::string& url, const std::string& id, const std::string& date, const std::string& log,
                   const std::string& keyStr);
    /// Posts the form, with the device id added as "uuid"; nothing for an empty url. Errors are logged.
    void UpLoadInfo(const std::string& url, Engine::WebForm newForm);
    /// Posts a log file with the player's and the device's details; errors are logged.
    void UpLoad(const std::string& url, const std::string& id, const std::string& date, const Engine::Bytes& logByte);

    /// The file part's name: id + "_" + the local date as yyyy-MM-dd + ".log".
    static std::string LogFileName(const std::string& id);
};

}  // namespace GameFrameWork
