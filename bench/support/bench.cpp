/*
 * Runs the registered groups one after another, each in a forked child, and turns their exit
 * statuses into the program's own. Timing goes through Google Benchmark, with the best of several
 * rounds taken as the figure. Heap calls are counted by replacing the malloc family: the hooks
 * bump thread-local counters and, during a count, walk the stack to see whether driver, sound or
 * watched code is on it. The address ranges for that must be filled in before a count starts.
 * Report collects misses in a flag that the child hands back as its exit status.
 */
#include "bench/support/bench.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unwind.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/base/console.h"
#include "engine/base/error.h"

namespace {

// Nine rounds of at least about 0.02 seconds each; the best one is kept.
constexpr int rounds = 9;
constexpr double secondsPerRound = 0.02;

std::string_view currentGroup;

// A local static, because groups are added by static initialisers in other files, which may run
// before this file's own globals are set up. The keys are views, so a name must last as long as
// the program; BENCH passes literals.
std::map<std::string_view, void (*)()>& Groups() {
    static std::map<std::string_view, void (*)()> groups;
    return groups;
}

class Stopwatch final : public benchmark::BenchmarkReporter {
public:
    /// Seconds for one run of `work` on `clock`, averaged over a round.
    double Round(const Bench::Work& work, Bench::Clock clock) {
        // The library keeps a reference to `work`, which is fine because the benchmark runs and is
        // cleared before Round returns. Without the clearing, the next round would run this
        // benchmark again as well.
        auto* registered = benchmark::RegisterBenchmark("work", [&work](benchmark::State& state) {
                               for (auto _ : state) work();
                           })->MinTime(secondsPerRound);
        if (clock == Bench::Clock::Wall) registered->UseRealTime();
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::ClearRegisteredBenchmarks();
        return clock == Bench::Clock::Wall ? _wall : _cpu;
    }

private:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        // The accumulated times cover all iterations of the run: 0.02 seconds over 1,000
        // iterations is 0.00002 seconds for one.
        const auto iterations = static_cast<double>(runs.back().iterations);
        _wall = runs.back().real_accumulated_time / iterations;
        _cpu = runs.back().cpu_accumulated_time / iterations;
    }

    double _wall = 0;
    double _cpu = 0;
};

bool anyOver = false;  // In a group's own process: a line of it was over its limit.
constexpr int overStatus = 2;

enum class Outcome { Ok, Over, Failed };

// The child never returns to the caller: it exits with 0 when all is well, 1 when the group failed
// and 2 when a line was over its limit. A crash is then the loss of one group, and nothing a group
// registers or leaves behind reaches the next.
Outcome RunInOwnProcess(std::string_view name, void (*run)()) {
    const pid_t child = fork();
    if (child == 0) {
        currentGroup = name;
        const bool ran = Engine::Guarded(run);
        std::exit(!ran ? 1 : anyOver ? overStatus : 0);
    }
    // Not the status of a normal exit, so if fork or waitpid fails the group counts as failed.
    int status = 1;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Outcome::Ok;
    if (WIFEXITED(status) && WEXITSTATUS(status) == overStatus) return Outcome::Over;
    fmt::print(stderr, "{}: failed\n", name);
    return Outcome::Failed;
}

// Heap calls. The program replaces the malloc family, so that every heap call of a thread passes here whoever makes
// it: C++, C libraries, Lua's allocator, the GL driver. Counting is a thread-local increment; only while a count
// is being taken is the stack walked to tell where a call came from.

struct Range {
    // `end` is the first address past the code, so neighbouring ranges do not overlap.
    std::uintptr_t begin, end;
    bool Holds(std::uintptr_t at) const { return at >= begin && at < end; }
};

constexpr std::size_t maxRanges = 64;
constexpr int maxFrames = 96;

struct Attribution {
    std::array<Range, maxRanges> driver{};  // Code of the GL driver's libraries.
    std::size_t driverCount = 0;
    std::array<Range, maxRanges> sound{};  // Code of the sound library.
    std::size_t soundCount = 0;
    std::array<Range, maxRanges> watched{};  // Code of the watched functions.
    std::size_t watchedCount = 0;
};

Attribution attribution;  // Filled before a count, read inside the hooks.

// These counters only grow; a count is the difference between two readings on the same thread.
thread_local long heapCalls = 0;
thread_local long driverCalls = 0;
thread_local long soundCalls = 0;
thread_local long watchedCalls = 0;
thread_local bool attributing = false;  // A count is being taken on this thread.
thread_local bool walking = false;      // The stack walk itself may reach the heap: those calls are not looked at.

struct Walk {
    bool driver = false;
    bool sound = false;
    bool watched = false;
    int frames = 0;
};

