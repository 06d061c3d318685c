#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/events/event_data.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"

namespace GameFrameWork {

/// One captured background: the window's asset path and its own texture, released when it leaves the stack.
struct TextureInfoData {
    std::string textureName;
    Engine::Ref<Engine::RenderTexture> texture;
};

/// The captured backgrounds, the last on top. Every operation by name acts on the first entry from the bottom.
class ScreenshotsStack final {
public:
    const TextureInfoData* GetTop() const { return list.empty() ? nullptr : &list.back(); }
    /// Removes the top without releasing it.
    std::optional<TextureInfoData> PopTop();
    void Add(TextureInfoData entry) { list.push_back(std::move(entry)); }
    bool CheckHasTexture(const std::string& name) const;
    void RemoveWithKey(const std::string& name);
    /// Pops and releases everything above the entry of that name, which becomes the top; none without one.
    const TextureInfoData* PopToKey(const std::string& name);
    std::size_t Count() const { return list.size(); }

    std::vector<TextureInfoData> list;
};

/// On the camera whose image windows blur behind them. It hears the window manager's events, captures the camera's
/// image after it renders, downscales it to `TextureWidth` x `TextureHeight`, blurs it, and writes it into
/// `newShotRT`; when the window that asked opens, `oldShotRT` becomes that picture and the next capture goes into
/// the other output. One picture per window stays on a stack until the window closes, so returning to a window
/// costs one copy. The image passes on to the screen unchanged in every frame.
class ScreenshotsToRT final : public Engine::ImageEffect {
public:
    static void Reflect(Engine::TypeBuilder<ScreenshotsToRT>& type);

    static constexpr std::string_view blurSizeProperty = "_BlurSize";

    std::int32_t TextureWidth = 128;
    std::int32_t TextureHeight = 256;
    Engine::Ref<Engine::Material> BlurMaterial;  ///< A float "_BlurSize" and one or two passes.
    std::int32_t BlurSize = 1;                   ///< Radius step of the blur.
    std::int32_t BlurCount = 1;                  ///< Blur iterations; 0 keeps the bare downscale.
    Engine::Ref<Engine::RenderTexture> OutputRT1, OutputRT2;
    Engine::Ref<Engine::RenderTexture> newShotRT;  ///< Where the next capture goes.
    Engine::Ref<Engine::RenderTexture> oldShotRT;  ///< The background of the window opened last.

    /// Asks for the picture of a window: from the stack when it has one, else captured in the next rendering.
    /// With `source` the next rendering copies the raw image there first and the one after captures.
    void ProcScreenShot(const std::string& name, Engine::RenderTexture* source = nullptr);
    void RemoveStackCache(const std::string& name);
    /// Swaps the outputs once the picture of the window waiting for it is in `newShotRT`.
    void CheckWinScreenShot();

    const ScreenshotsStack& stack() const { return TextureStack; }
    bool shotPending() const { return shot; }

    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture* destination) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ParkClickEffect(bool park);
    Engine::Ref<Engine::RenderTexture> Blurred(Engine::RenderTexture& source);

    void OnReadyOpen(const Engine::Value&, std::string_view, const EventArgs& args);
    void OnClose(const Engine::Value&, std::string_view, const EventArgs& args);
    void OnShow(const Engine::Value&, std::string_view, const EventArgs& args);
    void OnOpen(const Engine::Value&, std::string_view, const EventArgs& args);

    ScreenshotsStack TextureStack;
    std::vector<std::pair<std::string_view, Engine::Ref<EventData>>> _handlers;
    bool shot = false;
    std::string shotWinName;
    std::string showWinShot;
    std::optional<std::string> curOpenWin;
    Engine::Ref<Engine::RenderTexture> shotSrcTexture;
};

}  // namespace GameFrameWork
