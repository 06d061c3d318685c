// The video player on files written here: raw planar frames, an MPEG-4 file whose decoder holds frames back, a
// missing file and damaged ones.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/game_app.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/gpu/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_player.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// One engine step. The clips here run at 10 frames a second, so three steps make one picture.
constexpr float kFrame = 1.0f / 30;
constexpr int kWidth = 16, kHeight = 8;

/// Full-range BT.601 samples of a few colours.
struct Yuv {
    std::uint8_t y, u, v;
};
// Each has one clearly strongest channel after conversion to RGB, which is all that Dominant looks
// at, so small rounding or coding losses do not matter.
constexpr Yuv kRed{76, 85, 255}, kGreen{150, 44, 21}, kBlue{29, 255, 107};

/// A stream of `frames` at `fps`; each frame is its top colour over its bottom colour.
std::string Stream(const std::vector<std::array<Yuv, 2>>& frames, int fps) {
    // C444 keeps all three planes at full size, so the loop below writes 16 * 8 = 128 bytes for
    // each plane and 384 for a frame.
    std::string file = fmt::format("YUV4MPEG2 W{} H{} F{}:1 Ip A1:1 C444 XCOLORRANGE=FULL\n", kWidth, kHeight, fps);
    for (const auto& [top, bottom] : frames) {
        file += "FRAME\n";
        // The planes follow one another whole, in the order Y, U, V; the pointer to member picks
        // the sample for the current plane.
        for (const auto plane : {&Yuv::y, &Yuv::u, &Yuv::v}) {
            // Rows go from the top down: 0 to 3 take the top colour, 4 to 7 the bottom one.
            for (int row = 0; row < kHeight; ++row)
                file.append(kWidth, static_cast<char>((row < kHeight / 2 ? top : bottom).*plane));
        }
    }
    return file;
}

/// Encodes one colour a frame with the MPEG-4 video encoder into an MP4 file, with a B-frame so that the decoder
/// holds frames back and hands them out at the end.
void EncodeMp4(const fs::path& path, const std::vector<Yuv>& colours, int fps) {
    // Returns void because the ASSERT macros need it; colours are given in full range and
    // converted below.
    AVFormatContext* format = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()), 0);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    ASSERT_NE(codec, nullptr);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->width = kWidth;
    context->height = kHeight;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    // A tick is one frame, so the frame's index can serve as its pts.
    context->time_base = {1, fps};
    context->framerate = {fps, 1};
    context->gop_size = 4;
    context->max_b_frames = 1;
    // Must be set before the codec is opened: the container keeps the codec's headers in its own
    // header, and the encoder then puts them in the extradata that avcodec_parameters_from_context
    // copies.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ASSERT_GE(avcodec_open2(context, codec, nullptr), 0);
    ASSERT_GE(avcodec_parameters_from_context(stream->codecpar, context), 0);
    stream->time_base = context->time_base;
    ASSERT_GE(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), 0);
    ASSERT_GE(avformat_write_header(format, nullptr), 0);
    AVFrame* frame = av_frame_alloc();
    frame->format = context->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    ASSERT_GE(av_frame_get_buffer(frame, 0), 0);
    AVPacket* packet = av_packet_alloc();
    const auto drain = [&] {
        // Ends both when the encoder wants more input and when it is fully flushed, so the same
        // loop serves after each frame and at the end.
        while (avcodec_receive_packet(context, packet) == 0) {
            packet->duration = 1;  // One frame; without it the container's edit list cuts the last frame.
            // Writing the header may have replaced the stream's time base, so the ticks of 1/fps
            // have to be converted to whatever it is now.
            av_packet_rescale_ts(packet, context->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves it blank, so the one packet can be used
            // again.
            av_interleaved_write_frame(format, packet);
        }
    };
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // The encoder may still hold a reference to the previous picture while it waits to code a
        // B-frame. This copies the buffer if it is shared; without it the next colour would
        // overwrite the held picture.
        ASSERT_GE(av_frame_make_writable(frame), 0);
        // Limited-range samples, as the encoder expects.
        const auto limited = [](std::uint8_t full, bool luma) {
            // Luma maps to 16..235 and chroma to 16..239 around 128. Red's y of 76 gives 16 + 65 =
            // 81, and its u of 85 gives 128 - 37 = 91, as the division drops the fraction.
            return static_cast<std::uint8_t>(luma ? 16 + full * 219 / 255 : 128 + (full - 128) * 224 / 255);
        };
        for (int plane = 0; plane < 3; ++plane) {
            // In 4:2:0 the chroma planes have half the size each way, here 8 by 4.
            const int rows = plane == 0 ? kHeight : kHeight / 2, columns = plane == 0 ? kWidth : kWidth / 2;
            const std::uint8_t value = limited(plane == 0   ? colours[i].y
                                               : plane == 1 ? colours[i].u
                                                            : colours[i].v,
                                               plane == 0);
            // Filled row by row because linesize may be wider than the visible columns.
            for (int row = 0; row < rows; ++row)
                std::memset(frame->data[plane] + row * frame->linesize[plane], value,
                            static_cast<std::size_t>(columns));
        }
        frame->pts = static_cast<std::int64_t>(i);
        ASSERT_GE(avcodec_send_frame(context, frame), 0);
        drain();
    }
    // A null frame starts the flush: the pictures held back come out in the drain that follows.
    // The trailer has to wait for them, and the file has to stay open until the trailer is
    // written.
    avcodec_send_frame(context, nullptr);
    drain();
    av_write_trailer(format);
    avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    avformat_free_context(format);
}

