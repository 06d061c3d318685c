// Runs the game client as a program on a small package written here, and reads back the pixels it drew.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/bundle_writer.h"
#include "engine/content/image_data.h"
#include "engine/graphics/text_render/display_text.h"
#include "tests/engine/content/content_fixtures.h"
#include "tests/engine/graphics/import/cube_model.h"

namespace Engine {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// The saved fields of the renderers that the scene fills.
constexpr std::string_view meshField = "_mesh";            // MeshFilter: its mesh.
constexpr std::string_view materialsField = "_materials";  // Renderer: its materials.
constexpr std::string_view spriteField = "_sprite";        // SpriteRenderer: its sprite.
constexpr std::string_view tintField = "_color";           // SpriteRenderer: its colour.
constexpr std::string_view textField = "_text";            // TextMesh: its text.

// 360x640 with an orthographic half-height of 3.2: 100 pixels per world unit, the origin at pixel (180, 320).
constexpr int width = 360, height = 640;
int PixelX(float x) { return int(180 + 100 * x); }
int PixelY(float y) { return int(320 + 100 * y); }

std::string Object(int id, std::string_view name, std::string_view position, std::string_view components,
                   std::string_view extra = "") {
    return fmt::format(R"({{"id": {}, "name": "{}", "position": {}, {} "components": [{}]}})", id, name, position,
                       extra, components);
}

std::string Text(int id, std::string_view text, float y) {
    return Object(id, "text", fmt::format(R"({{"x": 0, "y": {}, "z": 0}})", y),
                  fmt::format(R"({{"id": {}, "type": "Engine.TextMesh", "fields": {{"{}": "{}",
                               "characterSize": 0.01, "anchor": "MiddleCenter"}}}})",
                              id * 10 + 1, textField, text));
}

std::string Sprite(int id, std::string_view colour, float x, float z) {
    return Object(id, "sprite", fmt::format(R"({{"x": {}, "y": -0.5, "z": {}}})", x, z),
                  fmt::format(R"({{"id": {}, "type": "Engine.SpriteRenderer", "fields": {{
                      "{}": {{"asset": "white.png"}}, "{}": {}}}}})",
                              id * 10 + 1, spriteField, tintField, colour),
                  R"("scale": {"x": 30, "y": 30, "z": 1},)");
}

/// A package: the model in one bundle, the sprite picture in another, a scene with a camera, the cube, two
/// half-transparent sprites that overlap and three lines of text.
void WritePackage(const std::filesystem::path& package) {
    std::filesystem::create_directories(package / "bundles");
    BundleWriter models;
    models.Add("models/cube.gltf", Testing::CubeGltf("crate.png"));
    models.Add("models/crate.png", Testing::SolidPng(4, 4, {255, 160, 0, 255}));
    models.Write(package / "bundles" / "models.bundle");
    BundleWriter sprites;
    sprites.Add("sprites/white.png", Testing::SolidPng(4, 4, {255, 255, 255, 255}));
    sprites.Write(package / "bundles" / "sprites.bundle");

    const std::string arabic = DisplayText::Shape("مرحبا بالعالم");
    const std::string scene = fmt::format(
        R"({{"objects": [{}, {}, {}, {}, {}, {}, {}]}})",
        Object(1, "camera", R"({"x": 0, "y": 0, "z": -10})",
               R"({"id": 11, "type": "Engine.Camera", "fields": {"orthographic": true, "orthographicSize": 3.2,
                   "backgroundColor": {"r": 0, "g": 0, "b": 0, "a": 1}}})",
               R"("tag": "MainCamera",)"),
        Object(
            2, "cube", R"({"x": 0, "y": 1.6, "z": 0})",
            fmt::format(R"({{"id": 21, "type": "Engine.MeshFilter", "fields": {{"{}": {{"asset": "cube.gltf"}}}}}},
                  {{"id": 22, "type": "Engine.MeshRenderer", "fields": {{"{}": [{{"asset": "cube.gltf"}}]}}}})",
                        meshField, materialsField),
            R"("rotation": {"x": 0.2798, "y": 0.3647, "z": 0.1159, "w": 0.8805}, "scale": {"x": 1.6, "y": 1.6, "z": 1.6},)"),
        Sprite(3, R"({"r": 1, "g": 0, "b": 0, "a": 0.5})", -0.3f, 0),
        Sprite(4, R"({"r": 0, "g": 0, "b": 1, "a": 0.5})", 0.3f, -0.1f), Text(5, "Hello", -1.6f),
        Text(6, "你好世界", -2.2f), Text(7, arabic, -2.8f));
    std::ofstream(package / "boot.scene") << scene;
}

