#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/net/ping/ping_probe.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

class PingManager;

/// One ping sample: the address and the reply time in ms, -1 for a lost ping.
class PingVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<PingVO>& type);
    std::string ToUploadString() const { return std::to_string(time); }
    bool isPingOut() const { return time == -1; }
    void Init() {
        ip.clear();
        time = 0;
    }

    std::string ip;
    std::int32_t time = 0;
};

/// One running series of pings of one address.
class CustomPing final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<CustomPing>& type);
    static constexpr std::string_view FENGE = "|";

    CustomPing(PingManager& manager, std::string remoteIp);

    std::int32_t RoundTripTime() const { return ping ? ping->time() : -1; }
    bool IsDone() const { return ping && ping->isDone(); }
    /// Seconds since the current ping started.
    double TimeSinceCreation() const;
    /// Takes a sample when the ping answered or timed out; false without one.
    bool UpdatePing();
    /// Releases the ping and starts another to the same address.
    void ReCreate();
    /// Ends the series: sends "UPLOAD_INFO" when a sample had an answer, and tells whether one had.
    bool Destroy();

    std::unique_ptr<PingProbe> ping;
    double _startTime = 0;
    std::string _ip;
    std::int32_t pingTime = 0;
    std::vector<Engine::Ref<PingVO>> list;

private:
    PingManager& _manager;
};

/// Samples the game server's round-trip time on the persistent object "PingManager": one ping per 3-second tick,
/// series of 91, each reported through "UPLOAD_INFO" when it had an answer; a series without any switches to the
/// extra address. Every 10 s it also reads the kind of network. Main thread; times are the engine clock's.
class PingManager final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<PingManager>& type);

    static constexpr std::int32_t seriesLength = 91;
    static inline Engine::Handle<PingManager> instance;
    static inline double TIMEOUT = 5;  ///< Seconds after which an unanswered ping is lost.

    /// Resolves the host once and pings its first IPv4 address; the next frame is a tick.
    void StartGetIp(const std::string& serverIp);
    void InitExtraIP(const std::string& extraIp) { _extraIp = extraIp; }
    Engine::Ref<PingVO> GetPingVO();
    void DestroyPingList(std::vector<Engine::Ref<PingVO>>& pings);

    const std::string& ipAllString() const { return _ipAllString; }
    const std::string& ip() const { return _ip; }

    std::vector<Engine::Ref<PingVO>> cacheList;
    double preTime = 0;
    double preTimeCheckNet = 0;
    double updateTime = 3;     ///< Seconds between ticks.
    double checkNetTime = 10;  ///< Seconds between network checks.
    std::string allPing;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::string _ip;
    std::string _extraIp;
    Engine::Ref<CustomPing> _ping;
    std::vector<std::string> _ipList;
    std::string _ipAllString;
};

}  // namespace GameFrameWork
