#pragma once

#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"
#include "engine/video/video_types.h"

namespace Engine {
class Registry;
class VideoPlayer;
}  // namespace Engine

namespace GameFrameWork {

/// Lets scripts set the handlers of the video player on its object through plain properties. Each write replaces
/// the player's handler of that event; buffering is not relayed. Writing with no player on the object is an error.
class CustomMediaPlayerCtrl final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CustomMediaPlayerCtrl>& type);

    using Handler = Engine::Delegate<void()>;
    using ErrorHandler = Engine::Delegate<void(Engine::VideoError error, Engine::VideoError extra)>;

    void SetOnResize(const Handler& handler);
    void SetOnReady(const Handler& handler);
    void SetOnEnd(const Handler& handler);
    void SetOnVideoError(const ErrorHandler& handler);
    void SetOnVideoFirstFrameReady(const Handler& handler);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::VideoPlayer& Player() const;

    Engine::Handle<Engine::VideoPlayer> _mpc;  // Taken when created, forgotten when destroyed.
};

/// Registers the video relay.
void RegisterMediaRelayTypes(Engine::Registry& registry);

}  // namespace GameFrameWork
