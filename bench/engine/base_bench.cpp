/*
 * Times two base utilities against well-known counterparts: lookups in the ordered map against
 * std::unordered_map, and number formatting against fmt. Inputs are built before timing, and both
 * sides of a ratio walk the same list and feed a running total that keeps the compiler from
 * dropping the work.
 */
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/bench.h"
#include "engine/base/number_text.h"
#include "engine/base/ordered_map.h"

BENCH(ordered_map) {
    constexpr int count = 1000;
    std::vector<std::string> keys;
    // The multiplier spreads the digits but keeps the keys distinct; the largest, 999 × 7919 =
    // 7,911,081, fits an int.
    for (int i = 0; i < count; ++i) keys.push_back("key" + std::to_string(i * 7919));
    Engine::OrderedMap<std::string, int> ordered;
    std::unordered_map<std::string, int> plain;
    for (int i = 0; i < count; ++i) {
        ordered.Set(keys[static_cast<std::size_t>(i)], i);
        plain.emplace(keys[static_cast<std::size_t>(i)], i);
    }
    long sum = 0;
    const auto lookOrdered = [&] {
        // Dereferences the result unchecked, which holds because each key was inserted above. A
        // lookup of missing keys would need a test here and in the plain loop.
        for (const std::string& key : keys) sum += *ordered.Find(key);
        benchmark::DoNotOptimize(sum);
    };
    const auto lookPlain = [&] {
        for (const std::string& key : keys) sum += plain.find(key)->second;
        benchmark::DoNotOptimize(sum);
    };
    Bench::Ratio("1000 lookups / unordered_map", lookOrdered, lookPlain, 1.5);
    Bench::Allocations("1000 lookups", lookOrdered);
}

BENCH(number_text) {
    std::vector<double> values;
    // Dividing by 7 gives mostly long fractions, so the formatters have many digits to produce;
    // the first value is 0.
    for (int i = 0; i < 1000; ++i) values.push_back(i * 1234.5678 / 7);
    std::size_t length = 0;
    Bench::Ratio(
        "General15 of 1000 doubles / fmt's shortest",
        [&] {
            for (double value : values) length += Engine::NumberText::General15(value).size();
            benchmark::DoNotOptimize(length);
        },
        [&] {
            for (double value : values) length += fmt::format("{}", value).size();
            benchmark::DoNotOptimize(length);
        },
        3);
}
