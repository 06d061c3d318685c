#include "client/assets/loading/version_seam.h"

#include "client/assets/storage/persistent_file_util.h"

namespace GameFrameWork {

std::string ResVO::GetPersistentSavePathStatic(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? "0" : std::to_string(slash);
}

std::string ResVO::RelativePath() const {
    if (isCustomAsset) return name;
    return "ABAsset/" + GetPersistentSavePathStatic(name) + "/" + fileName;
}

bool ResVO::isPersistentFile() const { return PersistentFileUtil::IsExistFile(RelativePath()); }

bool ResVO::isStreamingFile() const {
    return StreamingFileUtil::IsExistFile(isCustomAsset ? name : pathFile());
}

std::string ResVO::realPath() const {
    if (isPersistentFile()) return PersistentFileUtil::GetPersistentFilePath(RelativePath());
    return StreamingFileUtil::GetWWWStreamFilePath(isCustomAsset ? name : pathFile());
}

namespace {

class EmptyLookup final : public VersionLookup {
public:
    ResVORef GetResVOByPathName(const std::string&, bool) override { return nullptr; }
    ResVORef GetGameResVOByGuid(const std::string&) override { return nullptr; }
    ResVORef GetCurResVO(const std::string&) override { return nullptr; }
    ResVORef GetCurNotABResVO(const std::string&) override { return nullptr; }
    ResVORef GetStreamResVO(const std::string&) override { return nullptr; }
    ResVORef GetStreamNotABResVO(const std::string&) override { return nullptr; }
    std::vector<ResVORef> GetResNotABVOList() override { return {}; }
};

std::shared_ptr<VersionLookup>& Lookup() {
    static std::shared_ptr<VersionLookup> lookup = std::make_shared<EmptyLookup>();
    return lookup;
}

std::shared_ptr<VersionRecorder>& Recorder() {
    static std::shared_ptr<VersionRecorder> recorder;
    return recorder;
}

}  // namespace

VersionLookup& VersionLookup::current() { return *Lookup(); }
void VersionLookup::SetCurrent(std::shared_ptr<VersionLookup> lookup) {
    Lookup() = lookup ? std::move(lookup) : std::make_shared<EmptyLookup>();
}

VersionRecorder* VersionRecorder::current() { return Recorder().get(); }
void VersionRecorder::SetCurrent(std::shared_ptr<VersionRecorder> recorder) { Recorder() = std::move(recorder); }

}  // namespace GameFrameWork
