#pragma once

#include <benchmark/benchmark.h>

#include <functional>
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

/// Wall-clock seconds that one run of `work` takes, at best.
double Seconds(const Work& work);

/// Prints one line: `measured` must not exceed `limit`.
void Report(std::string_view name, double measured, double limit, std::string_view unit);

/// `work` may take `limit` times as long as `floor`. The two are measured in turns, so noise hits both.
void Ratio(std::string_view name, const Work& work, const Work& floor, double limit);
void Milliseconds(std::string_view name, const Work& work, double limit);

/// Once warm, `work` may call `operator new` `limit` times on this thread.
void Allocations(std::string_view name, const Work& work, int limit = 0);

bool AddGroup(std::string_view name, void (*run)());

}  // namespace Bench

#define BENCH(group)                                                          \
    static void Bench_##group();                                              \
    static const bool added_##group = Bench::AddGroup(#group, Bench_##group); \
    static void Bench_##group()
