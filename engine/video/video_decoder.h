#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/video_types.h"

namespace Engine {

/// Reads the first video stream of a file and turns its frames into RGBA8 pixels, bottom row first as textures
/// take them. Not thread-safe; one decoder per file.
class VideoDecoder {
public:
    /// How a call failed: its step, its cause and a message for people.
    struct Failure {
        VideoError step = VideoError::None;
        VideoError cause = VideoError::None;
        std::string message;
    };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// Opens `path` and its video decoder; false with `failure()` set when the file is missing, not a video or of
    /// a kind no decoder reads.
    bool Open(const std::filesystem::path& path);
    bool open() const;

    int width() const { return _width; }
    int height() const { return _height; }
    /// Seconds of the stream; 0 when the file does not say.
    double duration() const { return _duration; }

    /// Decodes the next frame into `pixels()` and its start time in seconds into `frameTime()`. False at the end of
    /// the stream, or on an error, which `failure()` then holds (its step is `Decode`).
    bool Next();
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    double frameTime() const { return _frameTime; }

    /// Goes back to the first frame; false on an error.
    bool Rewind();

    const Failure& failure() const { return _failure; }

private:
    struct Codec;
    bool Fail(VideoError step, int code, const std::string& what);
    bool Convert();

    std::unique_ptr<Codec> _codec;
    int _width = 0;
    int _height = 0;
    double _duration = 0;
    double _frameTime = 0;
    std::vector<std::uint8_t> _pixels;
    Failure _failure;
};

}  // namespace Engine
