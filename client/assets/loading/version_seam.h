#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/update/version/res_vo.h"
#include "engine/base/object.h"

namespace GameFrameWork {

using ResVORef = Engine::Ref<ResVO>;

/// What asset loading asks of the version model, which installs itself when it reads its configuration. Main
/// thread only.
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