/// Which of red, green and blue is strongest.
char Dominant(const Color& c) { return c.r > c.g && c.r > c.b ? 'r' : c.g > c.b ? 'g' : 'b'; }

// Gives each test its own package folder and an engine set up on it, and logs the player's
// callbacks in the order they arrive, so that tests can compare whole sequences.
class VideoPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        root = fs::path(testing::TempDir()) / fmt::format("video-{}", getpid());
        fs::remove_all(root);
        Application::Configure({.data = root / "data", .package = root / "package"});
        fs::create_directories(root / "package");
        RegisterEngine();
    }
    void TearDown() override {
        // A name before :: is looked up among types and namespaces only, so this is the engine's
        // class and not the fixture's Player method.
        Player::Shutdown();
        Graphics::ReleaseDevice();
        fs::remove_all(root);
    }

    /// A player of `file` (below the package) that records what it reports.
    VideoPlayer* Player(const std::string& file) {
        // The fixture holds the object; the returned pointer is plain and is good only while the
        // component lives.
        object = SceneObject::Create("video");
        VideoPlayer* player = object->AddComponent<VideoPlayer>();
        player->url = file;
        player->OnResize = [this] { events.push_back("resize"); };
        player->prepareCompleted.Add([this] { events.push_back("prepared"); });
        player->OnReady = [this] { events.push_back("ready"); };
        player->started.Add([this] { events.push_back("started"); });
        player->OnVideoFirstFrameReady = [this] { events.push_back("first frame"); };
        player->loopPointReached.Add([this] { events.push_back("loop point"); });
        player->OnEnd = [this] { events.push_back("end"); };
        player->errorReceived.Add([this](std::string message) { events.push_back("error: " + message); });
        player->OnVideoError = [this](VideoError step, VideoError cause) { errors.push_back({step, cause}); };
        return player;
    }
    void Write(const std::string& file, const std::string& bytes) {
        Files::Replace(root / "package" / file, std::string_view(bytes));
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Player::Step(kFrame);
    }
    /// The colours of the texture's top and bottom rows.
    static std::string Shown(VideoPlayer* player) {
        // Texture rows count from the bottom, so the top one is kHeight - 1. Red over blue reads
        // "rb". The player must already have a texture.
        Texture2D* texture = player->texture();
        return {Dominant(texture->GetPixel(kWidth / 2, kHeight - 1)), Dominant(texture->GetPixel(kWidth / 2, 0))};
    }

    fs::path root;
    // Declared before object, so it is destroyed after it.
    Gpu::Context context{{.width = 8, .height = 8}};
    Ref<SceneObject> object;
    std::vector<std::string> events;
    std::vector<std::pair<VideoError, VideoError>> errors;
};

TEST_F(VideoPlayerTest, FramesReachTheTextureAtTheirTimesAndTheEventsComeInOrder) {
    // Four frames of a tenth of a second each; the first is red over blue, the file's top row first.
    Write("clip.y4m", Stream({{kRed, kBlue}, {kGreen, kGreen}, {kBlue, kBlue}, {kRed, kRed}}, 10));
    VideoPlayer* player = Player("clip.y4m");
    player->Play();
    // Play prepares the clip and shows its first picture before it returns; only the callbacks
    // wait for the next step.
    ASSERT_TRUE(player->isPrepared());
    EXPECT_EQ(player->width(), kWidth);
    EXPECT_EQ(player->height(), kHeight);
    EXPECT_NEAR(player->length(), 0.4, 1e-6);
    EXPECT_EQ(Shown(player), "rb");
    EXPECT_TRUE(events.empty()) << "reported at the next update";
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"resize", "prepared", "ready", "started", "first frame"}));
    events.clear();

    // 1/30 s a frame: the second picture is due at 0.1 s, the third at 0.2 s.
    const std::vector<std::pair<int, std::string>> steps = {{2, "rb"}, {1, "gg"}, {3, "bb"}, {3, "rr"}};
    for (const auto& [frames, shown] : steps) {
        Frames(frames);
        EXPECT_EQ(Shown(player), shown) << "at " << player->time() << " s";
    }
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(events.empty());
    Frames(3);  // The last picture stays up to 0.4 s.
    // The loop point is reported even though this player does not loop, and before the end.
    EXPECT_EQ(events, (std::vector<std::string>{"loop point", "end"}));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Shown(player), "rr");
    EXPECT_EQ(player->frame(), 3);

    // Played again from its end, it starts from the first frame.
    events.clear();
    player->Play();
    Frames(1);
    EXPECT_EQ(Shown(player), "rb");
    // No "resize" this time, as the size has not changed, but the player does report being
    // prepared again.
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "ready", "started", "first frame"}));
}

