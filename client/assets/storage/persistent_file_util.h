#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/bytes.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Files below the writable persistent folder. Relative paths join the root as root + "/" + path. Every write
/// replaces its file whole: the bytes go to a temporary file that is renamed over the target, so a failure or a kill
/// leaves the old file as it was.
///
/// `WriteFile` has two forms. A plain Lua string takes the text form, which puts a byte-order mark before the text
/// and makes no folder; `ReadFile` drops the mark again. To store bytes exactly as they are, pass
/// `Engine.Bytes(data)`: the bytes form makes the missing folder and answers whether it wrote, and why not:
///
///     local ok, why = PersistentFileUtil.WriteFile("cache/icon.png", Engine.Bytes(png))
class PersistentFileUtil {
public:
    static void Reflect(Engine::TypeBuilder<PersistentFileUtil>& type);

    /// The roots, set from the engine's persistent folder on first use; scripts may replace them.
    static const std::string& PERSISTENT_ASSETS_PATH();
    static const std::string& UN_COMPRESS_PATH();
    static const std::string& DYNAMIC_DOWN_PATH();
    static void SetPersistentAssetsPath(std::string path);
    static void SetUnCompressPath(std::string path);
    static void SetDynamicDownPath(std::string path);
    /// Sets the roots again from the engine's current persistent folder.
    static void ResetRoots();

    static void InitPersistentPath() { InitDirectory(); }
    /// Makes the unpacked-bundle folder when it is missing.
    static void InitDirectory();

    static std::string GetPersistentFilePath(const std::string& filePath);
    static std::string GetPersistentWWWFilePath(const std::string& filePath);
    /// A file, not a folder.
    static bool IsExistFile(const std::string& filePath);
    /// A path that holds the root is used as it is. A folder goes with everything in it. A path that names the root
    /// itself (an empty one among them) or leads out of it is an error.
    static void DeleteFile(const std::string& filePath);
    /// Decoded as UTF-8 without its byte-order mark; a missing file is an error.
    static std::string ReadFile(const std::string& filePath);
    /// A copy without a leading byte-order mark when there is more after it; otherwise the same bytes.
    static Engine::Bytes CleanUTF8Bom(const Engine::Bytes& bytes);
    static Engine::Bytes ReadFileByte(const std::string& filePath);

    /// Two forms. The text form, which a plain Lua string takes, writes UTF-8 after a byte-order mark, makes no
    /// folder and only logs a failure. The bytes form, which `Engine.Bytes(data)` takes, writes the bytes as they are,
    /// makes the missing folder and answers `ok, why`.
    static void WriteFile(const std::string& path, const std::string& fileData);
    /// The bytes form, taken by `Engine.Bytes(data)`: makes the missing parent folder and writes the bytes as they
    /// are. On failure `errormsg` says why ("Disk full , please check" for a full volume) and the old file is
    /// unchanged.
    static bool WriteFile(const std::string& filePath, Engine::ByteView fileData, std::string& errormsg);
    /// `len` bytes of `bytes` from `startIndex`; a failure is logged.
    static void WriteFileStream(const std::string& filePath, Engine::ByteView bytes, std::int32_t startIndex,
                                std::int32_t len);
    /// Moves the file at the full path `oldFilePath` to the root-relative `newFilePath`, replacing it.
    static bool MoveFile(const std::string& newFilePath, const std::string& oldFilePath, std::string& errormsg);
    /// 32 lower-case hex digits of the file at the full path, or "" on any error.
    static std::string GetFileMD5(const std::string& path);
    static std::string GetDataBasePath();

    /// Whether an error text means the volume is full.
    static bool IsDiskFull(const std::string& message);
    static constexpr const char* diskFullMessage = "Disk full , please check";
};

/// The read-only install folder.
class StreamingFileUtil {
public:
    static void Reflect(Engine::TypeBuilder<StreamingFileUtil>& type);

    static inline std::string STREAMING_WWW_ASSETS_PATH;   ///< For URL-style reads and the install file list.
    static inline std::string STREAMING_FILE_ASSETS_PATH;  ///< In the form the bundle loader accepts.

    /// Sets both roots for the phone: inside the installed package.
    static void InitStreamPath();
    static std::string GetWWWStreamFilePath(const std::string& filename);
    static std::string GetStreamFileReadPath(const std::string& filename);
    /// Whether the install package lists the file.
    static bool IsExistFile(const std::string& filename);
};

}  // namespace GameFrameWork
