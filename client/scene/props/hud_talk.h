#pragma once
// The speech bubble shown over a world object, and the anchor that places UI over that object.

#include <cstdint>
#include <string>

#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

class WidgetSprite;

namespace GameFrameWork {
class RichLabel;
}

/// A bubble that shows a text for a number of frames and then hides itself. It hides its own object when created
/// and while nothing is said; the count is in frame updates, not seconds.
class HUDTalk final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HUDTalk>& type);

    Engine::Handle<WidgetSprite> uiBg;                   ///< The bubble's background; held for the asset only.
    Engine::Handle<GameFrameWork::RichLabel> richLabel;  ///< Shows the text; none leaves the text unshown.

    /// Shows the bubble for `_allTime` frames from now. A text equal to the last one only restarts the count.
    void ShowTalk(const std::string& msg);

    bool isShow() const { return _isShow; }
    std::int32_t shownFrames() const { return _cTime; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    std::int32_t _cTime = 0;
    std::int32_t _allTime = 500;  // Frames the bubble stays up.
    std::string _msg;
    bool _isShow = false;
};

/// Marks the top and bottom of a world object, and maps them into the UI through the camera manager.
class HUDTriger final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HUDTriger>& type);

    Engine::Handle<Engine::Transform> HUD_TOP;
    Engine::Handle<Engine::Transform> HUD_BOTTOM;

    /// The UI position (x, y, 0) of the anchor's local position taken as a world point; an Error without the anchor
    /// or without the main and UI cameras.
    Engine::Vector3 PosTop() const;
    Engine::Vector3 PosBottom() const;
};
