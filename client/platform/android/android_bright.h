#pragma once

#include <cstdint>
#include <string>

namespace GameFrameWork {

/// The device questions answered by the Java side: the maker's helper and the publisher's kit, called by class
/// name through the engine's Java bridge. A class that is not there gives the fallback each call names.
class AndroidBright {
public:
    static constexpr const char* helperClass = "zev.irevoziz.orozi.RavaZururir";
    static constexpr const char* sdkClass = "com.tamblo.sdk.KelboUtil";

    /// The device id; "" without the helper.
    static std::string GetOpenUDID();
    /// The app's version code; -1 without the helper.
    static std::int32_t getVersionCode();
    /// The advertising id; "unknow" without the kit or after a failure.
    static std::string GetKelboAdId();
    /// "" without the helper.
    static std::string GetLanguageAndCountry();
};

/// Registers Linux hosts for the helper's and the kit's methods used above.
void RegisterAndroidHosts();

}  // namespace GameFrameWork
