#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// One file on disk: its full path and file name. `Exists` looks at the disk on every call.
class ResFileInfo final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ResFileInfo>& type);

    ResFileInfo(std::string path, std::string fileName) : path(std::move(path)), fileName(std::move(fileName)) {}

    std::string path;      ///< Full path.
    std::string fileName;  ///< Its file name.

    bool Exists() const;
};

/// One versioned resource file: a bundle, a loose file or a language bundle, and where it lives.
///
/// The install and persistent path objects are made on first use and kept; `UpdateSelf` drops them when the file
/// name changes, so that a renamed entry is looked for under its new name.
class ResVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ResVO>& type);

    /// The sub-folder of "ABAsset" that holds a bundle: the count of characters before the last "/", "0" without.
    static std::string GetPersistentSavePathStatic(const std::string& name);

    void SetResData(const std::string& name, const std::string& fileName, bool isDynamic);
    /// Takes the version data of `vo` (kind, digest, size, names, on-demand flag).
    void UpdateSelf(const ResVO& vo);
    void ClearRealPathCache() { _realPathCache.clear(); }

    std::string GetPersistentSavePath() const;
    Engine::Ref<ResFileInfo> GetPersistentPath();
    Engine::Ref<ResFileInfo> GetStreamingPath();
    std::string pathFile() const { return "ABAsset/" + fileName; }

    /// The name on the CDN: `fileName` without ".assetbundles", "_", the digest, ".assetbundles"; for the manifest
    /// bundle "ABAsset_" and the server's (else the package's) version number.
    std::string wwwFilePath();
    /// The name the bundle manifest lists the bundle under.
    std::string dependencyPath();
    /// `fileName` up to its first ".".
    std::string GetBundleName();

    /// The persistent copy when it exists, else the install copy.
    Engine::Ref<ResFileInfo> realPath();
    bool isPersistentFile();
    bool isStreamingFile();

    std::string name;
    std::string fileName;
    bool isCustomAsset = false;  ///< A loose file.
    std::int32_t size = 0;
    std::string md5;
    bool dynamic = false;           ///< Fetched when first needed, not by the hot update.
    bool _writeVersionNow = false;  ///< The file writer saves the version model at once after this entry.
    bool isUpdateCurVersioConfig = false;
    std::uint32_t diffMark = 0;  ///< The last diff that found this current entry on the server's list.

private:
    std::string _realPathCache;
    Engine::Ref<ResFileInfo> _streamingFileInfo;
    Engine::Ref<ResFileInfo> _persistentFileInfo;
    std::string _dependencyPath;
    std::string _wwwFilePah;
    std::string _tempBundleName;
};

}  // namespace GameFrameWork
