#include "bench/support/bench.h"

#include "client/text/localization/x_localization.h"
#include "engine/device/application.h"

#include <filesystem>

#include <string>

namespace {

constexpr int rowCount = 20000;

}  // namespace

BENCH(localization) {
    // Tables read the stored language setting, which lives in the data folder.
    const auto data = std::filesystem::temp_directory_path() / "bench-localization";
    std::filesystem::create_directories(data);
    Engine::Application::Configure({.data = data, .package = data / "package"});
    std::string text = "key,en\n";
    for (int i = 0; i < rowCount; ++i)
        text += "ui_text_" + std::to_string(i) + ",The quick brown fox jumps over the lazy dog, row " +
                std::to_string(i) + "\\nsecond line\r\n";
    const Engine::Bytes bytes(text.begin(), text.end());
    auto parse = [&] {
        auto table = Engine::MakeRef<GameFrameWork::XLocalization>("bench.txt");
        table->loadFunction = [&](const std::string&) { return std::optional<Engine::Bytes>(bytes); };
        benchmark::DoNotOptimize(table->Get("ui_text_19999"));
    };
    // The floor: cutting the same bytes into lines, which any reader does.
    auto lines = [&] { benchmark::DoNotOptimize(GameFrameWork::ReadLocalizationLines(bytes)); };
    Bench::Milliseconds("parse a 20,000-row text table", parse, 10);
    Bench::Ratio("parse a 20,000-row text table / cut it into lines", parse, lines, 8);
}
