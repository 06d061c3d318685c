#pragma once

#include <filesystem>
#include <string>

namespace GameFrameWork {

/// The part of an install package that is no bundle: the boot scene, the built-in resources and the settings.
class PackageBuiltins {
public:
    /// Copies every file below `folder` into `install` as it is, except "settings.json", which is written with its
    /// "scriptKey" set to `scriptKey`, so that the key is given to the packer only. Throws an `Engine::Error` for a
    /// missing folder, a settings file that is no JSON object or a failed copy.
    static void Copy(const std::filesystem::path& folder, const std::filesystem::path& install,
                     const std::string& scriptKey);
};

}  // namespace GameFrameWork
