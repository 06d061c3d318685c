#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

// TODO(ResVO): the version model's record replaces this stand-in; asset loading reads only these members.
/// One versioned file as asset loading sees it. Records compare by identity.
class ResVO : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ResVO>& type);

    std::string name;      ///< Bundle path of a bundle, asset path of a loose file.
    std::string fileName;  ///< Bundle file name; the asset path again for a loose file.
    std::string md5;       ///< 32 lower-case hex digits.
    std::int32_t size = 0;
    bool dynamic = false;
    bool isCustomAsset = false;
    bool writeVersionNow = false;
    bool isUpdateCurVersioConfig = false;

    /// The manifest key: the file name.
    std::string dependencyPath() const { return fileName; }
    /// The download file name.
    std::string wwwFilePath() const { return fileName; }
    /// "ABAsset/" + file name.
    std::string pathFile() const { return "ABAsset/" + fileName; }
    /// Full path of the persistent copy when it exists, else of the install copy.
    std::string realPath() const;
    bool isPersistentFile() const;
    bool isStreamingFile() const;
    /// The file name up to its first ".".
    std::string GetBundleName() const { return fileName.substr(0, fileName.find('.')); }
    /// The persistent sub-folder of a bundle: the decimal length of the name's folder part, "0" without one.
    static std::string GetPersistentSavePathStatic(const std::string& name);
    /// The path of a bundle or loose file below a storage root.
    std::string RelativePath() const;
};

using ResVORef = Engine::Ref<ResVO>;

// TODO(GameVersion): the version model answers these lookups; the lead points `VersionLookup::current` at it.
/// What asset loading asks of the version model. Main thread only.
class VersionLookup {
public:
    virtual ~VersionLookup() = default;
    /// The record of an asset path by the naming rules (`TypeAB`); `cache` reads and fills the path cache.
    virtual ResVORef GetResVOByPathName(const std::string& pathName, bool cache) = 0;
    /// The current bundle record of a bundle file name.
    virtual ResVORef GetGameResVOByGuid(const std::string& guidName) = 0;
    virtual ResVORef GetCurResVO(const std::string& name) = 0;
    virtual ResVORef GetCurNotABResVO(const std::string& name) = 0;
    virtual ResVORef GetStreamResVO(const std::string& name) = 0;
    virtual ResVORef GetStreamNotABResVO(const std::string& name) = 0;
    /// The package's loose-file records.
    virtual std::vector<ResVORef> GetResNotABVOList() = 0;

    /// The model in use; an empty table until one is set.
    static VersionLookup& current();
    static void SetCurrent(std::shared_ptr<VersionLookup> lookup);
};

// TODO(ResUpdate): the Version.txt model's owner; the file writer enters records and saves through it.
/// What the file writer asks of the hot update's version model. Safe from the writer's thread.
class VersionRecorder {
public:
    virtual ~VersionRecorder() = default;
    virtual void AddResVO(const ResVO& resVO) = 0;
    virtual void AddNotABResVO(const ResVO& resVO) = 0;
    virtual void AddLanguageVO(const ResVO& resVO) = 0;
    virtual void SaveVersionFile(bool isRightNow) = 0;
    /// Main thread.
    virtual void UpdateCurVersioConfig() = 0;

    /// None until one is set.
    static VersionRecorder* current();
    static void SetCurrent(std::shared_ptr<VersionRecorder> recorder);
};

}  // namespace GameFrameWork
