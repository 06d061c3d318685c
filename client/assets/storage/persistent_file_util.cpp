/*
 * Builds paths in the writable persistent folder and in the read-only install package, and does
 * the file work on them. Persistent paths hang on one shared set of roots, derived on first use
 * and replaceable through setters. Writes go through `Engine::Files::Replace` and turn errors into
 * log entries or a message, while the plain reads let errors reach the caller. The source of
 * `MoveFile` and the argument of `GetFileMD5` are full paths, not joined to the root. For the
 * package, `InitStreamPath` must run before the path getters, which only prepend what it stored.
 */
#include "client/assets/storage/persistent_file_util.h"

#include <fstream>
#include <system_error>

#include "client/core/log/log_manager.h"
#include "client/update/install/streaming_assets_copy_util.h"
#include "engine/base/console.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/device/application.h"

namespace fs = std::filesystem;

namespace GameFrameWork {
namespace {

// The folder names of the resource store; shared with the path constants of the asset layer.
constexpr const char* unCompressFolder = "ABAsset";
constexpr const char* dynamicDownFolder = "DynamicDown";
constexpr std::uint8_t bom[] = {0xEF, 0xBB, 0xBF};

// `set` tells whether the three paths have been filled; after that they may hold derived or
// replaced values.
struct Roots {
    bool set = false;
    std::string persistent;
    std::string unCompress;
    std::string dynamicDown;
};

Roots& roots() {
    static Roots value;
    // With the engine's folder "/p" this gives "/p/ABAsset" and "/p/DynamicDown". The setters also
    // pass through here first, so a replaced path is not overwritten by a later first use.
    if (!value.set) {
        value.persistent = Engine::Application::persistentDataPath().generic_string();
        value.unCompress = value.persistent + "/" + unCompressFolder;
        value.dynamicDown = value.persistent + "/" + dynamicDownFolder;
        value.set = true;
    }
    return value;
}

// A leading slash is kept: "/local" under "/p" gives "/p//local", which the file system treats
// like a single slash.
std::string Joined(const std::string& path) { return roots().persistent + "/" + path; }

void MakeParent(const fs::path& path) {
    // A bare file name has no parent to make.
    if (path.has_parent_path()) Engine::Files::MakeFolders(path.parent_path());
}

std::string WithTrace(const std::exception& error) { return std::string(error.what()) + "," + Engine::TraceOf(error); }

// The message of a failed write or move, also logged: the disk-full text when the disk is full, else `what`, the path
// and the error.
std::string FailureMessage(const std::exception& error, std::string_view what, const std::string& path) {
    const std::string detail = WithTrace(error);
    if (PersistentFileUtil::IsDiskFull(detail)) {
        Engine::Console::Log(PersistentFileUtil::diskFullMessage);
        return PersistentFileUtil::diskFullMessage;
    }
    std::string message = std::string(what) + path + "," + detail;
    Engine::Console::LogWarning(message);
    return message;
}

}  // namespace

const std::string& PersistentFileUtil::PERSISTENT_ASSETS_PATH() { return roots().persistent; }
const std::string& PersistentFileUtil::UN_COMPRESS_PATH() { return roots().unCompress; }
const std::string& PersistentFileUtil::DYNAMIC_DOWN_PATH() { return roots().dynamicDown; }
// Replaces this root alone; the other two stay as they were until they are set as well.
void PersistentFileUtil::SetPersistentAssetsPath(std::string path) { roots().persistent = std::move(path); }
void PersistentFileUtil::SetUnCompressPath(std::string path) { roots().unCompress = std::move(path); }
void PersistentFileUtil::SetDynamicDownPath(std::string path) { roots().dynamicDown = std::move(path); }
void PersistentFileUtil::ResetRoots() {
    // With the flag cleared, the next call derives all three paths again, which drops those set by
    // hand.
    roots().set = false;
    roots();
}

void PersistentFileUtil::InitDirectory() {
    std::error_code error;
    // A check that fails counts as "not a folder", so `MakeFolders` still runs.
    if (!fs::is_directory(UN_COMPRESS_PATH(), error)) Engine::Files::MakeFolders(UN_COMPRESS_PATH());
}

std::string PersistentFileUtil::GetPersistentFilePath(const std::string& filePath) { return Joined(filePath); }

std::string PersistentFileUtil::GetPersistentWWWFilePath(const std::string& filePath) {
    std::string path = "file://" + GetPersistentFilePath(filePath);
    Engine::Console::Log("持久化路径：" + path);
    return path;
}

bool PersistentFileUtil::IsExistFile(const std::string& filePath) {
    std::error_code error;
    return fs::is_regular_file(Joined(filePath), error);
}

void PersistentFileUtil::DeleteFile(const std::string& filePath) {
    // A path that contains the root's text is taken as a full path. This is a plain text search
    // that says nothing about where the path leads; the comparison below decides that.
    const std::string path = filePath.find(PERSISTENT_ASSETS_PATH()) != std::string::npos ? filePath : Joined(filePath);
    // Deleting takes whole folders: a path must name something strictly below the root, or one slip (an empty
    // name, a "..") would take the bundles, the versions and the database with it.
    const fs::path root = fs::path(PERSISTENT_ASSETS_PATH()).lexically_normal();
    // Normalising resolves ".." before the comparison, which goes by whole path components. With
    // the root "/p/app", the name "a/../.." becomes "/p/" and its relative path starts with "..",
    // and an empty name gives "."; both are refused. "/p/app2/x" contains the root's text but
    // gives "../app2/x", so it is refused too.
    const fs::path target = fs::path(path).lexically_normal();
    const fs::path below = target.lexically_relative(root);
    if (below.empty() || below == "." || *below.begin() == "..")
        throw Engine::Error("DeleteFile: \"{}\" does not name a file or folder inside the persistent folder {}",
                            filePath, PERSISTENT_ASSETS_PATH());
    std::error_code error;
    if (fs::is_directory(path, error))
        fs::remove_all(path, error);
    else if (fs::is_regular_file(path, error))
        fs::remove(path, error);
    // Unlike a refused path, which throws, a deletion error is only logged, so the caller cannot
    // tell from the call that something remains.
    if (error) {
        Engine::Console::Log("可读写目录删除文件异常：" + error.message());
        Engine::Console::Log("delete " + path);
    }
}

std::string PersistentFileUtil::ReadFile(const std::string& filePath) {
    const Engine::Bytes bytes = Engine::Files::ReadBytes(Joined(filePath));
    // A mark alone is a stored empty text.
    const std::size_t skip = bytes.size() >= 3 && std::equal(bom, bom + 3, bytes.begin()) ? 3 : 0;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

Engine::Bytes PersistentFileUtil::CleanUTF8Bom(const Engine::Bytes& bytes) {
    // More than three bytes are needed here: a mark alone comes back unchanged, while `ReadFile`
    // turns it into an empty text.
    if (bytes.size() > 3 && std::equal(bom, bom + 3, bytes.begin()))
        return Engine::Bytes(bytes.begin() + 3, bytes.end());
    return bytes;
}

Engine::Bytes PersistentFileUtil::ReadFileByte(const std::string& filePath) {
    return Engine::Files::ReadBytes(Joined(filePath));
}

void PersistentFileUtil::WriteFile(const std::string& path, const std::string& fileData) {
    // The mark is written even for an empty text, giving a three-byte file that `ReadFile` reads
    // back as empty.
    Engine::Bytes content(bom, bom + 3);
    content.insert(content.end(), fileData.begin(), fileData.end());
    try {
        Engine::Files::Replace(Joined(path), content);
    } catch (const std::exception& error) {
        GameFrameWork::LogManager::instance().LogWarning("writeFile error: " + path + "," + WithTrace(error));
    }
}

bool PersistentFileUtil::WriteFile(const std::string& filePath, Engine::ByteView fileData, std::string& errormsg) {
    // Cleared first, so a message left from an earlier call is not taken for this one's.
    errormsg.clear();
    try {
        const fs::path full = Joined(filePath);
        MakeParent(full);
        Engine::Files::Replace(full, fileData);
        return true;
    } catch (const std::exception& error) {
        errormsg = FailureMessage(error, "writeFile error: ", filePath);
        return false;
    }
}

void PersistentFileUtil::WriteFileStream(const std::string& filePath, Engine::ByteView bytes, std::int32_t startIndex,
                                         std::int32_t len) {
    try {
        // The signs are tested before the casts, because a negative number would turn into a huge
        // size. With 10 bytes given, start 4 and length 6 pass (4 + 6 = 10), while length 7
        // throws.
        if (startIndex < 0 || len < 0 ||
            static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(len) > bytes.size())
            throw Engine::Error("{} bytes from {} are outside the {} given", len, startIndex, bytes.size());
        const fs::path full = Joined(filePath);
        MakeParent(full);
        Engine::Files::Replace(full,
                               bytes.subspan(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(len)));
    } catch (const std::exception& error) {
        Engine::Console::LogWarning(std::string("WriteFileStream error: ") + error.what());
    }
}

bool PersistentFileUtil::MoveFile(const std::string& newFilePath, const std::string& oldFilePath,
                                  std::string& errormsg) {
    errormsg.clear();
    try {
        const fs::path target = Joined(newFilePath);
        // Neither the rename nor the copy below should meet a missing target folder.
        MakeParent(target);
        std::error_code error;
        // The error-code form does not throw on failure, which lets the copy below take over.
        fs::rename(oldFilePath, target, error);
        if (error) {
            // Another volume: copy whole, then drop the old file.
            Engine::Files::Replace(target, Engine::Files::ReadBytes(oldFilePath));
            // The target is already complete here, so a failed delete returns false with the
            // content in both places.
            fs::remove(oldFilePath, error);
            if (error) throw Engine::Error("cannot delete {}: {}", oldFilePath, error.message());
        }
        return true;
    } catch (const std::exception& error) {
        errormsg = FailureMessage(error, "MoveFile error: ", newFilePath);
        return false;
    }
}

std::string PersistentFileUtil::GetFileMD5(const std::string& path) {
    try {
        return Engine::Digest::Md5FileHex(path);
    } catch (const std::exception&) {
        // The empty result never equals a real digest, so a comparison with an expected one simply
        // fails.
        return {};
    }
}

// The app's private folder on Android: the identifier "a.b" gives "/data/data/a.b".
std::string PersistentFileUtil::GetDataBasePath() { return "/data/data/" + Engine::Application::identifier(); }

// Searches for fixed English phrases, letter case included. Callers pass the error text with its
// trace, and the phrase may stand anywhere in it.
bool PersistentFileUtil::IsDiskFull(const std::string& message) {
    // The system says "No space left on device" where other platforms say "Disk full".
    return message.find("Disk full") != std::string::npos ||
           message.find("No space left on device") != std::string::npos;
}

void StreamingFileUtil::InitStreamPath() {
    const std::string data = Engine::Application::streamingAssetsPath().generic_string();
    STREAMING_WWW_ASSETS_PATH = "jar:file://" + data + "!/assets";
    STREAMING_FILE_ASSETS_PATH = data + "!assets";
    Engine::Console::Log("Android.STREAMING_WWW_ASSETS_PATH = " + STREAMING_WWW_ASSETS_PATH);
}

std::string StreamingFileUtil::GetWWWStreamFilePath(const std::string& filename) {
    // Before `InitStreamPath` has run the prefix is empty, and the result is just "/" and the
    // name.
    return STREAMING_WWW_ASSETS_PATH + "/" + filename;
}

std::string StreamingFileUtil::GetStreamFileReadPath(const std::string& filename) {
    return GetWWWStreamFilePath(filename);
}

bool StreamingFileUtil::IsExistFile(const std::string& filename) {
    // The package's file list names bundles without their folder; the files it does not list (loose files) are
    // looked for in the package folder itself.
    constexpr std::string_view bundleFolder = "ABAsset/";
    // "ABAsset/ui.ab" is looked up as "ui.ab"; a name without that folder is passed on unchanged.
    const std::string listed = filename.starts_with(bundleFolder) ? filename.substr(bundleFolder.size()) : filename;
    if (StreamingAssetsCopyUtil::FileIsInStreamingAssets(filename, listed)) return true;
    std::error_code error;
    // The full name is used here, folder included, and a failed check counts as a missing file.
    return fs::is_regular_file(Engine::Application::streamingAssetsPath() / filename, error);
}

}  // namespace GameFrameWork