// Called for each frame from the innermost outwards. Driver or sound code settles the matter and
// ends the walk; a watched function does not, since driver code further out would still claim the
// call. The frame limit bounds the cost on deep stacks.
_Unwind_Reason_Code VisitFrame(_Unwind_Context* context, void* state) {
    auto& walk = *static_cast<Walk*>(state);
    const auto at = static_cast<std::uintptr_t>(_Unwind_GetIP(context));
    for (std::size_t i = 0; i < attribution.driverCount; ++i) walk.driver |= attribution.driver[i].Holds(at);
    for (std::size_t i = 0; i < attribution.soundCount; ++i) walk.sound |= attribution.sound[i].Holds(at);
    for (std::size_t i = 0; i < attribution.watchedCount; ++i) walk.watched |= attribution.watched[i].Holds(at);
    return walk.driver || walk.sound || ++walk.frames == maxFrames ? _URC_END_OF_STACK : _URC_NO_REASON;
}

void CountHeapCall() {
    ++heapCalls;
    if (!attributing || walking) return;
    // Set before the walk: a heap call made by the unwinder comes back into this function and must
    // return at the check above, or it would recurse without end.
    walking = true;
    Walk walk;
    _Unwind_Backtrace(VisitFrame, &walk);
    walking = false;
    // A call goes to one share at most: driver first, then sound, then watched. One made by the
    // driver beneath a watched function counts as the driver's.
    driverCalls += walk.driver;
    soundCalls += !walk.driver && walk.sound;
    watchedCalls += !walk.driver && !walk.sound && walk.watched;
}

// The shared objects of the GL stack: the dispatch libraries, Mesa's drivers and the compiler they use; and the
// sound library, which allocates as streamed buffers are queued.
constexpr std::array<std::string_view, 8> driverLibraries = {"libGLESv2",  "libEGL",  "libGLdispatch", "libglapi",
                                                             "libgallium", "_dri.so", "libLLVM",       "libgbm"};
constexpr std::string_view soundLibrary = "libopenal";

void AddRanges(dl_phdr_info* info, std::array<Range, maxRanges>& ranges, std::size_t& count) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& header = info->dlpi_phdr[i];
        // Only executable segments matter, since the walk compares instruction addresses.
        if (header.p_type != PT_LOAD || !(header.p_flags & PF_X)) continue;
        if (count == maxRanges) throw Engine::Error("too many library segments to tell apart");
        // Segment addresses in the header are relative to where the library was loaded.
        const std::uintptr_t begin = info->dlpi_addr + header.p_vaddr;
        ranges[count++] = {begin, begin + header.p_memsz};
    }
}

int AddLibrary(dl_phdr_info* info, std::size_t, void*) {
    const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
    // Matches part of the path, so directories and version suffixes do not matter. The driver's
    // names are tried first.
    if (std::any_of(driverLibraries.begin(), driverLibraries.end(),
                    [&](std::string_view name) { return path.find(name) != std::string_view::npos; }))
        AddRanges(info, attribution.driver, attribution.driverCount);
    else if (path.find(soundLibrary) != std::string_view::npos)
        AddRanges(info, attribution.sound, attribution.soundCount);
    // Anything but 0 would end the iteration before the remaining libraries were seen.
    return 0;
}

void Prepare(std::span<const void* const> watched) {
    // Starts from empty ranges, so those of an earlier count neither linger nor use up the room.
    attribution = {};
    dl_iterate_phdr(AddLibrary, nullptr);
    if (watched.size() > maxRanges) throw Engine::Error("too many watched functions");
    for (const void* function : watched) {
        Dl_info info{};
        void* entry = nullptr;
        // Plain dladdr gives only the start of a function. The symbol entry asked for here also
        // holds its size, which is needed for the end of the range.
        const bool found = dladdr1(function, &info, &entry, RTLD_DL_SYMENT) != 0;
        const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
        if (!found || !symbol || symbol->st_size == 0)
            throw Engine::Error("a watched function has no symbol: the program must export its symbols");
        const auto begin = reinterpret_cast<std::uintptr_t>(info.dli_saddr);
        attribution.watched[attribution.watchedCount++] = {begin, begin + symbol->st_size};
    }
}

}  // namespace

