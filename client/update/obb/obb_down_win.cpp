/*
 * Shows the state of the expansion-file download by polling `ObbHttpManager` from `OnUpdate`. The
 * first update finds the widgets; after that each frame rewrites the labels from sampled progress
 * and speed, while size and the result flags are read live. The window changes the manager in one
 * place only: it clears `loadSuccess` before asking for the restart.
 */
#include "client/update/obb/obb_down_win.h"

#include <fmt/format.h>

#include <cmath>

#include "client/core/app/game_manager.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_progress_bar.h"
#include "client/update/obb/obb_http_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

namespace {

constexpr std::int64_t secondsPerDay = 86400;

void Show(const Engine::Handle<WidgetLabel>& label, const std::string& text) {
    if (WidgetLabel* target = label.get()) target->SetText(text);
}

}  // namespace

void ObbDownWin::OnCreate() { _init = true; }

void ObbDownWin::FindWidgets() {
    // A handle that is already set is kept, and a missing child leaves its handle empty, which the
    // callers check before use.
    const auto child = [&]<class T>(Engine::Handle<T>& handle, std::string_view name) {
        if (handle) return;
        if (Engine::Transform* found = object()->transform().Find(name))
            handle = Engine::Handle<T>(found->object()->GetComponent<T>());
    };
    child(ProgressBar, "ProgressBar");
    child(DescLabel1, "DescLabel1");
    child(DescLabel2, "DescLabel2");
    child(DescLabel3, "DescLabel3");
    child(DescLabel4, "DescLabel4");
}

void ObbDownWin::ShowWin() { object()->SetActive(true); }

// Ends the window for good: its object is destroyed, so `ShowWin` cannot follow.
void ObbDownWin::CloseWin() {
    object()->SetActive(false);
    Engine::SceneObject::Destroy(object());
}

std::string ObbDownWin::ProgressText(float percent, std::int32_t speed) {
    return fmt::format("{}%({}kb/s)", static_cast<std::int64_t>(percent), speed);
}

std::string ObbDownWin::SizeText(std::int64_t size, float percent, std::int32_t speed, bool stopped) {
    if (size <= 0) return {};
    const double fraction = percent / 100.0;
    // With 104857600 bytes at 50 percent and 1024 KB/s the text starts "50MB / 100MB"; 52428800
    // bytes are left, which gives 50 seconds, shown as 00:00:50.
    const auto done = static_cast<std::int64_t>(fraction * static_cast<double>(size) / 1024 / 1024);
    std::string text = fmt::format("{}MB / {}MB", done, size / 1048576);
    // The speed check also keeps the division below from dividing by zero.
    if (!stopped && speed > 0) {
        const double bytesLeft = static_cast<double>(size) - static_cast<double>(size) * fraction;
        const auto seconds = static_cast<std::int64_t>(std::floor(bytesLeft / 1024 / speed));
        if (seconds > 0) {
            // Whole days are taken off so that the hours stay below 24: 3725 seconds give
            // 01:02:05.
            const std::int64_t inDay = seconds % secondsPerDay;
            text += fmt::format("     (Time remaining: {:02}:{:02}:{:02})", inDay / 3600, inDay / 60 % 60, inDay % 60);
        }
    }
    return text;
}

void ObbDownWin::OnUpdate() {
    ObbHttpManager& manager = ObbHttpManager::instance();
    if (!_shown) {
        _shown = true;
        FindWidgets();
        Show(DescLabel4, "Downloading resources. Please wait.");
    }
    // Sampling keeps the figures readable instead of changing each frame; until the 30th frame
    // they stay at 0. Truncation turns a fraction of 0.509 into 50.
    if (++frames % sampleFrames == 0) {
        progress = std::trunc(manager.progress * 100);
        speed = manager.speed;
    }
    Show(DescLabel3, SizeText(manager.size, progress, speed, manager.exitGame));
    if (WidgetProgressBar* bar = ProgressBar.get()) bar->SetValue(progress / 100);
    Show(DescLabel1, ProgressText(progress, speed));
    if (manager.loadSuccess) {
        // Cleared first, so the next frame does not ask for the restart again.
        manager.loadSuccess = false;
        GameManager::instance().DllUpdateRestartGame();  // The native side restarts the process.
    }
    if (manager.loadFail) Show(DescLabel2, manager.errorString());
}

}  // namespace GameFrameWork
