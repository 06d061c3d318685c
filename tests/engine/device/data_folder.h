/*
 * Gives device tests a private folder tree and points the process-wide `Application` at it, so
 * that they never touch real data. A derived fixture that overrides `SetUp` or `TearDown` has to
 * call the versions here as well.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/device/application.h"

namespace Engine {

/// Gives each test a fresh data folder and package folder, and removes them afterwards.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        // The process id keeps parallel runs apart, and the counter keeps the tests of one process
        // apart.
        _root = std::filesystem::temp_directory_path() /
                ("device-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(_root / "package");
        Application::Configure({.data = _root / "data", .package = _root / "package"});
    }

    void TearDown() override {
        // Resets `Application` first, so that it no longer refers to a folder about to be deleted.
        Application::Configure({});
        std::filesystem::remove_all(_root);
    }

    std::filesystem::path data() const { return _root / "data"; }

    // A file that cannot be opened reads as empty text.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Creates the folders above the file, so tests can name deep paths directly.
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path _root;
};

}  // namespace Engine
