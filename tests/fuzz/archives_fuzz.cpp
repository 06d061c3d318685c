// The install package's packed archives: the index that says where each bundle lies in an archive's decoded body,
// and the LZMA archive itself, decoded and split into its members. The input is the index text, a zero byte, then
// the archive.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "client/update/unpack/decompress_package.h"
#include "client/update/version/decompress_package_file_manager.h"
#include "engine/base/error.h"
#include "tests/fuzz/fuzz_target.h"

using namespace GameFrameWork;
namespace fs = std::filesystem;

FUZZ_TARGET(archives) {
    const auto split = std::find(input.begin(), input.end(), std::uint8_t{0});
    const std::string index(reinterpret_cast<const char*>(input.data()), std::size_t(split - input.begin()));
    const Fuzz::Input archive = split == input.end() ? Fuzz::Input() : Fuzz::Input(split + 1, input.end());

    DecompressPackageFileManager& files = DecompressPackageFileManager::instance();
    if (!files.LoadText(index)) return;
    files.GetPackageStreamingList();
    const Engine::Ref<DecompressPackageBigInfo> body = files.GetPackageRecompressInfos(0);
    if (!body) return;

    const fs::path folder = fs::temp_directory_path() / ("engine-fuzz-archive-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<DecompressPackage::Member> members;
    for (const auto& member : files.GetFileInfoByParentFile(body->fileName)) {
        // The real targets come from the version list, whose names are checked; here they are numbered.
        members.push_back({member->fileName, "member", (folder / std::to_string(members.size())).string(),
                           member->startIndex, member->length});
    }
    const fs::path in = folder / "ABAsset.pkglzma_0";
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    std::vector<std::string> errors;
    DecompressPackage::UnpackArchive(in.string(), (folder / "ABAsset.pkg_0").string(), body->length, members, errors);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
