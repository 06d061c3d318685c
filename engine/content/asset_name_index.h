#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Finds a bundle's entries by full path ("Assets/UI/Alert/GameAlert.prefab"), file name ("GameAlert.prefab") or
/// bare name ("GameAlert", the file name without its last extension). Names keep their case; a name that matches
/// nothing as written is tried again ignoring ASCII case.
class AssetNameIndex {
public:
    AssetNameIndex() = default;
    explicit AssetNameIndex(const std::vector<std::string>& paths);

    /// The entries a name denotes, in archive order: the entry of that full path, else every entry of that file
    /// name, else every entry of that bare name. Empty when none.
    std::vector<std::size_t> Find(std::string_view name) const;

    static std::string_view FileName(std::string_view path);
    static std::string_view BareName(std::string_view path);

private:
    using Table = std::unordered_map<std::string, std::vector<std::size_t>>;
    // Full path, file name and bare name: as written, then in lower case.
    Table _tables[6];
};

}  // namespace Engine
