// The video player on files written here: raw planar frames in the simple stream format every build of the
// libraries reads, a missing file and damaged ones.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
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
#include "engine/scene/scene_object.h"
#include "engine/video/video_player.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 30;
constexpr int kWidth = 16, kHeight = 8;

/// Full-range BT.601 samples of a few colours.
struct Yuv {
    std::uint8_t y, u, v;
};
constexpr Yuv kRed{76, 85, 255}, kGreen{150, 44, 21}, kBlue{29, 255, 107};

/// A stream of `frames` at `fps`; each frame is its top colour over its bottom colour.
std::string Stream(const std::vector<std::array<Yuv, 2>>& frames, int fps) {
    std::string file = fmt::format("YUV4MPEG2 W{} H{} F{}:1 Ip A1:1 C444 XCOLORRANGE=FULL\n", kWidth, kHeight, fps);
    for (const auto& [top, bottom] : frames) {
        file += "FRAME\n";
        for (const auto plane : {&Yuv::y, &Yuv::u, &Yuv::v}) {
            for (int row = 0; row < kHeight; ++row)
                file.append(kWidth, static_cast<char>((row < kHeight / 2 ? top : bottom).*plane));
        }
    }
    return file;
}

/// Which of red, green and blue is strongest.
char Dominant(const Color& c) { return c.r > c.g && c.r > c.b ? 'r' : c.g > c.b ? 'g' : 'b'; }

class VideoPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testing::TempDir()) / fmt::format("video-{}", getpid());
        fs::remove_all(root);
        Application::Configure({.data = root / "data", .package = root / "package"});
        fs::create_directories(root / "package");
        RegisterEngine();
    }
    void TearDown() override {
        Player::Shutdown();
        Graphics::ReleaseDevice();
        fs::remove_all(root);
    }

    /// A player of `file` (below the package) that records what it reports.
    VideoPlayer* Player(const std::string& file) {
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
        Texture2D* texture = player->texture();
        return {Dominant(texture->GetPixel(kWidth / 2, kHeight - 1)), Dominant(texture->GetPixel(kWidth / 2, 0))};
    }

    fs::path root;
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
    EXPECT_EQ(events, (std::vector<std::string>{"loop point", "end"}));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Shown(player), "rr");
    EXPECT_EQ(player->frame(), 3);

    // Played again from its end, it starts from the first frame.
    events.clear();
    player->Play();
    Frames(1);
    EXPECT_EQ(Shown(player), "rb");
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "ready", "started", "first frame"}));
}

TEST_F(VideoPlayerTest, ALoopingPlayerGoesOnFromTheStartAndPauseHoldsThePicture) {
    Write("loop.y4m", Stream({{kRed, kRed}, {kBlue, kBlue}}, 10));
    VideoPlayer* player = Player("loop.y4m");
    player->isLooping = true;
    player->Play();
    Frames(4);
    EXPECT_EQ(Shown(player), "bb");
    Frames(3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
    EXPECT_EQ(Shown(player), "rr");
    EXPECT_TRUE(player->isPlaying());

    player->Pause();
    Frames(10);
    EXPECT_EQ(Shown(player), "rr");
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
    player->Play();
    Frames(4);
    EXPECT_EQ(Shown(player), "bb");
    EXPECT_EQ(std::count(events.begin(), events.end(), "started"), 2);
}

TEST_F(VideoPlayerTest, AMissingOrDamagedFileIsReportedOnceAsAnError) {
    std::string cut = Stream({{kRed, kRed}}, 10);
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
        ASSERT_EQ(events.size(), 1u) << testing::PrintToString(events);
        EXPECT_TRUE(events[0].starts_with("error: ")) << events[0];
        EXPECT_NE(events[0].find(test.name), std::string::npos) << events[0];
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], std::make_pair(VideoError::Open, test.cause));
        SceneObject::DestroyImmediate(object.get());
    }
}

}  // namespace
