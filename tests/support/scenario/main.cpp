// scenario: boots the client headless and plays a Lua file against it (see scenario_runner.h).
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/base/console.h"
#include "tests/support/scenario/scenario_runner.h"

int main(int argc, char** argv) {
    Engine::Console::SetEcho(true);
    Scenario::Options options{.package = SAMPLE_PACKAGE};
    CLI::App cli("Boots the client headless and runs FILE.lua after the main table's Start.", "scenario");
    std::string size = "360x640";
    cli.add_option("--package", options.package, "the installed package (default: the packed sample)");
    cli.add_option("--data", options.data, "the data folder (default: a fresh one, removed at the end)");
    cli.add_option("--settings", options.settings, "the settings file (default: the package's settings.json)");
    cli.add_option("--size", size, "the frame size, WxH")->capture_default_str();
    cli.add_option("--dt", options.dt, "seconds every frame lasts")->check(CLI::PositiveNumber);
    cli.add_option("file", options.file, "the scenario")->required()->check(CLI::ExistingFile);
    try {
        cli.parse(argc, argv);
        char x = 0, rest = 0;
        // Exactly three conversions must succeed: "360x640" gives 360, 'x' and 640 and stops
        // there, "360" gives one, and "360x640p" also fills `rest` and makes four. The separator
        // and the sign of both numbers are checked afterwards, so "360:640" and "0x640" are
        // refused too.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &options.width, &x, &options.height, &rest) != 3 || x != 'x' ||
            options.width < 1 || options.height < 1)
            throw CLI::ValidationError("--size", "expected WxH, such as 360x640, not " + size);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports a request for help through this exception type as well, so `exit` prints
        // either the help or the error and returns the code that fits.
        return cli.exit(error);
    }
    return Scenario::Runner::Run(options);
}
