/*
 * Compares loading a generated text table and looking up one key with a bare split of the same
 * bytes, and limits the ratio to 8. Both sides read one shared buffer, so building the text is not
 * timed.
 */
#include "bench/support/bench.h"

#include "client/text/localization/x_localization.h"
#include "engine/device/application.h"

#include <filesystem>

#include <string>

namespace {

// The key looked up in the benchmark is the last row's, so it has to change together with this
// count.
constexpr int rowCount = 20000;

}  // namespace

BENCH(localization) {
    // Tables read the stored language setting, which lives in the data folder.
    const auto data = std::filesystem::temp_directory_path() / "bench-localization";
    std::filesystem::create_directories(data);
    Engine::Application::Configure({.data = data, .package = data / "package"});
    std::string text = "key,en\n";
    // The doubled backslash puts a literal backslash and n in the text, so each entry stays on one
    // line.
    for (int i = 0; i < rowCount; ++i)
        text += "ui_text_" + std::to_string(i) + ",The quick brown fox jumps over the lazy dog, row " +
                std::to_string(i) + "\\nsecond line\r\n";
    const Engine::Bytes bytes(text.begin(), text.end());
    auto parse = [&] {
        // A new table for each run, so that no run finds rows parsed by an earlier one.
        auto table = Engine::MakeRef<GameFrameWork::XLocalization>("bench.txt");
        table->loadFunction = [&](const std::string&) { return std::optional<Engine::Bytes>(bytes); };
        benchmark::DoNotOptimize(table->Get("ui_text_19999"));
    };
    // The floor: a bare split of the same bytes into rows and each row into its key and its text, as views.
    auto split = [&] {
        const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::size_t rows = 0, textBytes = 0;
        for (std::size_t at = 0; at < all.size();) {
            std::size_t stop = all.find('\n', at);
            if (stop == std::string_view::npos) stop = all.size();
            std::string_view row = all.substr(at, stop - at);
            if (row.ends_with('\r')) row.remove_suffix(1);
            const std::size_t comma = row.find(',');
            if (comma != std::string_view::npos) {
                ++rows;
                // Less the key and the comma: "ab,xyz" has size 6 and its comma at 2, which leaves
                // 3.
                textBytes += row.size() - comma - 1;
            }
            at = stop + 1;
        }
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(textBytes);
    };
    Bench::Ratio("parse a 20,000-row text table / split its bytes into keys and texts", parse, split, 8);
}
