#pragma once

#include "engine/graphics/camera.h"
#include "engine/math/vector2.h"
#include "engine/scene/component.h"

/// Keeps its object at a side of a container widget or panel, or of the UI camera's view when it has none, plus a
/// relative offset (fractions of the container) and a pixel offset. Objects at the top of the screen stay below the
/// notch.
class WidgetAnchor final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetAnchor>& type);

    enum class Side : std::int32_t { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    Side side = Side::Center;
    Engine::Handle<Engine::SceneObject> container;
    Engine::Handle<Engine::Camera> uiCamera;
    Engine::Vector2 relativeOffset{0, 0};
    Engine::Vector2 pixelOffset{0, 0};
    bool runOnlyOnce = false;
    /// On a notched screen the vertical pixel offset grows by the notch allowance.
    bool anchorIphoneX = false;
    float _initPixelOffsetY = 0;
    /// Pixels added for a notched screen.
    static constexpr float notchAllowance = 26;

    void ResetPixelOffsetY() { pixelOffset.y = _initPixelOffsetY; }
    /// The local position the anchor would give its object with this pixel offset, without moving it.
    Engine::Vector3 GetOffByPixOff(Engine::Vector2 offset);
    /// Places the object now.
    void UpdateAnchor();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Camera* Camera();
    bool _done = false;
};
