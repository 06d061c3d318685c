// From starting the client's process to the first frame that draws the sample's city: the boot, the scripts' start,
// the boot bar running full, the scene and the menu. The floor is the same program started and ended at once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/support/bench.h"
#include "engine/base/error.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view cityShown = "the city is on the screen";  // The sample's line at that frame.
constexpr int enoughFrames = 3000;                                   // The city comes long before.
constexpr int runs = 5;                                              // The best of them counts.

/// Seconds from the start of `game-client ARGS` to the line `until` on its output, or to its exit without one.
/// The process is ended once the line has come.
double Start(const std::string& args, std::string_view until) {
    int pipe[2];
    if (::pipe(pipe) != 0) throw Engine::Error("no pipe");
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        ::dup2(pipe[1], STDOUT_FILENO);
        ::dup2(pipe[1], STDERR_FILENO);
        ::close(pipe[0]);
        ::execl("/bin/sh", "sh", "-c", (std::string("exec ") + GAME_CLIENT + " " + args).c_str(), nullptr);
        ::_exit(127);
    }
    ::close(pipe[1]);
    std::string seen;
    std::array<char, 4096> chunk;
    bool found = until.empty();
    while (!found) {
        const ssize_t got = ::read(pipe[0], chunk.data(), chunk.size());
        if (got <= 0) break;
        seen.append(chunk.data(), std::size_t(got));
        found = seen.find(until) != std::string::npos;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (found && !until.empty()) ::kill(child, SIGTERM);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!found) throw Engine::Error("the client ended without \"{}\"", until);
    return seconds;
}

double Best(const std::string& args, std::string_view until) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) best = std::min(best, Start(args, until));
    return best;
}

}  // namespace

BENCH(sample_start) {
    const fs::path data = fs::temp_directory_path() / fmt::format("sample_start_{}", getpid());
    // A fresh data folder each time: a first start, which unpacks nothing but writes its version files.
    const std::string args =
        fmt::format("--package {} --data {} --headless --frames {}", SAMPLE_PACKAGE, data.string(), enoughFrames);
    double city = 1e9;
    for (int i = 0; i < runs; ++i) {
        fs::remove_all(data);
        city = std::min(city, Start(args, cityShown));
    }
    fs::remove_all(data);
    const double floor = Best("--help", "");
    Bench::Report(fmt::format("process start to the sample's city on screen, {:.0f} wall ms / the bare program's "
                              "start and exit, {:.1f} wall ms",
                              city * 1000, floor * 1000),
                  city / floor, 350, "x");
}
