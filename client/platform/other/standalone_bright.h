#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The desktop bridge: the command line, and text messages to the desktop launcher over a local socket. Each
/// message is one JSON object followed by ";".
///
/// The connection stays shut unless the setting `ipcKey` is true; then `StartIpc` connects to the Unix socket
/// <data>/ipc/<ipcName>.
class StandaloneBright final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<StandaloneBright>& type);
    static StandaloneBright& instance();
    static constexpr const char* ipcKey = "launcherIpc";

    ~StandaloneBright() override;

    static std::vector<std::string> GetCommandLineArgs();
    /// The process's arguments, kept by the program at start.
    static void SetCommandLineArgs(std::vector<std::string> args);

    /// Connects within `timeOut` milliseconds; false when the connection is switched off or fails.
    bool StartIpc(const std::string& ipcName, std::int32_t timeOut);
    /// False unless connected; otherwise writes the text whole.
    bool SendIPCMsg(const std::string& content);
    /// Tests the connection only.
    bool ReadIPCMsg() const { return _pipClient >= 0; }
    void SendExitGameToIPC();

private:
    int _pipClient = -1;  // The socket, -1 while shut.
};

}  // namespace GameFrameWork
