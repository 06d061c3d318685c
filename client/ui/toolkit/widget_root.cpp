/*
 * Sizes the UI root so that a virtual screen of `activeHeight` units fills the real one. The scale
 * is set on enable, again on start once pad mode may have changed the fit flags, and then on every
 * update, so a resized screen is followed.
 */
#include "client/ui/toolkit/widget_root.h"

#include "client/lua/host/lua_manager.h"
#include "engine/base/console.h"
#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>

using namespace Engine;

std::vector<WidgetRoot*> WidgetRoot::_list;

namespace {
/// Height over width at or below which a pad screen fits its height.
constexpr float padAspect = 1.65f;
}  // namespace

Vector2 WidgetRoot::screenSize() {
    if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
    // At least 1 in each direction, because the callers divide by these values.
    return {float(std::max(1, Camera::screenWidth())), float(std::max(1, Camera::screenHeight()))};
}

int WidgetRoot::activeHeight() const {
    const Vector2 screen = screenSize();
    if (scalingStyle == Scaling::Flexible) {
        const int height = int(screen.y);
        // The upper bound is raised to the minimum if it lies below it, as `std::clamp` requires
        // ordered bounds.
        return std::clamp(height, minimumHeight, std::max(minimumHeight, maximumHeight));
    }
    const float aspect = screen.x / screen.y;
    const float initial = float(manualWidth) / float(manualHeight);
    // A 720 by 1280 layout on a 1080 by 2400 screen has aspect 0.45 against 0.5625, so fitting the
    // width gives 720 / 0.45 = 1600 units of height.
    if (fitWidth && fitHeight) return aspect < initial ? Mathf::RoundToInt(float(manualWidth) / aspect) : manualHeight;
    if (fitWidth) return Mathf::RoundToInt(float(manualWidth) / aspect);
    if (fitHeight) return manualHeight;
    return manualHeight;
}

float WidgetRoot::pixelSizeAdjustment() const { return float(activeHeight()) / screenSize().y; }

void WidgetRoot::UpdateScale() {
    const int height = activeHeight();
    if (height <= 0) return;
    // An orthographic size of 1 shows 2 units of height, so 1600 virtual units need a scale of
    // 0.00125.
    const float size = 2.0f / float(height);
    const Vector3 scale{size, size, size};
    Transform* t = transform();
    if (!(t->localScale() == scale)) t->SetLocalScale(scale);
}

void WidgetRoot::OnEnable() {
    _list.push_back(this);
    UpdateScale();
}

void WidgetRoot::OnDisable() { std::erase(_list, this); }

void WidgetRoot::OnStart() {
    if (!GameFrameWork::LuaManager::OpenPadMode) {
        GameFrameWork::LuaManager::PadModeState = false;
    } else {
        const Vector2 screen = screenSize();
        const float aspect = screen.y / screen.x;
        if (aspect <= padAspect) {
            // A 1536 by 2048 screen has a ratio of 1.33. Fitting a width of 720 there would leave
            // just 960 units of height, while fitting a height of 1280 gives 960 of width.
            fitWidth = false, fitHeight = true;
            GameFrameWork::LuaManager::PadModeState = true;
            Console::Log("open Pad Mode");
        } else {
            GameFrameWork::LuaManager::PadModeState = false;
        }
        if (resetClickPos) resetClickPos();
        Console::Log(fmt::format("aspect{}", aspect));
    }
    UpdateScale();
}
