/*
 * Plays generated sine tones through a loopback device and measures the captured mix, so volume,
 * routing, distance and streaming are judged by what would be heard. Most checks compare a level
 * with one measured earlier in the same test, which avoids fixed loudness figures. A setting is
 * changed, frames are run to bring it into the mix, and then the level is taken. Time passes only
 * through those frames, each a thirtieth of a second. The remaining tests cover broken input and
 * mixer groups referenced from templates.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/error.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/audio/audio_fixture.h"

namespace AudioTesting {
namespace {

using namespace Engine;

// Sound, A and B all feed Master. Scripts reach a group's volume through its exposed name, so
// SoundVolume sets Sound. The two snapshots are mirror images, with one of A and B at 0 dB and the
// other at -80.
constexpr const char* mixerFile = R"({
    "groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master"}, {"name": "A", "parent": "Master"},
               {"name": "B", "parent": "Master"}],
    "exposed": {"SoundVolume": "Sound", "MasterVolume": "Master"},
    "snapshots": [{"name": "PlayA", "volumes": {"A": 0, "B": -80}}, {"name": "PlayB", "volumes": {"A": -80, "B": 0}}]
})";

class AudioSourceTest : public AudioTest {
protected:
    // Loops by default so that a level taken over many frames does not fall off when the clip
    // ends; a test of ending turns it off.
    AudioSource* Source(const char* name, AudioClip* clip) {
        Ref<SceneObject> object = SceneObject::Create(name);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->loop = true;
        return source;
    }
    // Loaded while gtest constructs the fixture, before SetUp opens the device, so loading a clip
    // must not need an open one.
    Ref<AudioClip> tone = AudioClip::Load(SineWav(1), "tone");
};

TEST_F(AudioSourceTest, VolumeMuteAndMixerGroupsGiveTheirDecibels) {
    Ref<AudioMixer> mixer = AudioMixer::Parse(mixerFile, "main");
    AudioSource* source = Source("s", tone.get());
    source->Play();
    // The reference for the decibels below, taken at full volume with no group. The assertion
    // after it stops the test if the tone is missing, since ratios to near silence would mean
    // nothing.
    const double full = Level();
    ASSERT_GT(full, 0.05);

    struct Case {
        const char* name;
        float volume;
        bool mute;
        float groupDb;  // NaN: not routed.
        double expectedDb;
    } cases[] = {
        {"half volume", 0.5f, false, NAN, -6.02},
        {"a tenth", 0.1f, false, NAN, -20},
        {"group at -12 dB", 1, false, -12, -12},
        {"volume and group", 0.5f, false, -6, -12.04},
        {"muted", 1, true, NAN, -200},
        {"unmuted again", 1, false, NAN, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        source->volume = test.volume;
        source->mute = test.mute;
        const bool routed = !std::isnan(test.groupDb);
        // Passing null takes the source off the mixer again, so a case without a group is not
        // affected by the level an earlier case left on Sound. Source and group decibels add up:
        // half volume is 20 * log10(0.5) = -6.02, and a group at -6 brings it to about -12.
        source->SetOutputAudioMixerGroup(routed ? mixer->FindMatchingGroups("Sound").front() : nullptr);
        if (routed) {
            ASSERT_TRUE(mixer->SetFloat("SoundVolume", test.groupDb));
        }
        Frames(1);  // The change reaches the mix in the next frame.
        const double level = Decibels(Level(), full);
        // Decibels gives -200 for an exact zero only, so a muted mix with some tiny remainder is
        // accepted as well.
        if (test.expectedDb < -100) {
            EXPECT_LT(level, -100);
        } else {
            EXPECT_NEAR(level, test.expectedDb, 0.3);
        }
    }
    float decibels = 0;
    EXPECT_TRUE(mixer->GetFloat("SoundVolume", decibels));
    // The mixer keeps the last value set, which came from the volume and group case, although the
    // two cases after it were not routed.
    EXPECT_FLOAT_EQ(decibels, -6);
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", 0));
}

TEST_F(AudioSourceTest, WorldSoundFadesLinearlyToSilenceAtItsMaximumDistance) {
    AudioSource* source = Source("s", tone.get());
    source->Play();
    const double flat = Level();
    source->spatialBlend = 1;
    source->rolloffMode = AudioRolloffMode::Linear;
    source->minDistance = 2;
    source->maxDistance = 25;
    // The gain is (25 - distance) / (25 - 2), held between 0 and 1. At 13.5 that is 11.5 / 23 =
    // 0.5; at 1 the source is inside the minimum distance and stays at full level, and at 40 it is
    // past the maximum.
    struct Case {
        float distance;
        double gain;  // Of the linear roll-off.
    } cases[] = {{1, 1}, {13.5f, 0.5}, {25, 0}, {40, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.distance);
        // Straight ahead of the listener at the origin, so both ears hear it alike.
        source->transform()->SetPosition({0, 0, test.distance});
        Frames(1);
        const double level = Level();
        if (test.gain == 0) {
            EXPECT_LT(level, 1e-4);
        } else {
            // Wide bounds, because placing a sound in space can change its level by more than the
            // roll-off alone.
            EXPECT_GT(level, 0.3 * flat * test.gain);
            EXPECT_LT(level, 1.5 * flat * test.gain);
        }
    }
}

TEST_F(AudioSourceTest, OnceClipEndsAndLoopedClipGoesOn) {
    Ref<AudioClip> shortTone = AudioClip::Load(SineWav(0.1f), "short");
    AudioSource* once = Source("once", shortTone.get());
    once->loop = false;
    AudioSource* looped = Source("looped", shortTone.get());
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->isPlaying());
    // Ten frames last 0.33 s, over three times the length of the clip.
    Frames(10);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    looped->Pause();
    // A paused source reports that it is not playing, though it keeps its place and UnPause brings
    // the sound back.
    EXPECT_FALSE(looped->isPlaying());
    EXPECT_LT(Level(), 1e-6);
    looped->UnPause();
    EXPECT_GT(Level(), 0.05);
}

TEST_F(AudioSourceTest, LongClipStreamsWithoutDecodingWholeAndLoops) {
    // One second over the threshold, so the clip is streamed.
    Ref<AudioClip> music = AudioClip::Load(SineWav(AudioClip::streamAfterSeconds + 1, 220), "music");
    EXPECT_EQ(music->loadType(), AudioClipLoadType::Streaming);
    AudioSource* source = Source("music", music.get());
    source->Play();
    const std::vector<float> mix = Frames(30);
    EXPECT_GT(Rms(mix), 0.05);
    // Thirty frames make one second, and the play position has to keep pace with it.
    EXPECT_NEAR(source->time(), 1.0f, 0.1f);
    // From 0.2 s before the end, 15 frames cover 0.5 s, so the position wraps round to about 0.3
    // s.
    source->SetTime(music->length() - 0.2f);
    Frames(15);  // Past the end: a looping stream starts over.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 1.0f);
    EXPECT_GT(Level(), 0.05);
}

TEST_F(AudioSourceTest, SnapshotsCrossFadeGroupsOverTime) {
    Ref<AudioMixer> mixer = AudioMixer::Parse(mixerFile, "main");
    AudioMixerGroup* a = mixer->FindMatchingGroups("A").front();
    AudioMixerGroup* b = mixer->FindMatchingGroups("B").front();
    EXPECT_FLOAT_EQ(a->volumeDecibels(), 0);  // The first snapshot is where it starts.
    EXPECT_FLOAT_EQ(b->volumeDecibels(), -80);
    AudioSource* first = Source("a", tone.get());
    first->SetOutputAudioMixerGroup(a);
    first->Play();
    const double start = Level();
    mixer->FindSnapshot("PlayB")->TransitionTo(0.5f);
    // The fade lasts 0.5 s, or 15 frames. Three frames are 0.1 s and catch it under way; the 13
    // after them bring the total to 16, just past its end.
    Frames(3);
    EXPECT_GT(a->volumeDecibels(), -80);  // Under way.
    EXPECT_LT(a->volumeDecibels(), 0);
    Frames(13);
    EXPECT_LT(Decibels(Level(3), start), -30);
    EXPECT_FLOAT_EQ(a->volumeDecibels(), -80);
    EXPECT_FLOAT_EQ(b->volumeDecibels(), 0);
    EXPECT_EQ(mixer->FindSnapshot("Nothing"), nullptr);
}

TEST(AudioClipTest, BrokenFilesAreErrors) {
    Bytes truncated = SineWav(0.5f);
    // Twenty bytes end right after the size of the format chunk, before any of its contents.
    truncated.resize(20);
    Bytes noise(4000, 0x5A);
    for (const Bytes& bytes : {truncated, noise, Bytes()}) EXPECT_THROW(AudioClip::Load(bytes, "broken"), Error);
    // The group names a parent that the file does not declare.
    EXPECT_THROW(AudioMixer::Parse("{\"groups\": [{\"name\": \"A\", \"parent\": \"B\"}]}", "m"), Error);
    EXPECT_THROW(AudioMixer::Parse("[1,", "m"), Error);
}

}  // namespace
}  // namespace AudioTesting

namespace AudioTesting {
namespace {

TEST_F(AudioSourceTest, TemplatesNameMixerGroupsAsPartsOfTheirMixer) {
    BundleWriter writer;
    writer.Add("Mixers/Main.mixer", std::string_view(mixerFile));
    const Bytes wav = SineWav(0.2f);
    writer.Add("Audio/tone.wav", wav);
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(writer.Finish());
    // The bundle stores folder paths, but the template finds the assets by file name alone. The
    // part after # picks a group inside the mixer.
    const Ref<SceneObject> loaded = SceneFile::LoadTemplate(R"({"object": {"components": [
        {"type": "Engine.AudioSource", "fields": {"_clip": {"asset": "tone.wav"}, "_output": {"asset": "Main.mixer#Sound"},
                                                  "loop": true, "spatialBlend": 1, "rolloffMode": "Linear"}}]}})",
                                                            "source.prefab");
    const auto* source = loaded->GetComponent<AudioSource>();
    ASSERT_NE(source->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup()->name, "Sound");
    // The mixer text holds no name for the mixer itself, so this one comes from the file name
    // without folder and extension.
    EXPECT_EQ(source->outputAudioMixerGroup()->audioMixer()->name, "Main");
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_NEAR(source->clip()->length(), 0.2f, 0.01f);
    EXPECT_THROW(SceneFile::LoadTemplate(R"({"object": {"components": [
        {"type": "Engine.AudioSource", "fields": {"_output": {"asset": "Main.mixer#Nothing"}}}]}})",
                                         "broken.prefab"),
                 Error);
    bundle->Unload(true);
}

}  // namespace
}  // namespace AudioTesting
