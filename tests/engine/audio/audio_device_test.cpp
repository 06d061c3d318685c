#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;

// Each test runs in a process of its own, so the sound library reads this before its first call.
TEST(AudioDeviceTest, WithNoSoundDeviceTheGameRunsSilentAfterOneLogLine) {
    ASSERT_EQ(setenv("ALSOFT_DRIVERS", "no-such-output", 1), 0);
    RegisterEngine();
    LogCapture log;
    AudioDevice::Open();
    EXPECT_EQ(AudioDevice::mode(), AudioDevice::Mode::Loopback);
    EXPECT_EQ(log.Count("no sound device: the game runs silent"), 1u);

    // Sounds still play, end and loop on time, into a mix that is dropped.
    Ref<SceneObject> object = SceneObject::Create("speaker");
    auto* source = object->AddComponent<AudioSource>();
    const Ref<AudioClip> clip = AudioClip::Load(AudioTesting::SineWav(0.1f), "beep");
    source->SetClip(clip.get());
    source->Play();
    Player::Step(AudioTesting::frame);
    EXPECT_TRUE(source->isPlaying());
    for (int i = 0; i < 6; ++i) Player::Step(AudioTesting::frame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count("runs silent"), 1u);
    Player::Shutdown();
    AudioDevice::Close();
}

}  // namespace
