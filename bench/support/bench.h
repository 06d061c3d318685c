#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <span>
#include <string_view>

/// Speed targets. A group measures things and reports each against its limit:
///
///     BENCH(events) {
///         Bench::Ratio("send to 10 handlers / 10 plain calls", send, plainCalls, 4);
///         Bench::Allocations("send", send);
///     }
///
/// Every group runs in a process of its own, from the project's root.
namespace Bench {

using Work = std::function<void()>;

/// Which time a figure is: the CPU time of the measuring thread, or the time on the wall (for work that waits or
/// runs on other threads).
enum class Clock { Cpu, Wall };

/// Seconds that one run of `work` takes, at best.
double Seconds(const Work& work, Clock clock = Clock::Wall);

/// Prints one line: `measured` must not exceed `limit`.
void Report(std::string_view name, double measured, double limit, std::string_view unit);

/// `work` may take `limit` times as long as `floor` on the wall. The two are measured in turns, so noise hits both.
void Ratio(std::string_view name, const Work& work, const Work& floor, double limit);
/// One run of `work` in milliseconds, at best; the unit names the clock (`cpu ms`, `wall ms`).
void Milliseconds(std::string_view name, const Work& work, double limit, Clock clock = Clock::Cpu);

/// Heap calls of one warm run on this thread: the malloc family (malloc, calloc, realloc, aligned_alloc,
/// posix_memalign and the like; free is none) and so also `operator new` and Lua's allocator.
struct HeapCalls {
    long own = 0;      ///< Made with no GL driver or sound library code on the stack.
    long driver = 0;   ///< Made inside the GL driver's libraries.
    long sound = 0;    ///< Made inside the sound library (as it queues streamed buffers).
    long watched = 0;  ///< Of `own`, made with one of the watched functions on the stack.
};

/// The most heap calls that one of a few warm runs of `work` makes. `watched` are functions of the program whose
/// share is counted apart, whatever they call in turn.
HeapCalls CountHeapCalls(const Work& work, std::span<const void* const> watched = {});

/// Once warm, `work` may make `limit` heap calls of its own on this thread (those inside the GL driver and the sound
/// library aside).
void Allocations(std::string_view name, const Work& work, int limit = 0);

bool AddGroup(std::string_view name, void (*run)());

}  // namespace Bench

#define BENCH(group)                                                          \
    static void Bench_##group();                                              \
    static const bool added_##group = Bench::AddGroup(#group, Bench_##group); \
    static void Bench_##group()