TEST_F(VideoPlayerTest, ACompressedVideoShowsEveryFrameInOrder) {
    EncodeMp4(root / "package" / "clip.mp4", {kRed, kGreen, kBlue, kGreen, kRed}, 10);
    VideoPlayer* player = Player("clip.mp4");
    player->Play();
    std::string seen;
    // The clip lasts 0.5 s, or 15 steps; the limit of 60 makes a player that never ends fail
    // instead of hanging the test.
    for (int frame = 0; frame < 60 && player->isPlaying(); ++frame) {
        Frames(1);
        const char shown = Shown(player)[0];
        // Repeats are folded, and neighbouring colours differ, so a lost picture shows: without
        // the blue one this would read "rgr".
        if (seen.empty() || seen.back() != shown) seen += shown;
    }
    EXPECT_EQ(seen, "rgbgr");
    EXPECT_EQ(player->frame(), 4);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
}

TEST_F(VideoPlayerTest, ALoopingPlayerGoesOnFromTheStartAndPauseHoldsThePicture) {
    Write("loop.y4m", Stream({{kRed, kRed}, {kBlue, kBlue}}, 10));
    // From a template, as scene data makes it.
    const Ref<SceneObject> prefab = SceneFile::LoadTemplate(R"({"object": {"components": [
        {"type": "Engine.VideoPlayer", "fields": {"url": "loop.y4m", "isLooping": true}}]}})",
                                                            "video.prefab");
    object = SceneObject::Instantiate(*prefab);
    VideoPlayer* player = object->GetComponent<VideoPlayer>();
    ASSERT_TRUE(player && player->isLooping);
    player->OnReady = [] {};
    // Saving has to work with a handler assigned, and still write the url.
    EXPECT_NE(SceneFile::SaveTemplate(*object).find("loop.y4m"), std::string::npos);
    player->OnEnd = [this] { events.push_back("end"); };
    player->started.Add([this] { events.push_back("started"); });
    player->Play();
    Frames(4);
    EXPECT_EQ(Shown(player), "bb");
    Frames(3);
    // The second picture ends at 0.2 s; the wrap reports the end once, yet the player goes on
    // playing.
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
    EXPECT_EQ(Shown(player), "rr");
    EXPECT_TRUE(player->isPlaying());

    player->Pause();
    // Ten steps are 0.33 s, longer than the whole 0.2 s loop, so a clock that kept running would
    // show as a further "end".
    Frames(10);
    EXPECT_EQ(Shown(player), "rr");
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
    player->Play();
    Frames(4);
    EXPECT_EQ(Shown(player), "bb");
    // Once for the first Play and once for the resume; the wrap in between does not count.
    EXPECT_EQ(std::count(events.begin(), events.end(), "started"), 2);
}

TEST_F(VideoPlayerTest, AMissingOrDamagedFileIsReportedOnceAsAnError) {
    std::string cut = Stream({{kRed, kRed}}, 10);
    // Leaves the stream header whole, then "FRAME" with its newline and 14 of the 384 picture
    // bytes.
    cut.resize(cut.find("FRAME") + 20);  // A frame cut short.
    const struct {
        const char* name;
        std::string bytes;  // None: no file.
        VideoError cause;
    } cases[] = {
        {"missing.y4m", "", VideoError::NotFound},
        {"noise.mp4", std::string(4096, '\x5a'), VideoError::InvalidData},
        {"cut.y4m", cut, VideoError::InvalidData},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        events.clear();
        errors.clear();
        if (!test.bytes.empty()) Write(test.name, test.bytes);
        VideoPlayer* player = Player(test.name);
        player->Play();
        Frames(5);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(player->isPrepared());
        // One event after five steps means no repeated error and no "prepared" or "started"; it
        // also guards the indexing below.
        ASSERT_EQ(events.size(), 1u) << testing::PrintToString(events);
        EXPECT_TRUE(events[0].starts_with("error: ")) << events[0];
        EXPECT_NE(events[0].find(test.name), std::string::npos) << events[0];
        ASSERT_EQ(errors.size(), 1u);
        // Even the cut file, whose header is intact, fails in the open step, because the first
        // picture is needed there.
        EXPECT_EQ(errors[0], std::make_pair(VideoError::Open, test.cause));
        // The handlers of all cases write to the same lists, so the old player goes before the
        // next one is stepped.
        SceneObject::DestroyImmediate(object.get());
    }
}

}  // namespace
