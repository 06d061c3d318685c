#include "engine/content/asset_name_index.h"

#include <algorithm>

namespace Engine {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

}  // namespace

std::string_view AssetNameIndex::FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view AssetNameIndex::BareName(std::string_view path) {
    const std::string_view file = FileName(path);
    const std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
}

AssetNameIndex::AssetNameIndex(const std::vector<std::string>& paths) {
    for (std::size_t entry = 0; entry < paths.size(); ++entry) {
        const std::string_view keys[3] = {paths[entry], FileName(paths[entry]), BareName(paths[entry])};
        for (int kind = 0; kind < 3; ++kind) {
            _tables[kind][std::string(keys[kind])].push_back(entry);
            _tables[kind + 3][Lower(keys[kind])].push_back(entry);
        }
    }
}

std::vector<std::size_t> AssetNameIndex::Find(std::string_view name) const {
    if (name.empty()) return {};
    const std::string asWritten(name);
    const std::string lower = Lower(name);
    for (int table = 0; table < 6; ++table) {
        const auto found = _tables[table].find(table < 3 ? asWritten : lower);
        if (found != _tables[table].end()) return found->second;
    }
    return {};
}

}  // namespace Engine
