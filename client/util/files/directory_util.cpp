/*
 * Deletes, copies and compares folder trees, mostly by recursion over List, which returns the
 * files and folders of one level. RemoveFile, MakeFolder and CopyOne turn a filesystem failure
 * into an Engine::Error, and nothing is rolled back, so a walk that throws leaves the work done so
 * far in place. Paths are plain strings that are cut and compared as text, with the forward slash
 * as the separator the helpers look for. The copying methods skip files whose extension is .meta.
 */
#include "client/util/files/directory_util.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "client/core/log/log_manager.h"
#include "engine/base/console.h"
#include "engine/base/error.h"

namespace fs = std::filesystem;

namespace GameFrameWork {
namespace {

struct Listing {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// "a/b.txt" gives "b.txt" and a path without a slash is returned whole, but "a/" gives an empty
// string, so callers that need a name must pass a path without a trailing slash.
std::string LastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The entries directly in `folder`, spelt as parent + "/" + name, in name order.
Listing List(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) throw Engine::Error("cannot list the folder {}: {}", folder, error.message());
    Listing listing;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) throw Engine::Error("cannot list the folder {}: {}", folder, error.message());
        const std::string path = Slashes(folder) + "/" + it->path().filename().string();
        (it->is_directory() ? listing.folders : listing.files).push_back(path);
    }
    // The directory iterator promises no order, so sorting is what makes walks and reports
    // repeatable.
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    return listing;
}

/// Every folder at any depth below `root`, in listing order (a folder before its own folders).
void ListFoldersDeep(const std::string& root, std::vector<std::string>& out) {
    for (const std::string& folder : List(root).folders) {
        out.push_back(folder);
        ListFoldersDeep(folder, out);
    }
}

// A file that is already gone is not an error: remove then returns false and leaves the error code
// clear.
void RemoveFile(const std::string& path) {
    std::error_code error;
    if (!fs::remove(path, error) && error) throw Engine::Error("cannot delete {}: {}", path, error.message());
}

// Makes missing parents too and accepts a folder that already exists, so callers can call it
// without checking first.
void MakeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw Engine::Error("cannot make the folder {}: {}", path, error.message());
}

void CopyOne(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code error;
    const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    // Without overwrite, an existing target makes copy_file fail, so the call throws and the old
    // file stays as it was.
    if (!fs::copy_file(from, to, options, error) || error)
        throw Engine::Error("cannot copy {} to {}: {}", from, to, error ? error.message() : "the target exists");
}

/// The extension of the file name in `path`: from the last "." of its last component, or empty.
std::string Extension(const std::string& path) {
    const std::string name = LastComponent(path);
    // Only the last component is searched, so a dot in a folder name does not count. "pack.tar.gz"
    // gives ".gz", and a file named ".meta" is all extension.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

/// `path` with its trailing extension replaced; a name without one keeps its own name.
std::string ReplaceExtension(const std::string& path, const std::string& ext) {
    const std::string old = Extension(path);
    if (old.empty()) return path;
    // The new extension must bring its own dot: "a/b.txt" with ".bytes" keeps the first 7 - 4 = 3
    // characters and becomes "a/b.bytes".
    return path.substr(0, path.size() - old.size()) + ext;
}

// A null list contains nothing. The match is on exact text, so two spellings of the same path
// count as different.
bool Contains(const std::vector<std::string>* list, const std::string& path) {
    return list && std::find(list->begin(), list->end(), path) != list->end();
}

// A folder that cannot be examined counts as not empty, which keeps the caller from deleting it.
bool IsFolderEmpty(const std::string& path) {
    std::error_code error;
    return fs::is_empty(path, error) && !error;
}

}  // namespace

void DirectoryUtil::DeleteFileOrFolder(const std::string& fileOrFolder) {
    if (fileOrFolder.find(".svn") != std::string::npos) return;
    std::error_code error;
    if (fs::is_directory(fileOrFolder, error)) {
        const Listing listing = List(fileOrFolder);
        for (const std::string& file : listing.files) DeleteFileOrFolder(file);
        for (const std::string& folder : listing.folders) DeleteFileOrFolder(folder);
        fs::remove_all(fileOrFolder, error);
        // A folder that cannot be removed is only logged, whereas a file that RemoveFile cannot
        // delete throws and ends the whole walk.
        if (error) GameFrameWork::LogManager::instance().LogWarning(fileOrFolder + "==" + error.message());
    } else if (fs::is_regular_file(fileOrFolder, error)) {
        RemoveFile(fileOrFolder);
    }
}

// Works from the bottom up and removes a folder only once it is empty, so one kept file also keeps
// the folders above it: deleting "a" with "a/b/c.txt" excluded leaves "a", "a/b" and that file.
// Excluding a folder protects the folder itself, not its contents, which are still visited and
// need entries of their own. Entries must be spelt as the walk spells them, starting from the path
// passed in.
void DirectoryUtil::DeleteFileOrFolder(const std::string& fileOrFolder, const std::vector<std::string>* excludePaths) {
    if (fileOrFolder.find(".svn") != std::string::npos) return;
    std::error_code error;
    if (fs::is_directory(fileOrFolder, error)) {
        const Listing listing = List(fileOrFolder);
        for (const std::string& file : listing.files) DeleteFileOrFolder(file, excludePaths);
        for (const std::string& folder : listing.folders) DeleteFileOrFolder(folder, excludePaths);
        if (!Contains(excludePaths, fileOrFolder) && IsFolderEmpty(fileOrFolder)) {
            fs::remove(fileOrFolder, error);
            if (error) throw Engine::Error("cannot delete the folder {}: {}", fileOrFolder, error.message());
        }
    } else if (fs::is_regular_file(fileOrFolder, error) && !Contains(excludePaths, fileOrFolder)) {
        RemoveFile(fileOrFolder);
    }
}

