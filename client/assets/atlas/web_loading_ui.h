#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

/// The loading indicator shown on a sprite whose late material has not come: its child "sign" appears once a wait
/// has lasted `lessTime`.
class WebLoadingUI final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WebLoadingUI>& type);

    /// -1 just created, 1 in use by a sprite, 2 finished and waiting to be recycled.
    std::int32_t state = -1;
    /// Width of the sign widget, in widget units.
    float uiWidth = 0;
    bool Open = true;
    /// Milliseconds of the server clock a wait lasts before the sign shows.
    double lessTime = 500.0;
    /// Server-clock milliseconds at which the current wait began.
    double startTime = 0;

    /// A wait starts: the sign hides until `CheckShow` finds it long enough.
    void DoShow();
    void CheckShow();
    void Hide();

protected:
    void OnCreate() override;

private:
    void ShowSign(bool shown);

    Engine::Handle<Engine::Transform> _sign;
};

}  // namespace GameFrameWork
