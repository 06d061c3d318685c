/*
 * Builds a small sound bank in memory and checks how it loads, plays events and reacts to
 * parameters. A bank must be loaded before its events can be posted; posting returns an id that is
 * later used to ask about or stop that playback. Parameter changes are confirmed by the level of
 * the captured mix, after frames have carried them there. Broken banks must fail with a result and
 * a log entry rather than an exception.
 */
#include <gmock/gmock.h>

#include "engine/audio/sound_bank.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/log_capture.h"

namespace AudioTesting {
namespace {

using namespace Engine;

class SoundBankTest : public AudioTest {
protected:
    // The table gives the tone's offset and exact size within the media that follows it. Loudness
    // maps to volume in a straight line from 0 at 0 to 1 at 100, so 50 gives half volume, or -6.02
    // dB.
    static Bytes Bank() {
        const Bytes tone = SineWav(0.5f);
        const std::string table = R"({"media": [{"name": "tone", "offset": 0, "size": )" + std::to_string(tone.size()) +
                                  R"(}], "parameters": {"Loudness": {"default": 100}},
            "events": {"Play_Tone": [{"action": "play", "media": "tone", "loop": true,
                                      "rtpc": [{"parameter": "Loudness", "property": "volume",
                                                "points": [[0, 0], [100, 1]]}]}],
                       "Stop_Tone": [{"action": "stop", "event": "Play_Tone"}]}})";
        return BankFile(table, tone);
    }
};

TEST_F(SoundBankTest, EventPlaysOnItsEmitterAndParameterChangesIt) {
    ASSERT_EQ(SoundBanks::LoadBank("Voice", Bank()), BankResult::Success);
    EXPECT_EQ(SoundBanks::LoadBank("Voice", Bank()), BankResult::BankAlreadyLoaded);
    Ref<SceneObject> emitter = SceneObject::Create("emitter");
    EXPECT_EQ(SoundBanks::PostEvent("Nothing", emitter.get()), 0u);
    const std::uint32_t id = SoundBanks::PostEvent("Play_Tone", emitter.get());
    ASSERT_NE(id, 0u);
    const double full = Level();
    EXPECT_GT(full, 0.05);

    SoundBanks::SetRTPCValue("Loudness", 50, emitter.get(), 0);
    Frames(1);
    EXPECT_NEAR(Decibels(Level(), full), -6.02, 0.3);
    SoundBanks::SetRTPCValue("Loudness", 0, emitter.get(), 1000);  // Over a second.
    Frames(15);
    // Fifteen frames are half of the one-second change, so the value should be near 25, halfway
    // from 50 to 0; the tolerance of 26 allows for a step's difference. Twenty more frames take it
    // past the end.
    EXPECT_NEAR(SoundBanks::GetRTPCValue("Loudness", emitter.get()), 0, 26);
    EXPECT_GT(SoundBanks::GetRTPCValue("Loudness", emitter.get()), 0);
    Frames(20);
    EXPECT_LT(Level(), 1e-4);
    EXPECT_EQ(SoundBanks::GetRTPCValue("Loudness", nullptr), 100);  // Other emitters keep the default.

    // At volume 0 the looping event still counts as playing, and it ends only when it is stopped
    // by event or by id.
    EXPECT_TRUE(SoundBanks::IsPlaying(id));
    SoundBanks::PostEvent("Stop_Tone", emitter.get());
    EXPECT_FALSE(SoundBanks::IsPlaying(id));
    const std::uint32_t again = SoundBanks::PostEvent("Play_Tone", emitter.get());
    SoundBanks::StopPlayingID(again);
    EXPECT_FALSE(SoundBanks::IsPlaying(again));
}

TEST_F(SoundBankTest, BrokenBanksAreRefusedAndLogged) {
    const Bytes good = Bank();
    // In order, the files below have a table cut short, media 100 bytes shorter than the table
    // says, a wrong first byte, an event naming media that is not listed, and eight bytes that are
    // no sound file.
    Bytes truncated(good.begin(), good.begin() + 40);
    Bytes shortMedia(good.begin(), good.end() - 100);
    Bytes wrongMagic = good;
    wrongMagic[0] = 'X';
    Bytes badTable = BankFile("{\"events\": {\"E\": [{\"action\": \"play\", \"media\": \"none\"}]}}", {});
    Bytes badMedia = BankFile(R"({"media": [{"name": "m", "offset": 0, "size": 8}]})", Bytes(8, 7));
    LogCapture log;
    for (const Bytes& file : {truncated, shortMedia, wrongMagic, badTable, badMedia, Bytes()}) {
        EXPECT_EQ(SoundBanks::LoadBank("Broken", file), BankResult::InvalidFile);
        EXPECT_FALSE(SoundBanks::IsLoaded("Broken"));
    }
    // One error for each of the six files, including the empty one.
    EXPECT_EQ(log.errors().size(), 6u);
}

TEST_F(SoundBankTest, AsynchronousLoadCompletesInTheNextAudioStep) {
    std::vector<BankResult> results;
    SoundBanks::LoadBankAsync("Voice", Bank(), [&](std::uint32_t bank, BankResult result) {
        EXPECT_EQ(bank, SoundBanks::BankId("Voice"));
        results.push_back(result);
    });
    // The callback must not run inside the load call itself; it waits for the next step, while the
    // captured list is still in scope.
    EXPECT_TRUE(results.empty());
    Frames(1);
    EXPECT_THAT(results, ::testing::ElementsAre(BankResult::Success));
    EXPECT_TRUE(SoundBanks::IsLoaded("Voice"));
}

}  // namespace
}  // namespace AudioTesting
