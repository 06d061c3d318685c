/*
 * Holds the single version lookup that asset loading asks for records. It starts with a table that
 * finds nothing, so a question asked before a model is installed gets a null record or an empty
 * list.
 */
#include "client/assets/loading/version_seam.h"

namespace GameFrameWork {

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

}  // namespace

VersionLookup& VersionLookup::current() { return *Lookup(); }
// A null argument brings the empty table back, so `current()` can dereference without a check.
// References taken from `current()` earlier may dangle after this call.
void VersionLookup::SetCurrent(std::shared_ptr<VersionLookup> lookup) {
    Lookup() = lookup ? std::move(lookup) : std::make_shared<EmptyLookup>();
}

}  // namespace GameFrameWork
