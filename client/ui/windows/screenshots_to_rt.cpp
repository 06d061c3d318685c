/*
 * Captures blurred pictures of the camera image and keeps them by window name on a stack. A
 * ready-open event requests a picture through `ProcScreenShot`, which either copies a stacked one
 * or sets `shot` so that `OnRenderImage` captures it. The open event names the waiting window in
 * `curOpenWin`, and `CheckWinScreenShot` swaps the two outputs when that name equals
 * `shotWinName`. A show event only records the window; the next close event then requests its
 * picture again. The handlers live from `OnCreate` to `OnDestroy`.
 */
#include "client/ui/windows/screenshots_to_rt.h"

#include <algorithm>

#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/lua/host/lua_manager.h"
#include "client/ui/windows/windows.h"
#include "engine/base/error.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

// ---- Stack ----

std::optional<TextureInfoData> ScreenshotsStack::PopTop() {
    if (list.empty()) return std::nullopt;
    TextureInfoData top = std::move(list.back());
    list.pop_back();
    return top;
}

bool ScreenshotsStack::CheckHasTexture(const std::string& name) const {
    return std::any_of(list.begin(), list.end(),
                       [&](const TextureInfoData& entry) { return entry.textureName == name; });
}

void ScreenshotsStack::RemoveWithKey(const std::string& name) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const TextureInfoData& entry) { return entry.textureName == name; });
    if (found != list.end()) list.erase(found);  // The entry's texture goes with its last reference.
}

const TextureInfoData* ScreenshotsStack::PopToKey(const std::string& name) {
    // The check guarantees that the loop below meets the name before the list runs empty. With A,
    // B, C stacked, asking for A drops C and B. The pointer returned is good until the list next
    // changes.
    if (!CheckHasTexture(name)) return nullptr;
    while (list.back().textureName != name) list.pop_back();
    return &list.back();
}

// ---- Capture ----

void ScreenshotsToRT::OnCreate() {
    // Scene files cannot author render textures: outputs not given are made at the capture size.
    if (!OutputRT1) OutputRT1 = Engine::MakeRef<Engine::RenderTexture>(TextureWidth, TextureHeight, 0);
    if (!OutputRT2) OutputRT2 = Engine::MakeRef<Engine::RenderTexture>(TextureWidth, TextureHeight, 0);
    // `newShotRT` has to be one of the two outputs, because `CheckWinScreenShot` tells them apart
    // by comparing it with `OutputRT1`.
    newShotRT = OutputRT1;
    oldShotRT = OutputRT2;
    EventManager& bus = EventManager::instance();
    const std::pair<std::string_view,
                    void (ScreenshotsToRT::*)(const Engine::Value&, std::string_view, const EventArgs&)>
        events[] = {{GameEventType::WINDOW_LIFE_READY_OPEN, &ScreenshotsToRT::OnReadyOpen},
                    {GameEventType::WINDOW_CLOSE, &ScreenshotsToRT::OnClose},
                    {GameEventType::WINDOW_SHOW, &ScreenshotsToRT::OnShow},
                    {GameEventType::WINDOW_OPEN, &ScreenshotsToRT::OnOpen}};
    for (const auto& [name, method] : events)
        _handlers.emplace_back(name, bus.AddHandler(name, EventHandler(this, method)));
}

void ScreenshotsToRT::OnDestroy() {
    // The bus outlives the UI scene: a handler left behind would call a dead component.
    for (const auto& [name, token] : _handlers) EventManager::instance().DelHandler(name, token.get());
    _handlers.clear();
}

void ScreenshotsToRT::ProcScreenShot(const std::string& name, Engine::RenderTexture* source) {
    // A repeated request for the current name ends here; one with a `source` goes on to the stack
    // lookup.
    if (!source && shotWinName == name) return;
    shotWinName = name;
    if (const TextureInfoData* cached = TextureStack.PopToKey(name)) {
        if (newShotRT) Engine::Graphics::Blit(*cached->texture, newShotRT.get());
        CheckWinScreenShot();
        return;
    }
    ParkClickEffect(true);
    shotSrcTexture = source;
    shot = true;
}

void ScreenshotsToRT::RemoveStackCache(const std::string& name) {
    // Otherwise the name check in `ProcScreenShot` would turn away the next request when this
    // window opens again, and no new picture would be made.
    if (shotWinName == name) shotWinName.clear();
    TextureStack.RemoveWithKey(name);
}

void ScreenshotsToRT::CheckWinScreenShot() {
    // An empty optional equals no string, so nothing swaps while no window waits. The reset below
    // keeps a second call from swapping the same picture away again.
    if (curOpenWin != shotWinName) return;
    // `oldShotRT` has to be set before `newShotRT` changes: with `newShotRT` at `OutputRT1`, that
    // output becomes the old one and `OutputRT2` takes the next capture.
    oldShotRT = newShotRT == OutputRT1 ? OutputRT1 : OutputRT2;
    newShotRT = newShotRT == OutputRT1 ? OutputRT2 : OutputRT1;
    curOpenWin.reset();
}

