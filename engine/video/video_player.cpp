/*
 * Drives a `VideoDecoder` by game time and uploads each frame that is due into a texture. The
 * decoder runs one frame ahead: the texture holds the current picture while `_decoder` holds the
 * next, marked by `_haveNext`. Calls and playback only set flags, and `Report` turns them into
 * events at the end of `OnUpdate`.
 */
#include "engine/video/video_player.h"

#include "engine/base/console.h"
#include "engine/device/application.h"
#include "engine/graphics/texture.h"
#include "engine/scene/time.h"
#include "engine/video/video_decoder.h"

namespace Engine {

namespace {

/// Calls a handler field; a handler that throws is logged and the player goes on.
template <class... A>
void Call(const Delegate<void(A...)>& handler, A... args) {
    if (!handler) return;
    try {
        handler(args...);
    } catch (const std::exception& error) {
        Console::LogException(error);
    }
}

}  // namespace

VideoPlayer::VideoPlayer() : _decoder(std::make_unique<VideoDecoder>()) {}

VideoPlayer::~VideoPlayer() = default;

int VideoPlayer::width() const { return _texture ? _texture->width() : 0; }
int VideoPlayer::height() const { return _texture ? _texture->height() : 0; }
double VideoPlayer::length() const { return _decoder->duration(); }

// Runs to the end before returning: it opens the file, shows the first frame and decodes the
// second. A failure leaves `_prepared` false, which is how `Play` notices it.
void VideoPlayer::Prepare() {
    if (_prepared) {
        _ready = true;  // Asked again: readiness is reported again.
        return;
    }
    _failed = false;
    std::filesystem::path path;
    try {
        const std::filesystem::path given(url);
        path = given.is_absolute() ? Application::MapDevicePath(given) : Application::streamingAssetsPath() / given;
    } catch (const std::exception&) {
        path = url;  // Left to the decoder, which reports it as not found.
    }
    if (!_decoder->Open(path)) return Failed();
    if (!_decoder->Next()) {
        if (_decoder->failure().step == VideoError::None) {
            // A video without a single frame is as good as a damaged one.
            _failed = true;
            _playing = _prepared = false;
            _failure = {VideoError::Open, VideoError::InvalidData, "no frame to show in " + url};
            return;
        }
        return Failed();
    }
    // A texture of the right size is kept, so pointers to it stay good and no resize is reported.
    if (!_texture || _texture->width() != _decoder->width() || _texture->height() != _decoder->height()) {
        _texture = MakeRef<Texture2D>(_decoder->width(), _decoder->height());
        _texture->name = url;
        _resized = true;
    }
    // `Show` adds one, so the first frame on the texture is number 0.
    _frame = -1;
    _time = 0;
    _ended = false;
    Show();
    // No second frame is fine when the decoder has no failure: the video then has a single
    // picture.
    _haveNext = _decoder->Next();
    if (!_haveNext && _decoder->failure().step != VideoError::None) return Failed();
    _prepared = true;
    _ready = true;
}

void VideoPlayer::Play() {
    if (!_prepared) Prepare();
    if (!_prepared || _playing) return;
    if (_ended) {
        // Played to its end: from the start again.
        _prepared = false;
        // The flag had to be dropped first, as `Prepare` returns early on a prepared player.
        Prepare();
        if (!_prepared) return;
    }
    _playing = true;
    _starting = true;
}

void VideoPlayer::Pause() { _playing = false; }

void VideoPlayer::Stop() {
    _playing = _prepared = _haveNext = _ended = false;
    _starting = _firstFrame = _reachedEnd = false;
    _time = 0;
    _frame = 0;
    _decoder = std::make_unique<VideoDecoder>();
}

void VideoPlayer::OnUpdate() {
    const Ref<VideoPlayer> self(this);  // A handler may destroy the player.
    // Time stands still until `Report` has announced the start, so the first update after `Play`
    // shows frame 0 and the next one moves on.
    if (_playing && !_starting) Advance(Time::deltaTime());
    Report();
}

// Shows each frame that has become due, not just the latest. At 25 frames a second, going from
// 0.03 to 0.13 shows those at 0.04, 0.08 and 0.12, while 0.16 waits.
void VideoPlayer::Advance(double seconds) {
    _time += seconds;
    for (;;) {
        if (_haveNext) {
            if (_decoder->frameTime() > _time) return;
            Show();
            _haveNext = _decoder->Next();
            if (!_haveNext && _decoder->failure().step != VideoError::None) return Failed();
            continue;
        }
        // The last frame stays up for the rest of the video's length.
        if (_time < _decoder->duration()) return;
        _reachedEnd = true;
        if (!isLooping) {
            _playing = false;
            _ended = true;
            return;
        }
        if (!_decoder->Rewind()) return Failed();
        // The overshoot carries into the next round: 10.02 seconds into a 10 second video goes on
        // at 0.02, so loops do not drift.
        _time = std::max(0.0, _time - std::max(_decoder->duration(), 1e-3));
        _frame = -1;
        _haveNext = _decoder->Next();
        if (!_haveNext) return Failed();
    }
}

// Must run before the decoder's next `Next`, which overwrites `pixels()`.
void VideoPlayer::Show() {
    _texture->LoadRawTextureData(_decoder->pixels());
    _texture->Apply(false);
    ++_frame;
}

void VideoPlayer::Failed() {
    // Copied first, since replacing the decoder below destroys the original.
    _failure = _decoder->failure();
    _failed = true;
    _playing = _prepared = _haveNext = false;
    _decoder = std::make_unique<VideoDecoder>();
}

void VideoPlayer::Report() {
    // Each report is cleared before its handlers run: a handler may call back into the player.
    if (std::exchange(_resized, false)) Call(OnResize);
    if (std::exchange(_ready, false)) {
        prepareCompleted.Invoke();
        Call(OnReady);
    }
    // `_playing` is tested first, so a player paused before this update keeps `_starting` and
    // reports its start once it plays again.
    if (_playing && std::exchange(_starting, false)) {
        started.Invoke();
        _firstFrame = true;
    }
    if (std::exchange(_firstFrame, false)) Call(OnVideoFirstFrameReady);
    if (std::exchange(_reachedEnd, false)) {
        loopPointReached.Invoke();
        Call(OnEnd);
    }
    if (std::exchange(_failed, false)) {
        errorReceived.Invoke(_failure.message);
        Call(OnVideoError, _failure.step, _failure.cause);
    }
}

// Closes the file now, even if references keep the object alive for longer.
void VideoPlayer::OnDestroy() {
    _playing = _prepared = false;
    _decoder = std::make_unique<VideoDecoder>();
}

}  // namespace Engine
