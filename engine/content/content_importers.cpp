#include "engine/content/content_importers.h"

#include <unordered_map>

#include "engine/base/error.h"
#include "engine/content/asset_name_index.h"
#include "engine/content/text_asset.h"

namespace Engine {
namespace {

std::unordered_map<std::string, Importer>& Table() {
    static std::unordered_map<std::string, Importer> table;
    return table;
}

}  // namespace

std::string ContentImporters::Extension(std::string_view path) {
    const std::string_view file = AssetNameIndex::FileName(path);
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string extension(file.substr(dot));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

void ContentImporters::Register(std::string_view extension, Importer importer) {
    // With or without its dot, in any case.
    const std::string key = Extension(std::string(extension.starts_with('.') ? "x" : "x.") + std::string(extension));
    if (key.size() < 2) throw Error("\"{}\" is not a file extension", extension);
    Table()[key] = std::move(importer);
}

void ContentImporters::RegisterOnMainThread(std::string_view extension,
                                            std::function<Ref<Object>(const AssetSource& source)> import) {
    Register(extension, [import = std::move(import)](AssetSource source) -> AssetMaker {
        return [import, source = std::move(source)] { return import(source); };
    });
}

const Importer* ContentImporters::Find(std::string_view path) {
    const auto found = Table().find(Extension(path));
    return found == Table().end() ? nullptr : &found->second;
}

Ref<Object> ContentImporters::Import(AssetSource source) {
    const Importer* importer = Find(source.path);
    if (!importer) throw Error("no importer takes {}", source.path);
    std::string path = source.path;
    try {
        AssetMaker make = (*importer)(std::move(source));
        return make ? make() : nullptr;
    } catch (const std::exception& error) {
        throw Error("cannot import {}: {}", path, error.what());
    }
}

void RegisterContentImporters() {
    for (const std::string_view extension : {".txt", ".bytes", ".json"}) {
        ContentImporters::Register(extension, [](AssetSource source) -> AssetMaker {
            return [source = std::make_shared<AssetSource>(std::move(source))] {
                return MakeRef<TextAsset>(std::string(AssetNameIndex::BareName(source->path)),
                                          std::move(source->bytes));
            };
        });
    }
}

}  // namespace Engine