void DirectoryUtil::CopyAllFileForExt(const std::string& srcdir, const std::string& desdir, const std::string& ext) {
    const std::string root = LastComponent(Slashes(srcdir));
    // The last component of srcdir is recreated under desdir. The recursion passes this target on
    // as the new desdir, so each level adds its own folder name exactly once.
    const std::string target = (!desdir.empty() && desdir.back() == '/') ? desdir + root : desdir + symbol + root;
    const Listing listing = List(srcdir);
    for (const std::string& folder : listing.folders) {
        // Made before the recursion, so a subfolder without files to copy still appears in the
        // target.
        MakeFolder(target + symbol + symbol + LastComponent(folder));
        CopyAllFileForExt(folder, target, ext);
    }
    for (const std::string& file : listing.files) {
        const std::string name = symbol + LastComponent(file);
        if (Extension(name) == ".meta") continue;
        MakeFolder(target);
        // Overwriting is off, so a second run onto the same target throws at the first file that
        // is already there.
        CopyOne(file, target + symbol + ReplaceExtension(name, ext), false);
    }
}

// Flattens the listed files into one folder: only the last component of each item is kept, so of
// two items with the same name the later one wins. Items must be files, since CopyOne throws for a
// folder.
void DirectoryUtil::CopyDirectory(const std::vector<std::string>& list, const std::string& desdir,
                                  const std::function<std::string(const std::string&)>& pathHandler) {
    MakeFolder(desdir);
    for (const std::string& item : list) {
        if (Extension(item) == ".meta") continue;
        std::string target = desdir + symbol + LastComponent(Slashes(item));
        // The handler receives the full target path and its result replaces it. Only desdir is
        // made here, so a handler that points to another folder needs that folder to exist.
        if (pathHandler) target = pathHandler(target);
        std::error_code error;
        // The old file is removed first, so the copy creates a new file instead of writing into
        // the existing one.
        if (fs::is_regular_file(target, error)) RemoveFile(target);
        CopyOne(item, target, true);
    }
}

// Merges into the destination: files of the same name are overwritten and other files already
// there stay.
void DirectoryUtil::CopyDir(const std::string& srcdir, const std::string& desdir, bool isIncludeRoot,
                            const std::string& replaceFileExtend) {
    MakeFolder(desdir);
    std::string destination = desdir;
    if (isIncludeRoot) {
        destination = desdir + symbol + LastComponent(Slashes(srcdir));
        MakeFolder(destination);
    }
    const Listing listing = List(srcdir);
    for (const std::string& folder : listing.folders) {
        const std::string into = destination + symbol + LastComponent(folder);
        MakeFolder(into);
        // The folder's own name is already part of the path passed on, so the root must not be
        // included again.
        CopyDir(folder, into, false, replaceFileExtend);
    }
    for (const std::string& file : listing.files) {
        if (Extension(file) == ".meta") continue;
        std::string target = destination + symbol + LastComponent(file);
        if (!replaceFileExtend.empty()) target = ReplaceExtension(target, replaceFileExtend);
        CopyOne(file, target, true);
    }
}

void DirectoryUtil::DelFileExculeMeta(const std::string& path) {
    std::error_code error;
    if (!fs::is_directory(path, error)) return;
    std::vector<std::string> folders{path};
    ListFoldersDeep(path, folders);
    for (const std::string& folder : folders) {
        // Folders are left standing, even when emptied. The test looks at the whole path, so
        // "a.metadata" is kept as well.
        for (const std::string& file : List(folder).files)
            if (file.find(".meta") == std::string::npos) RemoveFile(file);
    }
}

// Returns true when at least one folder below targetPath has no counterpart below srcPath, and
// false when all of them are matched. Files are not compared, and folders found only below srcPath
// do not affect the result.
bool DirectoryUtil::CompareTwoDictSame(const std::string& srcPath, const std::string& targetPath) {
    const auto relative = [](std::string folder, const std::string& root) {
        folder = Slashes(std::move(folder));
        // An empty root would be found at position 0 every time, so the loop below would never
        // end.
        if (root.empty()) return folder;
        // Cutting the root makes the two trees comparable: with root "a/src", the folder
        // "a/src/ui" becomes "/ui".
        for (std::size_t at; (at = folder.find(root)) != std::string::npos;) folder.erase(at, root.size());
        return folder;
    };
    std::vector<std::string> source;
    ListFoldersDeep(srcPath, source);
    std::vector<std::string> known;
    for (const std::string& folder : source) known.push_back(relative(folder, Slashes(srcPath)));
    known.emplace_back();

    std::vector<std::string> target;
    ListFoldersDeep(targetPath, target);
    std::string report;
    bool missing = false;
    for (const std::string& folder : target) {
        const std::string path = relative(folder, Slashes(targetPath));
        // The comparison is case-sensitive, so "/UI" does not match "/ui" and is reported.
        if (std::find(known.begin(), known.end(), path) != known.end()) continue;
        report +=
            "文件夹匹配失败: targetDict = " + path + ",path=" + Slashes(folder) + ",在源目录找不到,请注意大小写\n";
        missing = true;
    }
    if (missing) {
        // The source folders are listed after the mismatches, so that a difference in spelling can
        // be seen in the same log message.
        report += "原始数据:\n";
        for (const std::string& entry : known) report += entry + "\n";
        Engine::Console::Log(report);
    }
    return missing;
}

}  // namespace GameFrameWork
