/*
 * Answers questions about the device's network and identity, and turns host names into addresses.
 * The network kind is worked out afresh from the interface list on each call, while a generated
 * identifier is stored and reused. Name resolution blocks the calling thread and falls back to the
 * caller's address when it yields none.
 */
#include "client/net/http/network_util.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>

#include <cstring>

#include "client/core/log/log_manager.h"
#include "engine/base/console.h"
#include "engine/base/date_time.h"
#include "engine/base/random.h"
#include "engine/device/player_settings.h"
#include "engine/device/system_info.h"

namespace GameFrameWork {
namespace {

// Goes by the start of the interface name, so "rmnet0" and "rmnet_data1" both match and "wlan0"
// does not.
bool IsCarrier(std::string_view name) {
    for (std::string_view prefix : {"wwan", "rmnet", "ppp", "ccmni", "pdp", "usb"})
        if (name.starts_with(prefix)) return true;
    return false;
}

std::string Remove(std::string text, std::string_view part) {
    // Searches from the start after each removal, until no occurrence is left. `part` must not be
    // empty: an empty text is found every time and the loop would not end.
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
    return text;
}

}  // namespace

std::int32_t NetworkUtil::CheckNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return notReachable;
    std::int32_t kind = notReachable;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An entry can come without an address, so the null check has to precede the family check
        // below.
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        if (entry->ifa_addr->sa_family != AF_INET && entry->ifa_addr->sa_family != AF_INET6) continue;
        // The local network wins in either order: carrier then local goes 1, 2, and local then
        // carrier stays at 2 through the maximum.
        kind = IsCarrier(entry->ifa_name) ? std::max(kind, carrierData) : localArea;
    }
    freeifaddrs(list);
    return kind;
}

std::string NetworkUtil::GetMacAddress() {
    std::string id = Engine::SystemInfo::deviceUniqueIdentifier();
    if (!id.empty()) return id;
    // Reached only when the system gives no identifier. The stored one has to be tried before a
    // new one is made, or the device would change identity on each call.
    id = Engine::PlayerSettings::GetString(macAddressKey);
    if (id.empty()) {
        id = Engine::DateTime::Now().ToString("yyyy/MM/dd HH:mm:ss") +
             std::to_string(Engine::Random::Range(100000, 999999));
        Engine::PlayerSettings::SetString(macAddressKey, id);
        // Saved at once, so the identifier does not depend on a later save.
        Engine::PlayerSettings::Save();
    }
    return id;
}

bool NetworkUtil::IsIPAddress(const std::string& ipString) {
    // The buffer is sized for IPv6, the larger of the two, so either attempt fits. Host names and
    // addresses with a port give false.
    in6_addr address{};
    return inet_pton(AF_INET, ipString.c_str(), &address) == 1 || inet_pton(AF_INET6, ipString.c_str(), &address) == 1;
}

std::string NetworkUtil::GetIPFromDomain(const std::string& fullDomain, const std::string& defaultIP) {
    const std::string host = Remove(Remove(fullDomain, "http://"), "https://");
    addrinfo hints{};
    // Without a socket type the resolver lists the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    std::string chosen;
    for (addrinfo* entry = found; status == 0 && entry; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = entry->ai_family == AF_INET6
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr);
        inet_ntop(entry->ai_family, raw, text, sizeof text);
        // An IPv4 address ends the search, while an IPv6 one is only remembered if it is the
        // first. For a list of two IPv6 addresses and then an IPv4 one, the IPv4 address is
        // returned.
        if (entry->ai_family == AF_INET) {
            chosen = text;
            break;
        }
        if (chosen.empty()) chosen = text;
    }
    if (found) freeaddrinfo(found);
    // Covers both a failed lookup and one that gave no usable address; the status decides which
    // reason is logged.
    if (chosen.empty()) {
        Engine::Console::LogError(fmt::format("域名转IP失败 {} 备选IP：{} 错误：{}", host, defaultIP,
                                              status == 0 ? "no address" : gai_strerror(status)));
        return defaultIP;
    }
    Engine::Console::Log(fmt::format("域名：{} 转IP：{}", host, chosen));
    return chosen;
}

}  // namespace GameFrameWork
