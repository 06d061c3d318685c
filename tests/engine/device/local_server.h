#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Engine {

/// The local server (tools/local_server) as a child process of the test, with its ports. It is always stopped:
/// the destructor ends the one process it started, also when the test fails.
class LocalServer {
public:
    /// Serves `root` over HTTP, HTTPS with the test CA, and HTTPS with an untrusted certificate.
    explicit LocalServer(const std::filesystem::path& root) : _portsFile(root.parent_path() / "ports.json") {
        std::filesystem::remove(_portsFile);
        const std::string rootText = root.string(), portsText = _portsFile.string();
        std::vector<std::string> arguments = {"python3", "-m",          "tools.local_server", "--root",
                                              rootText,  "--untrusted", "--ports-file",       portsText};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&_pid, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
            _pid = 0;
            ADD_FAILURE() << "cannot start the local server";
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(_portsFile) && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = 0;
                ADD_FAILURE() << "the local server ended at start";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::ifstream file(_portsFile);
        _ports = nlohmann::json::parse(file, nullptr, false);
        if (!_ports.is_object()) ADD_FAILURE() << "the local server gave no ports";
    }

    ~LocalServer() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        for (int waited = 0; waited < 100; ++waited) {
            if (waitpid(_pid, nullptr, WNOHANG) == _pid) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// "http://127.0.0.1:PORT" for "http", "https", "https_untrusted" or "control".
    std::string Base(const std::string& port) const {
        const std::string scheme = port.starts_with("https") ? "https" : "http";
        return scheme + "://127.0.0.1:" + std::to_string(_ports.value(port, 0));
    }
    /// The port named "game", "http", ... as a number.
    int Port(const std::string& port) const { return _ports.value(port, 0); }
    std::filesystem::path ca() const { return _ports.value("ca", ""); }

    /// Every request the content ports recorded, oldest first.
    std::vector<nlohmann::json> Requests() const {
        std::vector<nlohmann::json> requests;
        std::ifstream file(_ports.value("sink", ""));
        for (std::string line; std::getline(file, line);) requests.push_back(nlohmann::json::parse(line));
        return requests;
    }

private:
    std::filesystem::path _portsFile;
    nlohmann::json _ports;
    pid_t _pid = 0;
};

}  // namespace Engine
