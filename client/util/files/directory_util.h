#pragma once

#include <functional>
#include <string>
#include <vector>

namespace GameFrameWork {

/// Folder-tree deletion, copies that leave out ".meta" side files, and a comparison of two trees' folders. Paths are
/// joined with "/"; listed entries have "\\" turned into "/". Every file-system error but the last folder deletion of
/// `DeleteFileOrFolder` reaches the caller as an `Engine::Error`; nothing is rolled back.
class DirectoryUtil {
public:
    static inline const std::string symbol = "/";

    /// Deletes a file or a whole folder; a path with ".svn" in it is left alone, and so are the ".svn" entries
    /// below a folder until the folder itself goes. A failure to delete the folder is only logged.
    static void DeleteFileOrFolder(const std::string& fileOrFolder);
    static void DeleteF(const std::string& fileOrFolder) { DeleteFileOrFolder(fileOrFolder); }
    /// Deletes the tree but for the paths in `excludePaths` (spelt as the listing spells them) and the folders
    /// still holding them. `excludePaths` may be null.
    static void DeleteFileOrFolder(const std::string& fileOrFolder, const std::vector<std::string>* excludePaths);

    /// Copies `srcdir` into `desdir`/<its last component>, giving each file the extension `ext` (which includes
    /// the dot). An existing target file is an error.
    static void CopyAllFileForExt(const std::string& srcdir, const std::string& desdir, const std::string& ext);
    static void CopyAllFExt(const std::string& srcdir, const std::string& desdir, const std::string& ext) {
        CopyAllFileForExt(srcdir, desdir, ext);
    }

    /// Copies single files into `desdir`, overwriting; `pathHandler` may map each target path.
    static void CopyDirectory(const std::vector<std::string>& list, const std::string& desdir,
                              const std::function<std::string(const std::string&)>& pathHandler = {});

    /// Copies a tree, overwriting, optionally into a folder named after the source and with each file's extension
    /// replaced by `replaceFileExtend`.
    static void CopyDir(const std::string& srcdir, const std::string& desdir, bool isIncludeRoot = true,
                        const std::string& replaceFileExtend = {});

    /// Deletes every file below `path` whose path does not contain ".meta"; folders stay.
    static void DelFileExculeMeta(const std::string& path);

    /// True when some folder of the target tree has no folder of the same relative path (case-sensitive) in the
    /// source tree; the report goes to the console.
    static bool CompareTwoDictSame(const std::string& srcPath, const std::string& targetPath);
};

/// Marks a field with the lower and upper limit of its range.
struct MinMaxRangeAttribute {
    MinMaxRangeAttribute(float minLimit, float maxLimit) : minLimit(minLimit), maxLimit(maxLimit) {}
    float minLimit;
    float maxLimit;
};

}  // namespace GameFrameWork
