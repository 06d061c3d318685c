/*
 * Relays five script-facing handler properties to the engine video player that sits on the same
 * object. The player is looked up once, on creation, and each setter reaches it through Player(),
 * which throws when there is none. Handlers are stored in the player itself, so this component
 * keeps no copy of them.
 */
#include "client/render/cutscene/custom_media_player_ctrl.h"

#include "engine/base/error.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_player.h"

namespace GameFrameWork {

// A missing player is not reported here; the error comes with the first handler that is set.
void CustomMediaPlayerCtrl::OnCreate() { _mpc = GetComponent<Engine::VideoPlayer>(); }

// Drops the handle without clearing handlers already given to the player; setting one after this
// throws.
void CustomMediaPlayerCtrl::OnDestroy() { _mpc = nullptr; }

Engine::VideoPlayer& CustomMediaPlayerCtrl::Player() const {
    if (!_mpc) throw Engine::Error("CustomMediaPlayerCtrl on \"{}\" has no video player", name());
    return *_mpc;
}

void CustomMediaPlayerCtrl::SetOnResize(const Handler& handler) { Player().OnResize = handler; }
void CustomMediaPlayerCtrl::SetOnReady(const Handler& handler) { Player().OnReady = handler; }
void CustomMediaPlayerCtrl::SetOnEnd(const Handler& handler) { Player().OnEnd = handler; }
void CustomMediaPlayerCtrl::SetOnVideoError(const ErrorHandler& handler) { Player().OnVideoError = handler; }
void CustomMediaPlayerCtrl::SetOnVideoFirstFrameReady(const Handler& handler) {
    Player().OnVideoFirstFrameReady = handler;
}

namespace {

/// The properties only take handlers; reading one is an error.
template <class H>
H WriteOnly(const CustomMediaPlayerCtrl&) {
    // Declared to return H so that it fits the getter slot of a property, but it leaves by the
    // throw and yields no value.
    throw Engine::Error("the handlers of CustomMediaPlayerCtrl can only be set");
}

}  // namespace

// Kept beside the class rather than in the folder's bindings so that the relay stays one file.
void CustomMediaPlayerCtrl::Reflect(Engine::TypeBuilder<CustomMediaPlayerCtrl>& type) {
    using C = CustomMediaPlayerCtrl;
    type.Base<Engine::Behaviour>()
        .Property("OnResize", &WriteOnly<C::Handler>, &C::SetOnResize)
        .Property("OnReady", &WriteOnly<C::Handler>, &C::SetOnReady)
        .Property("OnEnd", &WriteOnly<C::Handler>, &C::SetOnEnd)
        .Property("OnVideoError", &WriteOnly<C::ErrorHandler>, &C::SetOnVideoError)
        .Property("OnVideoFirstFrameReady", &WriteOnly<C::Handler>, &C::SetOnVideoFirstFrameReady);
}

void RegisterMediaRelayTypes(Engine::Registry& registry) {
    registry.Add<CustomMediaPlayerCtrl>("Client.CustomMediaPlayerCtrl");
}

}  // namespace GameFrameWork
