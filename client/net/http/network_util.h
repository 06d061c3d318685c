#pragma once

#include <cstdint>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// What the device's network is, who the device is, and names to addresses.
class NetworkUtil final {
public:
    static void Reflect(Engine::TypeBuilder<NetworkUtil>& type);

    static constexpr std::int32_t notReachable = 0, carrierData = 1, localArea = 2;
    static constexpr const char* macAddressKey = "RandomMacAddress";

    /// 0 without a network, 1 over a carrier's data network, 2 over a local-area network (wired or wireless): read
    /// from the interfaces that are up and have an address.
    static std::int32_t CheckNetwork();
    static bool NetworkError() { return CheckNetwork() == notReachable; }
    /// The device's identifier, or one made once (local date and time, then 100000 to 999998) and kept in the
    /// stored settings.
    static std::string GetMacAddress();
    static bool IsIPAddress(const std::string& ipString);
    /// The first IPv4 address of the host (schemes removed), else its first address; `defaultIP` when it does not
    /// resolve.
    static std::string GetIPFromDomain(const std::string& fullDomain, const std::string& defaultIP);
};

}  // namespace GameFrameWork
