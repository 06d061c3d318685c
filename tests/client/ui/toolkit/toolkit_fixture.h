#pragma once

#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_root.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

/// A headless screen with a UI root whose units are its pixels, its camera, a small generated atlas, and frames
/// that run the toolkit's passes and draw.
class ToolkitTest : public testing::Test {
public:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    explicit ToolkitTest(int width = 120, int height = 160)
        : width(width),
          height(height),
          context(
              std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = width, .height = height})) {
        Engine::Graphics::SetRenderTarget(nullptr);
        passes = Engine::Player::AddPhase(Engine::Player::Phase::Animation, [] {
            WidgetRect::StaticUpdate();
            WidgetPanel::StaticLateUpdate();
        });
        root = Engine::SceneObject::Create("UI Root");
        WidgetRoot* scaler = root->AddComponent<WidgetRoot>();
        scaler->manualWidth = width, scaler->manualHeight = height;
        scaler->fitWidth = false, scaler->fitHeight = true;
        scaler->UpdateScale();
        eye = Engine::SceneObject::Create("Camera");
        eye->transform().SetParent(&root->transform(), false);
        eye->transform().SetLocalPosition({0, 0, -100});
        camera = eye->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        camera->nearClipPlane = 0.01f;
        camera->farClipPlane = 10;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    ~ToolkitTest() override {
        Engine::Player::RemovePhase(passes);
        WidgetCamera::ClearDelegates();
        Engine::Player::Shutdown();
        Engine::Graphics::ReleaseDevice();
    }

    /// A child of `parent` (the root by default) with a component of type T.
    template <class T>
    T* Add(const std::string& name, Engine::SceneObject* parent = nullptr, Engine::Vector3 at = {0, 0, 0}) {
        Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create(name);
        object->transform().SetParent(&(parent ? parent : root.get())->transform(), false);
        object->transform().SetLocalPosition(at);
        return object->AddComponent<T>();
    }

    /// 64 x 64: "white" (solid, 16 x 16), "frame" (16 x 16, a 4-pixel red border around blue, border 4),
    /// "arrow" (16 x 16, green left half, yellow right half), "disc" (16 x 16 white disc).
    static Engine::Ref<WidgetAtlas> MakeAtlas(const std::string& materialPath = {}) {
        auto texture = Engine::MakeRef<Engine::Texture2D>(64, 64);
        std::vector<Engine::Color> pixels(64 * 64, Engine::Color{0, 0, 0, 0});
        auto put = [&](int x, int yFromTop, Engine::Color c) { pixels[std::size_t((63 - yFromTop) * 64 + x)] = c; };
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                put(x, y, {1, 1, 1, 1});
                const bool edge = x < 4 || y < 4 || x >= 12 || y >= 12;
                put(16 + x, y, edge ? Engine::Color{1, 0, 0, 1} : Engine::Color{0, 0, 1, 1});
                put(32 + x, y, x < 8 ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 1, 0, 1});
                const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
                if (dx * dx + dy * dy <= 56) put(48 + x, y, {1, 1, 1, 1});
            }
        texture->SetPixels(pixels);
        texture->SetFilterMode(Engine::FilterMode::Point);
        texture->Apply();
        std::string json = R"({"sprites": [
            {"name": "white", "x": 0, "y": 0, "width": 16, "height": 16},
            {"name": "frame", "x": 16, "y": 0, "width": 16, "height": 16, "border": [4, 4, 4, 4]},
            {"name": "arrow", "x": 32, "y": 0, "width": 16, "height": 16},
            {"name": "disc", "x": 48, "y": 0, "width": 16, "height": 16}])";
        if (!materialPath.empty()) json += R"(, "materialPath": ")" + materialPath + "\"";
        json += "}";
        return WidgetAtlas::Parse(json, texture, "test atlas");
    }

    WidgetSprite* Sprite(const std::string& name, Engine::Vector3 at, int w, int h,
                         Engine::SceneObject* parent = nullptr) {
        WidgetSprite* sprite = Add<WidgetSprite>(name, parent, at);
        if (!atlas) atlas = MakeAtlas();
        sprite->SetAtlas(atlas.get());
        sprite->SetSpriteName(name);
        sprite->SetDimensions(w, h);
        return sprite;
    }

    /// Runs frames and draws the last.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Engine::Input::BeginFrame();
            Engine::Player::Step(1.0f / 30);
        }
        context->BindBackBuffer();
        camera->Render();
    }

    /// A pixel of the screen, x from the left and y from the top, in 0..255.
    std::array<uint8_t, 4> Pixel(int x, int yFromTop) {
        return context->ReadBackBuffer().Pixel(x, height - 1 - yFromTop);
    }
    /// The screen position of a UI point, x from the left and y from the top, for a root centred on the screen.
    int ScreenX(float ui) const { return int(float(width) / 2 + ui); }
    int ScreenY(float ui) const { return int(float(height) / 2 - ui); }

    /// Injects a press, moves and a release at UI points, a frame each.
    void Tap(Engine::Vector2 at) {
        Engine::Input::Press(float(width) / 2 + at.x, float(height) / 2 + at.y);
        Frame();
        Engine::Input::Release();
        Frame();
    }
    void DragFrom(Engine::Vector2 from, Engine::Vector2 to, int steps = 4) {
        Engine::Input::Press(float(width) / 2 + from.x, float(height) / 2 + from.y);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            Engine::Input::Move(float(width) / 2 + from.x + (to.x - from.x) * t,
                                float(height) / 2 + from.y + (to.y - from.y) * t);
            Frame();
        }
        Engine::Input::Release();
        Frame();
    }

    void Save(const std::string& name) {
        std::filesystem::create_directories("build/screenshots");
        context->ReadBackBuffer().WritePng("build/screenshots/" + name + ".png");
    }

    int width, height;
    std::unique_ptr<Engine::Gpu::Context> context;
    int passes = 0;
    Engine::Ref<Engine::SceneObject> root, eye;
    Engine::Camera* camera = nullptr;
    Engine::Ref<WidgetAtlas> atlas;
};

/// Channels near enough to an expected colour.
inline bool Near(const std::array<uint8_t, 4>& pixel, int r, int g, int b, int slack = 40) {
    return std::abs(pixel[0] - r) <= slack && std::abs(pixel[1] - g) <= slack && std::abs(pixel[2] - b) <= slack;
}
