#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// The desktop bridge, a component that a scene object may carry (the client never adds it): the command line, and
/// text messages to the desktop launcher over a local socket. Each message is one JSON object followed by ";".
///
/// The connection stays shut unless the setting `ipcKey` is true; then `StartIpc` connects to the Unix socket
/// <data>/ipc/<ipcName>.
class StandaloneBright final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<StandaloneBright>& type);
    /// The bridge created last; null before one is created and once it is destroyed.
    static StandaloneBright* instance() { return _instance.get(); }
    static constexpr const char* ipcKey = "launcherIpc";

    static std::vector<std::string> GetCommandLineArgs();
    /// The process's arguments, kept by the program at start.
    static void SetCommandLineArgs(std::vector<std::string> args);

    /// Connects within `timeOut` milliseconds; false when the connection is switched off or fails.
    bool StartIpc(const std::string& ipcName, std::int32_t timeOut);
    /// False unless connected; otherwise writes the text whole.
    bool SendIPCMsg(const std::string& content);
    /// Tests the connection only.
    bool ReadIPCMsg() const { return _pipClient >= 0; }
    /// Sends the launcher the request to close its main window, through `instance()`; without one that is logged.
    void SendExitGameToIPC();

private:
    void OnCreate() override { _instance = this; }
    void OnDestroy() override;

    static inline Engine::Handle<StandaloneBright> _instance;
    int _pipClient = -1;  // The socket, -1 while shut.
};

}  // namespace GameFrameWork
