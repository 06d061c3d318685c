// The API reference in docs/api is what the registry gives now: a type or member added without running
// `./dev docs` fails here.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/base/files.h"

namespace {

std::set<std::string> MarkdownFiles(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const std::filesystem::path& file : Engine::Files::List(folder))
        if (file.extension() == ".md") names.insert(file.filename().string());
    return names;
}

TEST(ApiReference, CommittedPagesAreCurrent) {
    const std::filesystem::path program = std::filesystem::path(GAME_CLIENT).parent_path() / "api-reference";
    const std::filesystem::path committed = "docs/api";
    const std::filesystem::path fresh = testing::TempDir() + "api-reference";
    std::filesystem::remove_all(fresh);
    ASSERT_EQ(std::system(fmt::format("'{}' --out '{}' --sources .", program.string(), fresh.string()).c_str()), 0);

    const std::set<std::string> pages = MarkdownFiles(fresh);
    ASSERT_TRUE(pages.contains("README.md"));
    ASSERT_TRUE(pages.contains("Engine.md"));
    EXPECT_EQ(MarkdownFiles(committed), pages) << "docs/api is out of date: run ./dev docs";
    for (const std::string& page : pages) {
        if (!std::filesystem::exists(committed / page)) continue;
        EXPECT_TRUE(Engine::Files::ReadText(committed / page) == Engine::Files::ReadText(fresh / page))
            << "docs/api/" << page << " is out of date: run ./dev docs";
    }
    std::filesystem::remove_all(fresh);
}

}  // namespace
