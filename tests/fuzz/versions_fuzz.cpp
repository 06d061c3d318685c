// Version lists as the CDN and the package hand them over, the unpacked-members list, and version times.
#include "client/update/version/game_version.h"
#include "client/update/version/res_vo.h"
#include "client/update/version/version_list.h"
#include "client/update/version/version_number.h"
#include "engine/base/error.h"
#include "tests/fuzz/fuzz_target.h"

using namespace GameFrameWork;

FUZZ_TARGET(versions) {
    const std::string_view text = Fuzz::Text(input);
    VersionNumber(text);
    try {
        const Serialization list = Serialization::Parse(text);
        // A list that parsed names only safe files and reads back as itself.
        for (const auto& entry : list.abList)
            if (!IsSafeVersionName(entry.pathName)) __builtin_trap();
        const std::string written = list.ToText();
        if (Serialization::Parse(written).ToText() != written) __builtin_trap();
        for (const auto& table : {GameVersion::ConvertResVO(list), GameVersion::ConvertNotABResVO(list),
                                  GameVersion::ConvertLanguageResVO(list)}) {
            for (const auto& [name, entry] : table) {
                entry->GetPersistentSavePath();
                entry->GetBundleName();
                entry->dependencyPath();
            }
        }
    } catch (const std::exception&) {
    }
    try {
        const PackageDecompress members = PackageDecompress::Parse(text);
        PackageDecompress::Parse(members.ToText());
    } catch (const std::exception&) {
    }
}
