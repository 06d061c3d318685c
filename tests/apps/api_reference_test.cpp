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

/// Writes the reference afresh from the project's sources, into a folder of the test's own.
std::filesystem::path WriteReference() {
    const std::filesystem::path program = std::filesystem::path(GAME_CLIENT).parent_path() / "api-reference";
    const std::filesystem::path fresh =
        testing::TempDir() + "api-reference-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(fresh);
    EXPECT_EQ(std::system(fmt::format("'{}' --out '{}' --sources .", program.string(), fresh.string()).c_str()), 0);
    return fresh;
}

TEST(ApiReference, CommittedPagesAreCurrent) {
    const std::filesystem::path committed = "docs/api";
    const std::filesystem::path fresh = WriteReference();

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

TEST(ApiReference, ParametersCarryTheNamesOfTheirDeclarations) {
    const std::filesystem::path fresh = WriteReference();
    // Each way of binding a member: a function through a short class name, an overload picked by a cast, a lambda
    // (its object first), a template shared by several classes, a free function as an extension, a constructor
    // whose declaration has defaults beyond the bound arguments, and out parameters after the arrow.
    const struct {
        const char* page;
        const char* row;
    } cases[] = {
        {"Client.JovScripts.Logic.Battle.md",
         "`InitMovePath(pathIndex: Int32, xz: Int32, data: List)` | Loading index 0"},
        {"Client.JovScripts.Logic.Battle.md",
         "`SetInstancePosition(object: SceneObject, entityId: Int32, layer: Int32, x: Single, y: Single, z: Single, "
         "fx: Single, fy: Single, fz: Single, sx: Single, sy: Single, sz: Single, worldSpace: Boolean = true)`"},
        {"Client.JovScripts.Logic.Battle.md",
         "`GetInstanceBone(object: SceneObject, boneName: String) → SceneObject, x: Single, y: Single, z: Single, fx: "
         "Single, fy: Single, fz: Single`"},
        {"Engine.md",
         "`SmoothDamp(current: Vector3, target: Vector3, velocity: Vector3, smoothTime: Single) → Vector3, "
         "velocityOut: Vector3`"},
        {"Engine.md", "| extension | `LookAt(target: Vector3, up: Vector3 = default)` |"},
        {"Engine.md", "`Engine.Keyframe(time: Single, value: Single) → Keyframe`"},
    };
    for (const auto& [page, row] : cases)
        EXPECT_NE(Engine::Files::ReadText(fresh / page).find(row), std::string::npos) << page << ": " << row;
    std::filesystem::remove_all(fresh);
}

}  // namespace