void ScreenshotsToRT::ParkClickEffect(bool park) {
    Engine::Component* effect = LuaManager::clickPs.get();
    if (!effect) return;
    effect->transform()->SetLocalPosition(park ? LuaManager::clickPsV3_Ori : LuaManager::clickPsV3);
}

Engine::Ref<Engine::RenderTexture> ScreenshotsToRT::Blurred(Engine::RenderTexture& source) {
    using Engine::RenderTexture;
    Engine::Ref<RenderTexture> current = RenderTexture::GetTemporary(TextureWidth, TextureHeight, 0);
    current->SetFilterMode(Engine::FilterMode::Bilinear);
    Engine::Graphics::Blit(source, current.get());
    if (!BlurMaterial) return current;  // Without a material the picture is the bare downscale.
    for (std::int32_t i = 0; i < BlurCount; ++i) {
        // The radius grows with each round: `BlurSize` 2 and `BlurCount` 3 give 2, 4 and 6.
        BlurMaterial->SetFloat(blurSizeProperty, float(BlurSize) * float(1 + i));
        for (int pass = 0; pass < std::min(2, BlurMaterial->passCount()); ++pass) {
            // Each pass reads one temporary and writes another; the one read is released before
            // `current` moves on, so a single temporary remains, which the caller must release.
            Engine::Ref<RenderTexture> next = RenderTexture::GetTemporary(TextureWidth, TextureHeight, 0);
            Engine::Graphics::Blit(*current, next.get(), BlurMaterial.get(), pass);
            RenderTexture::ReleaseTemporary(current.get());
            current = std::move(next);
        }
    }
    return current;
}

void ScreenshotsToRT::OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture* destination) {
    if (!shot) {
        Engine::Graphics::Blit(source, destination);
        return;
    }
    if (shotSrcTexture) {
        Engine::Graphics::Blit(source, shotSrcTexture.get());
        Engine::Graphics::Blit(source, destination);
        shotSrcTexture = nullptr;  // `shot` stays: the next frame captures under the same name.
    } else {
        const Engine::Ref<Engine::RenderTexture> blurred = Blurred(source);
        // The entry needs its own texture, since the blurred temporary is released below.
        TextureInfoData entry{shotWinName, Engine::MakeRef<Engine::RenderTexture>(TextureWidth, TextureHeight, 0)};
        Engine::Graphics::Blit(*blurred, entry.texture.get());
        if (newShotRT) Engine::Graphics::Blit(*blurred, newShotRT.get());
        Engine::RenderTexture::ReleaseTemporary(blurred.get());
        TextureStack.Add(std::move(entry));
        Engine::Graphics::Blit(source, destination);
        shot = false;
        CheckWinScreenShot();
    }
    ParkClickEffect(false);
}

// ---- Window events ----

namespace {

// Open and show events carry the window at index 0, close events at index 1 behind the path. A
// missing, none or differently typed argument throws, so callers can use the pointer unchecked.
Windows* WindowArg(const EventArgs& args, std::size_t index, std::string_view event) {
    auto* window =
        args.size() > index && !args[index].IsNone() ? dynamic_cast<Windows*>(args[index].AsObject()) : nullptr;
    if (!window) throw Engine::Error("{} carries no window", event);
    return window;
}

const std::string& TextArg(const EventArgs& args, std::size_t index) {
    if (args.size() <= index) throw Engine::Error("a window event carries no path");
    return args[index].AsText();
}

}  // namespace

void ScreenshotsToRT::OnReadyOpen(const Engine::Value&, std::string_view, const EventArgs& args) {
    ProcScreenShot(TextArg(args, 0));
}

void ScreenshotsToRT::OnOpen(const Engine::Value&, std::string_view event, const EventArgs& args) {
    Windows* window = WindowArg(args, 0, event);
    if (!window->NeedScreenShot()) return;
    curOpenWin = window->winName;
    CheckWinScreenShot();
}

void ScreenshotsToRT::OnShow(const Engine::Value&, std::string_view event, const EventArgs& args) {
    Windows* window = WindowArg(args, 0, event);
    if (!window->NeedScreenShot()) return;
    showWinShot = window->winName;
    curOpenWin = window->winName;
}

void ScreenshotsToRT::OnClose(const Engine::Value&, std::string_view event, const EventArgs& args) {
    const std::string path = TextArg(args, 0);
    // With B closing over A, B's picture goes first; then A, recorded by `OnShow`, is requested.
    // If A is still stacked, its picture is copied and the outputs swap, because `curOpenWin` is
    // A.
    if (WindowArg(args, 1, event)->NeedScreenShot()) RemoveStackCache(path);
    if (!showWinShot.empty()) {
        const std::string shown = std::exchange(showWinShot, std::string());
        ProcScreenShot(shown);
    }
}

}  // namespace GameFrameWork
