/*
 * Holds the bridges for platforms other than Android: one re-sends native text messages as events,
 * the other keeps the command line and writes text to a launcher over a Unix socket. StartIpc has
 * to succeed before SendIPCMsg can write. A failed write shuts the connection, and it stays shut
 * until StartIpc is called again.
 */
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <thread>

#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/platform/android/android_bright.h"
#include "client/platform/other/ios_bright.h"
#include "client/platform/other/standalone_bright.h"
#include "engine/base/error.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"

namespace GameFrameWork {
namespace {

void Normal(const std::string& text) { LogManager::instance().LogNormal(Engine::Value(text)); }

std::vector<std::string>& CommandLine() {
    static std::vector<std::string> args;
    return args;
}

}  // namespace

void IosBright::CallSDKHandler(const std::string& funName, const std::optional<std::string>& data) {
    Normal("IosBright.CallSDKHandler:" + funName);
    // An empty string still counts as data and is logged; only an absent value is skipped.
    if (data) Normal("IosBright.CallSDKHandler:data" + *data);
    // This build's class offers no kit operations.
    Normal("IosBright.CallSDKHandler 调用的方法不存在 funName : " + funName);
}

void IosBright::kelboEventError(const std::string& param, const std::string& desText) {
    Normal("SDKEventError:param:" + param + ",desText:" + desText);
    EventManager::instance().SendEvent("SDK_Event_Error_Type", Engine::Value(this),
                                       {Engine::Value(param), Engine::Value(desText)});
}

void IosBright::SDKEvent(const std::string& param) {
    std::string funName, data;
    // Text that SplitMessage turns down is dropped without a log line or an event.
    if (!AndroidBright::SplitMessage(param, funName, data)) return;
    Normal("SDK_EVENT_TYPE:funName:" + funName + ",data:" + data);
    EventManager::instance().SendEvent("SDK_Event_Type", Engine::Value(this),
                                       {Engine::Value(funName), Engine::Value(data)});
}

void IosBright::CustomEvent(const std::string& param) { AndroidBright::CustomEventFrom(Engine::Value(this), param); }

std::string IosBright::GetLanguageAndCountry() const {
    // The ordered type keeps "value" ahead of "platform"; the plain json type would sort the keys.
    return nlohmann::ordered_json{{"value", ""}, {"platform", "ios"}}.dump();
}

void StandaloneBright::OnDestroy() {
    // 0 is a valid descriptor, so -1 marks the shut state. Resetting it keeps the descriptor from
    // being closed twice.
    if (_pipClient >= 0) close(_pipClient);
    _pipClient = -1;
}

std::vector<std::string> StandaloneBright::GetCommandLineArgs() { return CommandLine(); }
void StandaloneBright::SetCommandLineArgs(std::vector<std::string> args) { CommandLine() = std::move(args); }

bool StandaloneBright::StartIpc(const std::string& ipcName, std::int32_t timeOut) {
    if (!Engine::Settings::current().GetBool(ipcKey, false)) return false;
    // The name must be a single path component, so that the socket path stays inside the ipc
    // folder.
    if (ipcName.empty() || ipcName.find('/') != std::string::npos || ipcName == "..") return false;
    const std::string path = (Engine::Application::dataFolder() / "ipc" / ipcName).string();
    sockaddr_un address{};
    // Strictly shorter than the array, which leaves room for the closing zero. copy() writes none;
    // it comes from the zero-initialised address.
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeOut, 0));
    // The first attempt is made even when timeOut is 0 or negative. With 50 ms and quick refusals,
    // attempts fall at about 0, 20 and 40 ms, and the calling thread is blocked throughout.
    do {
        // Each attempt takes a new socket, because POSIX leaves a socket's state unspecified after
        // a failed connect.
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            // The old connection is closed only once the new one stands, so a failed StartIpc
            // leaves it usable.
            if (_pipClient >= 0) close(_pipClient);
            _pipClient = fd;
            return true;
        }
        close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool StandaloneBright::SendIPCMsg(const std::string& content) {
    if (_pipClient < 0) return false;
    for (std::size_t sent = 0; sent < content.size();) {
        // A stream socket may take only part of the text: if 6 of 10 bytes go, the next pass sends
        // the last 4. MSG_NOSIGNAL turns a vanished peer into an error result instead of a SIGPIPE
        // that would end the process.
        const ssize_t wrote = send(_pipClient, content.data() + sent, content.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) {
            close(_pipClient);
            _pipClient = -1;
            return false;
        }
        sent += static_cast<std::size_t>(wrote);
    }
    return true;
}

void StandaloneBright::SendExitGameToIPC() {
    try {
        StandaloneBright* bridge = instance();
        // Caught below, so a missing bridge ends as a log line and does not reach the caller.
        if (!bridge) throw Engine::Error("no StandaloneBright component has been created");
        // The stream has no message boundaries, so the ";" tells the reader where this one ends.
        bridge->SendIPCMsg(nlohmann::ordered_json{{"action", "closeMainWindow"}}.dump() + ";");
    } catch (const std::exception& error) {
        Normal(std::string("SendExitGameToIPC Error:") + error.what() + "," + Engine::TraceOf(error));
    }
}

}  // namespace GameFrameWork
