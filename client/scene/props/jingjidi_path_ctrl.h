#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

/// One dot of a trail while it shrinks.
struct ToggleData {
    Engine::Handle<Engine::Transform> child;  ///< Cleared once the dot is destroyed.
    float TotalTime = 0;                      ///< Seconds the shrinking takes.
    float LeaveTime = 0;                      ///< Seconds elapsed.
    float FromVal = 0;
    float ToVal = 0;
};

/// A trail of dots, the direct children "dian1", "dian2", ... (up to the first index missing), that shrink and
/// vanish one after another once `PlayHide` is called. Each dot starts `interval` seconds after the one before and
/// shrinks over `duration` seconds of game time; the trail's object is destroyed when no child is left.
class JingjidiPathCtrl final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<JingjidiPathCtrl>& type);

    float fromScale = 0.15f;
    float toScale = 0.01f;
    float duration = 1;     ///< Seconds.
    float interval = 0.5f;  ///< Seconds between the starts of two dots.

    void PlayHide() { _playing = true; }
    /// Destroys the trail's object at the end of the frame.
    void Hide();

    bool playing() const { return _playing; }
    std::size_t dotCount() const { return _childList.size(); }
    /// The dots started so far, in start order; finished ones keep an empty `child`.
    const std::vector<ToggleData>& playingInfoList() const { return _playingInfoList; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    bool _playing = false;
    float _waitInterval = 0;
    std::int32_t _toggleIndex = 0;
    std::vector<Engine::Handle<Engine::Transform>> _childList;
    std::vector<ToggleData> _playingInfoList;
};
