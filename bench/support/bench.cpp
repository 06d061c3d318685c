#include "bench/support/bench.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "engine/base/console.h"

namespace {

constexpr int rounds = 9;
constexpr double secondsPerRound = 0.02;

thread_local long allocationCount = 0;
std::string_view currentGroup;

std::map<std::string_view, void (*)()>& Groups() {
    static std::map<std::string_view, void (*)()> groups;
    return groups;
}

class Stopwatch final : public benchmark::BenchmarkReporter {
public:
    /// Seconds for one run of `work`, averaged over a round.
    double Round(const Bench::Work& work) {
        benchmark::RegisterBenchmark("work",
                                     [&work](benchmark::State& state) {
                                         for (auto _ : state) work();
                                     })
            ->MinTime(secondsPerRound)
            ->UseRealTime();
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::ClearRegisteredBenchmarks();
        return _seconds;
    }

private:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        _seconds = runs.back().real_accumulated_time / static_cast<double>(runs.back().iterations);
    }

    double _seconds = 0;
};

bool anyOver = false;  // In a group's own process: a line of it was over its limit.
constexpr int overStatus = 2;

enum class Outcome { Ok, Over, Failed };

Outcome RunInOwnProcess(std::string_view name, void (*run)()) {
    const pid_t child = fork();
    if (child == 0) {
        currentGroup = name;
        const bool ran = Engine::Guarded(run);
        std::exit(!ran ? 1 : anyOver ? overStatus : 0);
    }
    int status = 1;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Outcome::Ok;
    if (WIFEXITED(status) && WEXITSTATUS(status) == overStatus) return Outcome::Over;
    fmt::print(stderr, "{}: failed\n", name);
    return Outcome::Failed;
}

}  // namespace

double Bench::Seconds(const Work& work) {
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) best = std::min(best, Stopwatch().Round(work));
    return best;
}

void Bench::Report(std::string_view name, double measured, double limit, std::string_view unit) {
    fmt::print("{:<84} {:>9.3g} {:<6} limit {:<6g} {}\n", fmt::format("{}: {}", currentGroup, name), measured, unit,
               limit, measured <= limit ? "ok" : "OVER");
    if (!(measured <= limit)) anyOver = true;
    std::fflush(stdout);
}

void Bench::Ratio(std::string_view name, const Work& work, const Work& floor, double limit) {
    double bestWork = std::numeric_limits<double>::max();
    double bestFloor = bestWork;
    for (int round = 0; round < rounds; ++round) {
        bestWork = std::min(bestWork, Stopwatch().Round(work));
        bestFloor = std::min(bestFloor, Stopwatch().Round(floor));
    }
    Report(name, bestWork / bestFloor, limit, "x");
}

void Bench::Milliseconds(std::string_view name, const Work& work, double limit) {
    Report(name, Seconds(work) * 1000, limit, "ms");
}

void Bench::Allocations(std::string_view name, const Work& work, int limit) {
    for (int round = 0; round < rounds; ++round) work();
    long most = 0;
    for (int round = 0; round < rounds; ++round) {
        const long before = allocationCount;
        work();
        most = std::max(most, allocationCount - before);
    }
    Report(name, static_cast<double>(most), limit, "allocs");
}

bool Bench::AddGroup(std::string_view name, void (*run)()) { return Groups().emplace(name, run).second; }

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

int main(int argc, char** argv) {
    const std::string_view filter = argc > 1 ? argv[1] : "";
    int over = 0;
    int failed = 0;
    for (const auto& [name, run] : Groups()) {
        if (name.find(filter) == std::string_view::npos) continue;
        const Outcome outcome = RunInOwnProcess(name, run);
        over += outcome == Outcome::Over;
        failed += outcome == Outcome::Failed;
    }
    // A miss must be seen: any line over its limit, or a group that did not run, fails the run.
    if (over) fmt::print("{} group(s) with a line OVER its limit\n", over);
    return over || failed ? 1 : 0;
}
