#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/object.h"

namespace Engine {

/// One bundle entry on its way to becoming an asset.
struct AssetSource {
    std::string path;  ///< The entry's full path in its bundle.
    Bytes bytes;
    /// Reads another entry of the same bundle by full path; none when it is absent. Safe on any thread.
    std::function<std::optional<Bytes>(std::string_view path)> read;
};

/// Which assets a load accepts: every one by default, or those of a class: `AssetFilter::Of<TextAsset>()`.
struct AssetFilter {
    std::function<bool(const Object& asset)> accepts;

    template <class T>
    static AssetFilter Of() {
        return {[](const Object& asset) { return dynamic_cast<const T*>(&asset) != nullptr; }};
    }
    bool operator()(const Object& asset) const { return !accepts || accepts(asset); }
};

/// Makes the asset object on the main thread from what its importer decoded.
using AssetMaker = std::function<Ref<Object>()>;
/// Decodes an entry. It may run on a worker thread, so it must touch no object and leave object-making to the
/// maker it returns. It throws an `Error` for data it cannot decode.
using Importer = std::function<AssetMaker(AssetSource source)>;

/// The importers of bundle entries, chosen by file extension without regard to case. Modules register theirs at
/// start-up; the table is only read afterwards.
class ContentImporters {
public:
    /// `extension` is written ".png" (or "png"). A second registration replaces the first.
    static void Register(std::string_view extension, Importer importer);
    /// For importers that do all their work on the main thread.
    static void RegisterOnMainThread(std::string_view extension,
                                     std::function<Ref<Object>(const AssetSource& source)> import);

    /// The importer for a path's extension, or null.
    static const Importer* Find(std::string_view path);
    /// Decodes and makes the asset at once. Throws an `Error` naming the path when no importer takes it or it fails.
    static Ref<Object> Import(AssetSource source);

    /// The extension of a path's file name in lower case, with its dot; empty when there is none.
    static std::string Extension(std::string_view path);
};

/// Registers the importers of this module: text assets for ".txt", ".bytes" and ".json".
void RegisterContentImporters();

}  // namespace Engine
