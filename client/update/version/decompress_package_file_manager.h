#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/ordered_map.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// A bundle packed into an archive: where it lies in the archive's decoded body.
class DecompressPackageFileInfo final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DecompressPackageFileInfo>& type);
    std::string fileName;  ///< The bundle path.
    std::int64_t startIndex = 0;
    std::int64_t length = 0;
    std::string md5;
    std::string parentName;  ///< The decoded body holding it, "ABAsset.pkg_" + index.
};

/// An archive of the install package or its decoded body.
class DecompressPackageBigInfo final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DecompressPackageBigInfo>& type);
    std::string fileName;
    std::int64_t length = 0;
    std::string md5;
    std::int32_t index = 0;
};

/// Orders members by their offset: 1, 0 or -1.
struct SortFileStartIndex {
    static int Compare(const DecompressPackageFileInfo& x, const DecompressPackageFileInfo& y);
};

/// The index of the packed archives, read once from the built-in text "PackageFileInfo". Without it the package
/// ships its bundles as single files and nothing is unpacked.
class DecompressPackageFileManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DecompressPackageFileManager>& type);
    using Members = Engine::OrderedMap<std::string, Engine::Ref<DecompressPackageFileInfo>>;
    using Archives = Engine::OrderedMap<std::string, Engine::Ref<DecompressPackageBigInfo>>;

    static DecompressPackageFileManager& instance();

    /// Reads the index unless members are loaded already.
    void InitFileInfo();
    /// Reads an index text; a text that is no object with both tables empties the index and returns false.
    bool LoadText(const std::string& text);

    const Members& data() const { return _data; }
    const Archives& bigFileData() const { return _bigFileData; }

    std::vector<Engine::Ref<DecompressPackageBigInfo>> GetPackageStreamingList() const;
    std::vector<Engine::Ref<DecompressPackageBigInfo>> GetPackageRecompressList() const;
    Engine::Ref<DecompressPackageBigInfo> GetPackageRecompressInfos(std::int32_t index) const;
    Engine::Ref<DecompressPackageBigInfo> GetPackageInfo(const std::string& name) const;
    Engine::Ref<DecompressPackageFileInfo> GetInfo(const std::string& name) const;
    /// The members of one decoded body in offset order.
    std::vector<Engine::Ref<DecompressPackageFileInfo>> GetFileInfoByParentFile(const std::string& parentFile) const;
    /// A packaging check: every archive lies in `path` with the digest the index gives.
    bool EdiotCheckStremaingAsset(const std::string& path);

    // Operations of the build tools, which do nothing or only log here.
    void AddInfo() {}
    void AddPackageBigInfo() {}
    void Write();
    void DelFileInfoText();

    static constexpr const char* archiveMark = "ABAsset.pkglzma";
    static constexpr const char* bodyMark = "ABAsset.pkg_";

private:
    Members _data;
    Archives _bigFileData;
};

}  // namespace GameFrameWork
