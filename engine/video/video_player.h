#pragma once

#include <memory>
#include <string>

#include "engine/reflect/delegate.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_types.h"

namespace Engine {

class Texture2D;

/// Plays the video stream of a file into a texture of its own, at the frame's pace (scaled time).
///
/// `Prepare` opens the file and decodes the first frame (on a prepared player it only reports readiness again);
/// `Play` prepares first when needed. What happens is reported
/// at the player's next update, in this order: a new size (`OnResize`), readiness (`prepareCompleted`, then
/// `OnReady`), the start of playback (`started`), the first frame on the texture (`OnVideoFirstFrameReady`), the
/// end of the video (`loopPointReached`, then `OnEnd`; a looping player goes on from the start) and failures
/// (`errorReceived` with a message, then `OnVideoError` with the failed step and its cause). The events take any
/// number of handlers; the `On…` fields hold one each, which a write replaces. A failed player stops and reports
/// once; `Prepare` tries again.
class VideoPlayer final : public Behaviour {
public:
    static void Reflect(TypeBuilder<VideoPlayer>& type);

    VideoPlayer();
    ~VideoPlayer() override;

    /// The file: a full path, or one relative to the install package's streaming-assets folder.
    std::string url;
    bool isLooping = false;

    Event<void()> prepareCompleted;
    Event<void()> started;
    Event<void()> loopPointReached;
    Event<void(std::string)> errorReceived;

    Delegate<void()> OnResize;
    Delegate<void()> OnReady;
    Delegate<void()> OnEnd;
    Delegate<void(VideoError, VideoError)> OnVideoError;
    Delegate<void()> OnVideoFirstFrameReady;

    void Prepare();
    void Play();
    void Pause();
    /// Stops, closes the file and shows the first frame again at the next `Play`; the texture keeps its last frame.
    void Stop();

    bool isPrepared() const { return _prepared; }
    bool isPlaying() const { return _playing; }
    /// The frames go to this texture, made when the size is first known and again when it changes; none before.
    Texture2D* texture() const { return _texture.get(); }
    int width() const;
    int height() const;
    /// Seconds of playback since the start (or the last loop).
    double time() const { return _time; }
    /// Seconds of the video; 0 when the file does not say.
    double length() const;
    /// Frames shown since the start (or the last loop).
    long frame() const { return _frame; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Report();
    void Advance(double seconds);
    void Show();
    void Failed();

    std::unique_ptr<VideoDecoder> _decoder;
    Ref<Texture2D> _texture;
    bool _prepared = false;
    bool _playing = false;
    bool _ended = false;     // The last frame is shown and the stream has no more.
    bool _haveNext = false;  // The decoder holds a frame not yet shown.
    VideoDecoder::Failure _failure;
    double _time = 0;
    long _frame = 0;
    // Waiting to be reported at the next update.
    bool _resized = false, _ready = false, _starting = false, _firstFrame = false, _reachedEnd = false, _failed = false;
};

}  // namespace Engine
