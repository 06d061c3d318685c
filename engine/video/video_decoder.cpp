/*
 * Turns a video file into RGBA pixels, one frame per call, on top of FFmpeg. `Open` sets up the
 * demuxer, the decoder and the pixel buffer; `Next` feeds packets until a frame comes out and
 * hands it to `Convert`, which writes `_pixels` and `_frameTime`. `Rewind` only moves the
 * position, so `Next` must follow it to get a picture. The library's state sits in `Codec`, and
 * errors go through `Fail`.
 */
#include "engine/video/video_decoder.h"

#include <cerrno>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace Engine {

namespace {

constexpr int kLargestSide = 8192;  // Pixels; larger frames are refused rather than allocated.

// Gives only the cause; the step is the caller's to name. `AVERROR_EOF` counts as damaged data
// because `Next` handles the normal end of a stream before it could get here.
VideoError CauseOf(int code) {
    switch (code) {
        case AVERROR(ENOENT):
        case AVERROR(ENOTDIR):
            return VideoError::NotFound;
        case AVERROR_INVALIDDATA:
        case AVERROR_EOF:
            return VideoError::InvalidData;
        case AVERROR_DECODER_NOT_FOUND:
        case AVERROR_DEMUXER_NOT_FOUND:
        case AVERROR_STREAM_NOT_FOUND:
        case AVERROR_PATCHWELCOME:
            return VideoError::Unsupported;
        default:
            return VideoError::Unknown;
    }
}

std::string TextOf(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

struct VideoDecoder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* context = nullptr;
    // Packet and frame are allocated once and reused for each file the decoder opens; `Close` only
    // empties the packet.
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0;   // Seconds per tick of the stream.
    double startTime = 0;  // Seconds of the stream's first tick.
    double frameStep = 0;  // Seconds between frames, for frames without a time.
    bool draining = false;
    bool pending = false;  // `packet` waits to be sent.

    ~Codec() {
        Close();
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    // Works on a half-opened file and when called twice: the FFmpeg calls accept null and reset
    // the pointers given by address. `sws_freeContext` takes its pointer by value, hence the reset
    // by hand.
    void Close() {
        sws_freeContext(scaler);
        scaler = nullptr;
        avcodec_free_context(&context);
        avformat_close_input(&format);
        av_packet_unref(packet);
        stream = -1;
        draining = pending = false;
    }
};

VideoDecoder::VideoDecoder() : _codec(std::make_unique<Codec>()) {
    // The library's own log would print for every damaged file; failures come back through `failure()`.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open() const { return _codec->context != nullptr; }

// Returns false so that callers can write `return Fail(...)`. A missing file gives step `Open`,
// cause `NotFound`. A failed `Open` also closes the codec, so `open()` is false afterwards; a
// decode error leaves the file open.
bool VideoDecoder::Fail(VideoError step, int code, const std::string& what) {
    _failure = {step, CauseOf(code), what + ": " + TextOf(code)};
    if (step == VideoError::Open) _codec->Close();
    return false;
}

bool VideoDecoder::Open(const std::filesystem::path& path) {
    Codec& c = *_codec;
    c.Close();
    _failure = {};
    _width = _height = 0;
    _duration = _frameTime = 0;
    const std::string name = path.string();
    if (int code = avformat_open_input(&c.format, name.c_str(), nullptr, nullptr); code < 0)
        return Fail(VideoError::Open, code, "cannot open the video " + name);
    if (int code = avformat_find_stream_info(c.format, nullptr); code < 0)
        return Fail(VideoError::Open, code, "cannot read the streams of " + name);
    const AVCodec* decoder = nullptr;
    // A negative result is an error code, not an index; it is passed on by value before `Close`
    // resets the field to -1.
    c.stream = av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (c.stream < 0) return Fail(VideoError::Open, c.stream, "no video stream to decode in " + name);
    const AVStream* stream = c.format->streams[c.stream];
    c.context = avcodec_alloc_context3(decoder);
    if (!c.context) return Fail(VideoError::Open, AVERROR(ENOMEM), "cannot decode " + name);
    if (int code = avcodec_parameters_to_context(c.context, stream->codecpar); code < 0)
        return Fail(VideoError::Open, code, "cannot decode " + name);
    if (int code = avcodec_open2(c.context, decoder, nullptr); code < 0)
        return Fail(VideoError::Open, code, "cannot open the decoder of " + name);
    // At the limit a frame takes 8192 * 8192 * 4 bytes, which is 256 MiB. The check comes before
    // `_width` and `_height` are set, so a refused file leaves them at 0.
    if (c.context->width <= 0 || c.context->height <= 0 || c.context->width > kLargestSide ||
        c.context->height > kLargestSide)
        return Fail(VideoError::Open, AVERROR_INVALIDDATA, "unusable frame size in " + name);
    _width = c.context->width;
    _height = c.context->height;
    c.timeBase = av_q2d(stream->time_base);
    // Streams need not start at 0: with a time base of 1/90000 and a start of 180000, this is 2
    // seconds, which `Convert` subtracts from each stamp.
    c.startTime = stream->start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(stream->start_time) * c.timeBase;
    const AVRational rate = av_guess_frame_rate(c.format, const_cast<AVStream*>(stream), nullptr);
    c.frameStep = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
    // The stream's own length comes first, in its time base; the container's is in microseconds,
    // so 5000000 means 5 seconds. With neither, the length stays 0.
    if (stream->duration != AV_NOPTS_VALUE)
        _duration = static_cast<double>(stream->duration) * c.timeBase;
    else if (c.format->duration != AV_NOPTS_VALUE)
        _duration = static_cast<double>(c.format->duration) / AV_TIME_BASE;
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
    _frameTime = -c.frameStep;  // So that a first frame without a time starts at 0.
    return true;
}

bool VideoDecoder::Next() {
    Codec& c = *_codec;
    if (!c.context) return false;
    for (;;) {
        // The decoder is asked for output before it gets input, since one packet may yield several
        // frames or none. `EAGAIN` means that it needs another packet.
        const int received = avcodec_receive_frame(c.context, c.frame);
        if (received == 0) return Convert();
        if (received == AVERROR_EOF) return false;
        if (received != AVERROR(EAGAIN)) return Fail(VideoError::Decode, received, "cannot decode a frame");
        if (c.draining) return false;
        if (!c.pending) {
            const int read = av_read_frame(c.format, c.packet);
            if (read == AVERROR_EOF) {
                c.draining = true;
                avcodec_send_packet(c.context, nullptr);  // Hands out the frames the decoder still holds.
                continue;
            }
            if (read < 0) return Fail(VideoError::Decode, read, "cannot read the video");
            if (c.packet->stream_index != c.stream) {
                av_packet_unref(c.packet);
                continue;
            }
            c.pending = true;
        }
        const int sent = avcodec_send_packet(c.context, c.packet);
        if (sent == AVERROR(EAGAIN)) continue;  // Kept until the decoder has handed out a frame.
        // Released before the error check, so a packet the decoder rejects is not sent again by
        // the next call.
        av_packet_unref(c.packet);
        c.pending = false;
        if (sent < 0) return Fail(VideoError::Decode, sent, "cannot decode a frame");
    }
}

bool VideoDecoder::Convert() {
    Codec& c = *_codec;
    AVFrame& frame = *c.frame;
    const std::int64_t stamp = frame.best_effort_timestamp;
    // With a time base of 1/90000 and a start of 2 seconds, stamp 183600 gives 2.04 - 2 = 0.04.
    _frameTime =
        stamp == AV_NOPTS_VALUE ? _frameTime + c.frameStep : static_cast<double>(stamp) * c.timeBase - c.startTime;
    // `_pixels` was sized by `Open`, so a frame of another size would not fit its rows.
    if (frame.width != _width || frame.height != _height) {
        av_frame_unref(&frame);
        return Fail(VideoError::Decode, AVERROR_PATCHWELCOME, "the frame size changed inside the video");
    }
    c.scaler = sws_getCachedContext(c.scaler, _width, _height, static_cast<AVPixelFormat>(frame.format), _width,
                                    _height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!c.scaler) {
        av_frame_unref(&frame);
        return Fail(VideoError::Decode, AVERROR_PATCHWELCOME, "cannot convert the video's pixels");
    }
    // Written from the last row up: textures start at the bottom, video frames at the top.
    const int stride = _width * 4;
    // The first source row goes to the last row of the buffer and the negative stride steps back:
    // at 4 by 3 pixels the rows land at bytes 32, 16 and 0.
    std::uint8_t* target[4] = {_pixels.data() + static_cast<std::size_t>(stride) * (_height - 1)};
    const int strides[4] = {-stride};
    sws_scale(c.scaler, frame.data, frame.linesize, 0, _height, target, strides);
    av_frame_unref(&frame);
    return true;
}

bool VideoDecoder::Rewind() {
    Codec& c = *_codec;
    if (!c.context) return false;
    const std::int64_t start = c.format->streams[c.stream]->start_time;
    if (av_seek_frame(c.format, c.stream, start == AV_NOPTS_VALUE ? 0 : start, AVSEEK_FLAG_BACKWARD) < 0) {
        // A stream that cannot seek is read again from the start.
        const std::string name = c.format->url ? c.format->url : "";
        // `name` is a copy because `Open` first closes the format context that owns the URL.
        return Open(name);
    }
    // After draining, the decoder takes no more packets until it is flushed; the flush also drops
    // frames from before the seek.
    avcodec_flush_buffers(c.context);
    av_packet_unref(c.packet);
    c.draining = c.pending = false;
    _frameTime = -c.frameStep;
    return true;
}

}  // namespace Engine
