#pragma once

#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "engine/content/content_importers.h"

namespace Engine {

/// Finds the asset that another asset names by path (a template's material, a material's texture). It looks when
/// the naming asset is made, that is when it is fetched, never when its bundle opens: the bundle holding the target
/// only has to be open by then. Main thread only.
class AssetResolver {
public:
    /// Searches every open bundle in the order they were opened (full path, file name or bare name), then the
    /// built-in resources; a path that none has as written is tried again below each root. Null when none has it.
    static Ref<Object> Resolve(std::string_view path, const AssetFilter& filter = {});
    template <class T>
    static Ref<T> Resolve(std::string_view path) {
        return Ref<T>(static_cast<T*>(Resolve(path, AssetFilter::Of<T>()).get()));
    }
    /// Adds a folder that references may leave out ("Assets/Data/"), tried in the order added. Set at start-up.
    static void AddRoot(std::string root);

    /// As `Resolve`, but throws an `Error` naming the path and the asset that refers to it when none has it.
    static Ref<Object> Require(std::string_view path, std::string_view referrer, const AssetFilter& filter = {});
};

}  // namespace Engine