struct ClientRun {
    int exitCode;
    std::string errors;
};

ClientRun RunClient(const std::string& arguments, const std::string& environment = "") {
    const std::filesystem::path errors =
        std::filesystem::temp_directory_path() / fmt::format("client-{}.err", getpid());
    const std::string command = fmt::format("{} {} {} 2>{}", environment, GAME_CLIENT, arguments, errors.string());
    const int status = std::system(command.c_str());
    ClientRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ""};
    std::ifstream file(errors);
    run.errors.assign(std::istreambuf_iterator<char>(file), {});
    std::filesystem::remove(errors);
    return run;
}

bool Near(const Rgba& pixel, const Rgba& expected, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(pixel[i]) - int(expected[i])) > tolerance) return false;
    return true;
}

std::string Describe(const Rgba& p) { return fmt::format("({}, {}, {})", p[0], p[1], p[2]); }

/// How many pixels of a rectangle are lit (any channel above the background), for text.
int LitPixels(const ImageData& image, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = image.Pixel(x, y);
            if (p[0] > 96 && p[1] > 96 && p[2] > 96) ++lit;
        }
    return lit;
}

TEST(GameClient, DrawsAPackagedSceneHeadless) {
    Testing::TempFolder folder;
    WritePackage(folder / "package");
    const std::filesystem::path shot = std::filesystem::path("build/test-output/game-client.png");
    std::filesystem::create_directories(shot.parent_path());
    std::filesystem::remove(shot);
    const ClientRun run =
        RunClient(fmt::format("--package {} --data {} --headless --frames 3 --screenshot {}",
                              (folder / "package").string(), (folder / "data").string(), shot.string()));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("rror"), std::string::npos) << run.errors;
    const ImageData image = ImageData::Decode(Testing::ReadFile(shot));
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);

    // The sprites: 1.2 units wide, red left of blue, blue drawn last; premultiplied halves over black.
    const Rgba red = image.Pixel(PixelX(-0.7f), PixelY(-0.5f)), blue = image.Pixel(PixelX(0.7f), PixelY(-0.5f)),
               both = image.Pixel(PixelX(0), PixelY(-0.5f));
    EXPECT_TRUE(Near(red, {128, 0, 0, 255})) << Describe(red);
    EXPECT_TRUE(Near(blue, {0, 0, 128, 255})) << Describe(blue);
    EXPECT_TRUE(Near(both, {64, 0, 128, 255})) << Describe(both);

    // The cube: its orange texture, lit, so red over green over blue; the background around it.
    const Rgba cube = image.Pixel(PixelX(0), PixelY(1.6f));
    EXPECT_GT(cube[0], 60) << Describe(cube);
    EXPECT_GT(cube[0], cube[1]) << Describe(cube);
    EXPECT_GT(cube[1], cube[2]) << Describe(cube);
    EXPECT_TRUE(Near(image.Pixel(PixelX(-1.6f), PixelY(1.6f)), {0, 0, 0, 255}));

    // Each line of text puts ink around its centre and none far to the sides.
    for (const float y : {-1.6f, -2.2f, -2.8f}) {
        const int row = PixelY(y);
        EXPECT_GT(LitPixels(image, 60, row - 20, 300, row + 20), 100) << "the line at " << y;
        EXPECT_EQ(LitPixels(image, 0, row - 20, 20, row + 20), 0) << "the line at " << y;
    }
}

TEST(GameClient, SaysInOneLineWhenThereIsNoGl) {
    Testing::TempFolder folder;
    WritePackage(folder / "package");
    // With no EGL vendor library the loader finds no display at all.
    const ClientRun run = RunClient(fmt::format("--package {} --data {} --headless --frames 1",
                                                (folder / "package").string(), (folder / "data").string()),
                                    "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.starts_with("no usable GL: ")) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
}

TEST(GameClient, RejectsBadOptions) {
    EXPECT_NE(RunClient("--package /nowhere").exitCode, 0);  // --data is required.
    EXPECT_NE(RunClient("--package /nowhere --data /tmp/x --size 12by4").exitCode, 0);
}

}  // namespace
}  // namespace Engine