// The malloc family, counted and handed to the C library's own allocator.
extern "C" {
// The C library's own entry points. Calling malloc from the hooks would only lead back to the
// hooks.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);

void* malloc(std::size_t size) noexcept {
    CountHeapCall();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    CountHeapCall();
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) noexcept {
    CountHeapCall();
    return __libc_realloc(memory, size);
}
void* reallocarray(void* memory, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    // A product that wraps would ask for too little: 2^61 elements of 8 bytes come to 0. Such a
    // request is refused and the old block is left as it was.
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    // Through the replaced realloc, which does the counting, so this is one call and not two.
    return realloc(memory, bytes);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    CountHeapCall();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    // A power of two shares no bit with the number below it: 16 & 15 is 0, but 24 & 23 is 16 and
    // is refused. Errors are returned, and `out` is written only on success.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* memory = memalign(alignment, size);
    if (!memory) return ENOMEM;
    *out = memory;
    return 0;
}
void* valloc(std::size_t size) noexcept { return memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size); }
void* pvalloc(std::size_t size) noexcept {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with pages of 4,096 bytes, 5,000 becomes 8,192 and 4,096 stays as
    // it is.
    return memalign(page, (size + page - 1) / page * page);
}
void free(void* memory) noexcept { __libc_free(memory); }
}

double Bench::Seconds(const Work& work, Clock clock) {
    double best = std::numeric_limits<double>::max();
    // The minimum, because other load on the machine can mostly only add time.
    for (int round = 0; round < rounds; ++round) best = std::min(best, Stopwatch().Round(work, clock));
    return best;
}

void Bench::Report(std::string_view name, double measured, double limit, std::string_view unit) {
    fmt::print("{:<84} {:>9.3g} {:<7} limit {:<6g} {}\n", fmt::format("{}: {}", currentGroup, name), measured, unit,
               limit, measured <= limit ? "ok" : "OVER");
    // Written as a negation so that a figure that is not a number, such as 0 / 0, also counts as
    // over.
    if (!(measured <= limit)) anyOver = true;
    // Lines already reported survive if the group crashes later.
    std::fflush(stdout);
}

// The best round of each side is divided, not the ratios of single rounds: 6 ms against 2 ms gives
// 3x.
void Bench::Ratio(std::string_view name, const Work& work, const Work& floor, double limit) {
    double bestWork = std::numeric_limits<double>::max();
    double bestFloor = bestWork;
    for (int round = 0; round < rounds; ++round) {
        bestWork = std::min(bestWork, Stopwatch().Round(work, Clock::Wall));
        bestFloor = std::min(bestFloor, Stopwatch().Round(floor, Clock::Wall));
    }
    Report(name, bestWork / bestFloor, limit, "x");
}

void Bench::Milliseconds(std::string_view name, const Work& work, double limit, Clock clock) {
    Report(name, Seconds(work, clock) * 1000, limit, clock == Clock::Cpu ? "cpu ms" : "wall ms");
}

Bench::HeapCalls Bench::CountHeapCalls(const Work& work, std::span<const void* const> watched) {
    // Warm runs first, so that caches and buffers that grow once are not counted.
    for (int round = 0; round < rounds; ++round) work();
    Prepare(watched);  // After the warm runs, which may have loaded more of the driver.
    HeapCalls most;
    for (int round = 0; round < rounds; ++round) {
        const long calls = heapCalls, driver = driverCalls, sound = soundCalls, inWatched = watchedCalls;
        attributing = true;
        work();
        attributing = false;
        const long driverNow = driverCalls - driver, soundNow = soundCalls - sound;
        most.driver = std::max(most.driver, driverNow);
        most.sound = std::max(most.sound, soundNow);
        // What is left after the other shares: 12 calls with 7 in the driver and 2 in the sound
        // library leave 3. Each field keeps its own maximum, so the fields may come from different
        // rounds.
        most.own = std::max(most.own, heapCalls - calls - driverNow - soundNow);
        most.watched = std::max(most.watched, watchedCalls - inWatched);
    }
    return most;
}

void Bench::Allocations(std::string_view name, const Work& work, int limit) {
    Report(name, static_cast<double>(CountHeapCalls(work).own), limit, "allocs");
}

// False if the name is taken; the group added first then stays.
bool Bench::AddGroup(std::string_view name, void (*run)()) { return Groups().emplace(name, run).second; }

int main(int argc, char** argv) {
    const std::string_view filter = argc > 1 ? argv[1] : "";
    int over = 0;
    int failed = 0;
    for (const auto& [name, run] : Groups()) {
        // The filter may be any part of a name: "scene" picks both scene_frame and
        // scene_instantiate. Without an argument every group runs.
        if (name.find(filter) == std::string_view::npos) continue;
        const Outcome outcome = RunInOwnProcess(name, run);
        over += outcome == Outcome::Over;
        failed += outcome == Outcome::Failed;
    }
    // A miss must be seen: any line over its limit, or a group that did not run, fails the run.
    if (over) fmt::print("{} group(s) with a line OVER its limit\n", over);
    return over || failed ? 1 : 0;
}
