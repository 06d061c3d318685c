#pragma once

#include <functional>

#include "engine/math/vector2.h"
#include "engine/scene/component.h"

#include <vector>

/// The top of a UI: scales its object so that one unit is one pixel of a virtual screen `activeHeight` tall, for an
/// orthographic camera of size 1 below it.
class WidgetRoot final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetRoot>& type);

    enum class Scaling : std::int32_t { Flexible, Constrained, ConstrainedOnMobiles };

    /// Set by the game's root component: when a root starts, the tap position is read afresh at the next tap.
    static inline std::function<void()> resetClickPos;

    Scaling scalingStyle = Scaling::Constrained;
    int manualWidth = 720;
    int manualHeight = 1280;
    int minimumHeight = 320;
    int maximumHeight = 1536;
    bool fitWidth = true;
    bool fitHeight = false;
    bool adjustByDPI = false;
    bool shrinkPortraitUI = false;

    /// The height of the virtual screen in units.
    int activeHeight() const;
    /// Units per screen pixel.
    float pixelSizeAdjustment() const;
    /// The screen in pixels; set for a headless size, else the current back buffer.
    static Engine::Vector2 screenSize();
    static inline Engine::Vector2 screenSizeOverride{0, 0};

    /// Scales the object now.
    void UpdateScale();
    static const std::vector<WidgetRoot*>& list() { return _list; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override { UpdateScale(); }

private:
    static std::vector<WidgetRoot*> _list;
};
