/*
 * Measures the round-trip time to one host in series of pings and uploads each series that had an
 * answer. OnUpdate drives it: on a tick it creates the series, takes a finished or timed-out
 * sample and starts the next ping, or ends the series. No series begins until StartGetIp has found
 * an IPv4 address. Sample objects circulate between a series' `list` and the manager's `cacheList`
 * for reuse.
 */
#include "client/net/ping/ping_manager.h"

#include <arpa/inet.h>
#include <netdb.h>

#include "client/core/events/event_manager.h"
#include "client/net/http/network_util.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/update/http/engine_web_request_manager.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"

namespace GameFrameWork {

CustomPing::CustomPing(PingManager& manager, std::string remoteIp)
    : ping(std::make_unique<PingProbe>(remoteIp)),
      _startTime(Engine::Clock::Realtime()),
      _ip(std::move(remoteIp)),
      _manager(manager) {}

double CustomPing::TimeSinceCreation() const { return Engine::Clock::Realtime() - _startTime; }

// A finished ping is checked before the time-out, so a late answer still counts. Being polled on 3
// s ticks, an unanswered ping passes the 5 s limit at the tick near 6 s and is recorded as -1.
bool CustomPing::UpdatePing() {
    if (!ping) return false;
    Engine::Ref<PingVO> sample;
    if (ping->isDone()) {
        sample = _manager.GetPingVO();
        sample->ip = ping->ip();
        sample->time = ping->time();
    } else if (TimeSinceCreation() >= PingManager::TIMEOUT) {
        sample = _manager.GetPingVO();
        sample->ip = ping->ip();
        sample->time = -1;
    } else {
        return false;
    }
    list.push_back(std::move(sample));
    return true;
}

void CustomPing::ReCreate() {
    // Counts the pings already completed in this series; OnUpdate compares it with the series
    // length.
    ++pingTime;
    if (!ping) return;
    ping.reset();
    ping = std::make_unique<PingProbe>(_ip);
    _startTime = Engine::Clock::Realtime();
}

bool CustomPing::Destroy() {
    if (list.empty()) {
        ping.reset();
        return true;
    }
    std::string& joined = _manager.allPing;
    joined.clear();
    std::string address;
    bool answered = false;
    // Samples 35, -1 and 40 become "35|-1|40"; a single answer is enough for the upload.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) joined += FENGE;
        joined += list[i]->ToUploadString();
        if (address.empty()) address = list[i]->ip;
        answered = answered || !list[i]->isPingOut();
    }
    if (answered) {
        EventManager::instance().SendEvent("UPLOAD_INFO", {},
                                           {Engine::Value(BigDataType::PING_TIME), Engine::Value(joined),
                                            Engine::Value(_manager.ipAllString()), Engine::Value(address)});
    }
    ping.reset();
    // Must follow the joining and the upload, because returning the samples to the cache blanks
    // their address and time.
    _manager.DestroyPingList(list);
    return answered;
}

void PingManager::OnCreate() { instance = this; }

void PingManager::OnDestroy() {
    // Releasing the probe joins its thread.
    if (_ping) _ping->ping.reset();
}

Engine::Ref<PingVO> PingManager::GetPingVO() {
    if (cacheList.empty()) return Engine::MakeRef<PingVO>();
    Engine::Ref<PingVO> spare = std::move(cacheList.front());
    cacheList.erase(cacheList.begin());
    return spare;
}

void PingManager::DestroyPingList(std::vector<Engine::Ref<PingVO>>& pings) {
    for (Engine::Ref<PingVO>& sample : pings) {
        sample->Init();
        cacheList.push_back(std::move(sample));
    }
    // The references were moved out above, so the list holds nulls until it is cleared.
    pings.clear();
}

void PingManager::OnUpdate() {
    const double now = Engine::Clock::Realtime();
    if (now - preTimeCheckNet >= checkNetTime) {
        preTimeCheckNet = now;
        // The CDN requests' stall time-outs read it.
        EngineWebRequestManager::global_net_type = NetworkUtil::CheckNetwork() == NetworkUtil::localArea ? 2 : 1;
    }
    if (now - preTime < updateTime) return;
    preTime = now;
    if (!_ping) {
        if (!_ip.empty()) _ping = Engine::MakeRef<CustomPing>(*this, _ip);
        return;
    }
    if (!_ping->UpdatePing()) return;
    // `pingTime` runs from 0 to 90, which makes 91 samples; the one taken at 90 ends the series.
    if (_ping->pingTime < seriesLength - 1) {
        _ping->ReCreate();
        return;
    }
    const bool answered = _ping->Destroy();
    // Takes effect on the next tick, when a new series is created from `_ip`.
    if (!answered && !_extraIp.empty()) _ip = _extraIp;
    _ping = {};
}

void PingManager::StartGetIp(const std::string& serverIp) {
    preTime = 0;
    // Once an address is chosen, later calls just reset the tick timer and do not resolve again.
    if (!_ip.empty()) return;
    _ipList.clear();
    _ip.clear();
    _ipAllString.clear();
    addrinfo hints{};
    // Without a socket type the resolver would list the same address once per type, repeating it
    // in `_ipAllString`.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(serverIp.c_str(), nullptr, &hints, &found);
    if (status != 0) throw Engine::Error("cannot resolve {}: {}", serverIp, gai_strerror(status));
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = entry->ai_family == AF_INET6
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr);
        inet_ntop(entry->ai_family, raw, text, sizeof text);
        _ipList.emplace_back(text);
        // The probe accepts IPv4 text, so IPv6 results are listed but not pinged.
        if (entry->ai_family == AF_INET && _ip.empty()) _ip = text;
        if (!_ipAllString.empty()) _ipAllString += "|";
        _ipAllString += text;
    }
    freeaddrinfo(found);
}

}  // namespace GameFrameWork
