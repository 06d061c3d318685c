#include <gmock/gmock.h>

#include "client/assets/writer/custom_data_controler.h"
#include "client/platform/audio/sound_bank_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_bank.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "tests/client/assets/asset_fixture.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;
using namespace GameFrameWork;
using AudioTesting::BankFile;
using AudioTesting::Rms;
using AudioTesting::SineWav;

constexpr const char* bankFolder = "CustomDatas/Audio/GeneratedSoundBanks/Android/";

class SoundBankManagerTest : public AssetTest::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Audio::Install();
        AudioDevice::OpenLoopback(AudioTesting::mixRate);
        // "AB" makes the padding 130 bytes and the names "-130".
        Resources::Register("AliasNameExt.txt", MakeRef<TextAsset>("AliasNameExt", ToBytes("AB")));
        CustomDataControler::ResetAliasLen();
        emitter = SceneObject::Create("WwiseGlobal");
        emitter->AddComponent<SoundBankInitializer>()->basePath = "CustomDatas\\Audio\\GeneratedSoundBanks";
        SoundBankManager::instance().setSceneObject(emitter.get());
    }
    void TearDown() override {
        SoundBankManager::instance().setSceneObject(nullptr);
        SoundBanks::Reset();
        Player::Shutdown();
        AudioDevice::Close();
        CustomDataControler::ResetAliasLen();
        AssetsTest::TearDown();
    }

    /// Stores a bank as the packer does: padded, with the count in its name, and recorded as a loose file.
    void StoreBank(const std::string& name, Bytes file) {
        const std::string stored = std::string(bankFolder) + name + "-130.bnk";
        file.resize(file.size() + 130, 0);
        std::string error;
        ASSERT_TRUE(PersistentFileUtil::WriteFile(stored, file, error)) << error;
        auto record = MakeRef<ResVO>();
        record->name = stored;
        versions->looseFiles[stored] = record;
    }

    static Bytes VoiceBank() {
        const Bytes tone = SineWav(0.5f);
        return BankFile(R"({"media": [{"name": "tone", "offset": 0, "size": )" + std::to_string(tone.size()) +
                            R"(}], "parameters": {"Volume": {"default": 1}},
            "events": {"Play_Voice": [{"action": "play", "media": "tone", "loop": true,
                                       "rtpc": [{"parameter": "Volume", "property": "volume",
                                                 "points": [[0, 0], [1, 1]]}]}]}})",
                        tone);
    }

    static double Level(int frames) {
        AudioDevice::StartCapture();
        for (int i = 0; i < frames; ++i) Player::Step(AudioTesting::frame);
        return Rms(AudioDevice::TakeCapture());
    }

    Ref<SceneObject> emitter;
};

TEST_F(SoundBankManagerTest, BankFromAPaddedFilePlaysAnEventThatAParameterChanges) {
    SoundBankManager& banks = SoundBankManager::instance();
    EXPECT_EQ(banks.BankPath("Init"), "CustomDatas/Audio/GeneratedSoundBanks/Android/Init.bnk");
    StoreBank("Voice", VoiceBank());
    banks.LoadBank("Voice");
    ASSERT_TRUE(SoundBanks::IsLoaded("Voice"));
    const std::uint32_t playing = banks.playVoice("Play_Voice");
    ASSERT_NE(playing, 0u);
    const double full = Level(6);
    EXPECT_GT(full, 0.05);
    banks.SetRTPCValue("Volume", 0);  // Over a second.
    EXPECT_GT(Level(15), 0.2 * full);
    Level(20);
    EXPECT_LT(Level(3), 1e-4);
    banks.stopVoice(playing);
    EXPECT_FALSE(SoundBanks::IsPlaying(playing));
    EXPECT_EQ(banks.playVoice(""), 0u);
    EXPECT_EQ(banks.GetSoundBankLastVersion(), "2023.1.11");
}

TEST_F(SoundBankManagerTest, AbsentOrBrokenBanksDoNotLoad) {
    SoundBankManager& banks = SoundBankManager::instance();
    LogCapture log;
    banks.LoadBank("Missing");  // Absent: nothing, and no log.
    EXPECT_TRUE(log.messages().empty());
    Bytes broken = VoiceBank();
    broken.resize(broken.size() / 2);
    StoreBank("Broken", broken);
    banks.LoadBank("Broken");
    EXPECT_FALSE(SoundBanks::IsLoaded("Broken"));
    EXPECT_EQ(log.errors().size(), 1u);

    StoreBank("Later", VoiceBank());
    banks.loadBankAsync("Later");
    Level(1);
    EXPECT_TRUE(SoundBanks::IsLoaded("Later"));
    EXPECT_EQ(log.Count("加载Bank回调：Success"), 1u);

    // Without an initializer on the emitter no bank loads.
    banks.setSceneObject(SceneObject::Create("plain").get());
    StoreBank("Other", VoiceBank());
    banks.LoadBank("Other");
    EXPECT_FALSE(SoundBanks::IsLoaded("Other"));
}

}  // namespace
