#include <gmock/gmock.h>

#include "client/platform/audio/audio_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "tests/client/assets/asset_fixture.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace GameFrameWork;
using Status = AudioManager::ClipLoad::Status;

class ClipLoading : public AssetTest::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Engine::Audio::Install();
    }
    static std::string BundlePath(const std::string& asset) {
        return TypeAB::isOneFile(asset) ? asset : TypeAB::GetFileABPath(asset);
    }
};

TEST_F(ClipLoading, ClipsComeThroughTheAssetFacadeByTheirState) {
    const Engine::Bytes wav = AudioTesting::SineWav(0.2f);
    Bundle(BundlePath("Audio/UI/click.wav"), "click.assetbundles",
           {{"Audio/UI/click.wav", std::string(wav.begin(), wav.end())}, {"Audio/UI/broken.wav", "no sound"}});
    versions->Add(BundlePath("Audio/Music/later.wav"), "later.assetbundles");  // Not downloaded.
    Manifest({{"click.assetbundles", {}}, {"later.assetbundles", {}}});

    const AudioManager::ClipLoad loaded = AudioManager::LoadClipFromAssets("Audio/UI/click.wav");
    EXPECT_EQ(loaded.status, Status::Loaded);
    ASSERT_NE(loaded.clip, nullptr);
    EXPECT_NEAR(loaded.clip->length(), 0.2f, 0.01f);
    {
        // Fetched for a later play: with no CDN named here, the download is asked for and fails at once.
        LogCapture fetch;
        EXPECT_EQ(AudioManager::LoadClipFromAssets("Audio/Music/later.wav").status, Status::NotDownloaded);
        EXPECT_EQ(fetch.Count("CDN list is empty,name:Audio/Music/later.wav"), 1u);
    }
    EXPECT_EQ(AudioManager::LoadClipFromAssets("Nowhere/none.wav").status, Status::Unknown);
    LogCapture log;  // A broken clip in a bundle is logged by the bundle and gives no clip.
    const AudioManager::ClipLoad broken = AudioManager::LoadClipFromAssets("Audio/UI/broken.wav");
    EXPECT_EQ(broken.clip, nullptr);
}

}  // namespace
