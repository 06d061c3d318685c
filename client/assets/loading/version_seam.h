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

}  // namespace GameFrameWork
