/*
 * Publishes the video player and its error codes to the reflection registry. `RegisterVideoTypes`
 * names the two types, and `VideoPlayer::Reflect` lists the player's members under the names they
 * are found by. Those names are plain strings, so renaming a C++ member leaves its published name
 * as it was.
 */
#include "engine/graphics/texture.h"
#include "engine/reflect/registry.h"
#include "engine/video/video_player.h"
#include "engine/video/video_types.h"

namespace Engine {

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& type) {
    using P = VideoPlayer;
    // State that the player alone changes, such as `time` or `frame`, is bound through its const
    // getter, so the private fields behind it stay private. The addresses are taken without a
    // cast, which works only while the member has no overload.
    type.Base<Behaviour>()
        .Field("url", &P::url)
        .Field("isLooping", &P::isLooping)
        .Field("prepareCompleted", &P::prepareCompleted)
        .Field("started", &P::started)
        .Field("loopPointReached", &P::loopPointReached)
        .Field("errorReceived", &P::errorReceived)
        .Field("OnResize", &P::OnResize)
        .Field("OnReady", &P::OnReady)
        .Field("OnEnd", &P::OnEnd)
        .Field("OnVideoError", &P::OnVideoError)
        .Field("OnVideoFirstFrameReady", &P::OnVideoFirstFrameReady)
        .Property("isPrepared", &P::isPrepared)
        .Property("isPlaying", &P::isPlaying)
        .Property("texture", &P::texture)
        .Property("width", &P::width)
        .Property("height", &P::height)
        .Property("time", &P::time)
        .Property("length", &P::length)
        .Property("frame", &P::frame)
        .Method("Prepare", &P::Prepare)
        .Method("Play", &P::Play)
        .Method("Pause", &P::Pause)
        .Method("Stop", &P::Stop);
}

void RegisterVideoTypes(Registry& registry) {
    registry.Enum<VideoError>("Engine.VideoError")
        .Item("None", VideoError::None)
        .Item("Open", VideoError::Open)
        .Item("Decode", VideoError::Decode)
        .Item("NotFound", VideoError::NotFound)
        .Item("InvalidData", VideoError::InvalidData)
        .Item("Unsupported", VideoError::Unsupported)
        .Item("Unknown", VideoError::Unknown);
    registry.Add<VideoPlayer>("Engine.VideoPlayer");
}

}  // namespace Engine
