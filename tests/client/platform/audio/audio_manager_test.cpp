/*
 * Plays sounds and music through the audio manager on a loopback device and checks both its
 * bookkeeping and the level of the captured mix. Clips come from a map through a replaced clip
 * loader, and the mixer from a JSON text. Time moves only when a test steps the player, so fades,
 * clip ends and the limit per frame are counted in frames. The later tests reach the same classes
 * from Lua and from a scene template.
 */
#include <gmock/gmock.h>

#include <map>

#include "client/platform/audio/audio_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;
using AudioTesting::Decibels;
using AudioTesting::Rms;
using AudioTesting::SineWav;

// Tracks fade under the music group; the snapshot named after a track is the one for changing away from it.
constexpr const char* mixerFile = R"({
    "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "Sound", "parent": "Master"},
               {"name": "Voice", "parent": "Master"}, {"name": "Track0", "parent": "Music"},
               {"name": "Track1", "parent": "Music"}],
    "exposed": {"MusicVolume": "Music", "SoundVolume": "Sound", "VoiceVolume": "Voice"},
    "snapshots": [{"name": "MusicTrack1", "volumes": {"Track0": 0, "Track1": -80}},
                  {"name": "MusicTrack0", "volumes": {"Track0": -80, "Track1": 0}}]
})";

// Builds a scene with a manager, two music tracks and a listener. Sound plays call for ids that
// count from 1 in a new manager, so some tests compare the ids themselves.
class AudioManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Audio::Install();
    }

    // Startup comes last because it works on the fields filled in here: with a soundVolume of -1,
    // for example, it takes the value from the mixer.
    void SetUp() override {
        AudioDevice::OpenLoopback(AudioTesting::mixRate);
        // The tone is short enough to end within a test and the long clip outlasts the frames that
        // the tests step. The music clip is one second longer than the streaming limit, so it is
        // loaded as a stream.
        clips["tone.wav"] = AudioClip::Load(SineWav(0.6f), "tone");
        clips["long.wav"] = AudioClip::Load(SineWav(3), "long");
        clips["music.wav"] = AudioClip::Load(SineWav(AudioClip::streamAfterSeconds + 1, 220), "music");
        // Gives three kinds of answer: a clip from the map is Loaded, "later.wav" is
        // NotDownloaded, and any other path keeps the default status of ClipLoad, which the
        // manager treats as missing. The loader is static and captures this fixture, so TearDown
        // must replace it.
        AudioManager::clipLoader = [this](const std::string& path) {
            AudioManager::ClipLoad load;
            if (path == "later.wav") load.status = AudioManager::ClipLoad::Status::NotDownloaded;
            if (const auto found = clips.find(path); found != clips.end()) {
                load.status = AudioManager::ClipLoad::Status::Loaded;
                load.clip = found->second;
            }
            return load;
        };
        mixer = AudioMixer::Parse(mixerFile, "main");
        root = SceneObject::Create("Audio");
        manager = root->AddComponent<AudioManager>();
        manager->masterMixer = mixer;
        manager->musicMixer = mixer;
        manager->musicMixerGroup = Group("Music");
        manager->soundMixerGroup = Group("Sound");
        manager->voiceMixerGroup = Group("Voice");
        // The tracks are added in the order of their names, so musicTracks[0] is MusicTrack0 and
        // plays into the group Track0. The snapshots fade these two groups against each other.
        for (const char* name : {"MusicTrack0", "MusicTrack1"}) {
            Ref<SceneObject> track = SceneObject::Create(name);
            track->transform().SetParent(&root->transform(), false);
            auto* task = track->AddComponent<Core::Audio::MusicTask>();
            task->audioSource->SetOutputAudioMixerGroup(
                Group(name == std::string("MusicTrack0") ? "Track0" : "Track1"));
            manager->musicTracks.emplace_back(task);
        }
        listener = SceneObject::Create("Ears");
        manager->listener = listener->AddComponent<AudioListener>();
        manager->Startup();
    }

    // The scene is shut down first, while the loader and the device that its sounds use are still
    // there.
    void TearDown() override {
        Player::Shutdown();
        AudioManager::clipLoader = &AudioManager::LoadClipFromAssets;
        AudioDevice::Close();
    }

    // The search may return groups that merely match the name, so the exact name is compared as
    // well. Without such a group the result is null.
    AudioMixerGroup* Group(const std::string& name) const {
        for (AudioMixerGroup* group : mixer->FindMatchingGroups(name))
            if (group->name == name) return group;
        return nullptr;
    }

    // The order of the parameters differs from that of the SoundConfigData constructor: volume
    // stands last here but third there, and source and loop change places. The defaults describe a
    // sound that may play once at a time.
    static Ref<SoundConfigData> Config(std::int32_t id, const char* path, AudioType type = AudioType::Function,
                                       bool isCanMore = false, std::int32_t maxCount = 1,
                                       AudioLoopType loop = AudioLoopType::LoopBySequence,
                                       AudioSourceType source = AudioSourceType::Normal, float volume = 1) {
        return MakeRef<SoundConfigData>(id, path, volume, type, source, loop, isCanMore, maxCount);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Player::Step(AudioTesting::frame);
    }
    // Measures while it plays: a call moves the scene on by `count` frames, six by default. Tests
    // that count frames towards a fade or a clip end have to add these.
    static double Level(int count = 6) {
        AudioDevice::StartCapture();
        Frames(count);
        return Rms(AudioDevice::TakeCapture());
    }

    std::map<std::string, Ref<AudioClip>> clips;
    Ref<AudioMixer> mixer;
    Ref<SceneObject> root, listener;
    // A plain pointer, as the component belongs to the object held in `root`.
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, VolumesReachTheMixInDecibels) {
    // An id of 0 means that no sound was started.
    const std::uint32_t id = manager->PlayAudio(Config(1, "tone.wav").get(), nullptr, 0);
    ASSERT_NE(id, 0u);
    const double full = Level();
    ASSERT_GT(full, 0.05);
    // The sound volume acts on the mixer at once, and on the source of each later sound as well.
    manager->SetSoundAudioVolume(0.5f, false);
    Frames(1);  // The mixer's change reaches the mix in the next frame.
    // Half the volume is 20 * log10(0.5) = -6.02 dB.
    EXPECT_NEAR(Decibels(Level(), full), -6.02, 0.3);
    // Config 1 allows one sound at a time, so the first must stop before the second can start.
    manager->StopAudio(id);
    Frames(1);
    manager->PlayAudio(Config(1, "tone.wav").get(), nullptr, 0);
    // The new sound is halved twice, once in the mixer and once at its source: 2 * -6.02 = -12.04
    // dB.
    EXPECT_NEAR(Decibels(Level(), full), -12.04, 0.3);

    // A volume of 0 has no finite value in decibels and is written as the floor of -80. In
    // between, 0.35 gives 20 * log10(0.35) = -9.1186, and 1 gives 0.
    struct Case {
        float musicVolume;
        float decibels;
    } cases[] = {{0, -80}, {0.35f, -9.1186f}, {1, 0}};
    for (const Case& test : cases) {
        manager->SetMusicAudioVolume(test.musicVolume, true);
        // Starts at a value that no case expects, so a read that writes nothing would fail the
        // comparison.
        float written = 1;
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", written));
        EXPECT_NEAR(written, test.decibels, 0.001);
    }
    // A scene value of -1 takes the mixer's: 0 dB is 1.
    mixer->SetFloat("SoundVolume", 0);
    manager->soundVolume = -1;
    manager->Startup();
    EXPECT_FLOAT_EQ(manager->soundVolume, 1);
}

TEST_F(AudioManagerTest, VolumeRatiosToggleAndScaleTheSource) {
    manager->SetVolumeFix(AudioType::Event, 0.5f);
    const std::uint32_t id = manager->PlayAudio(
        Config(2, "tone.wav", AudioType::Event, false, 1, AudioLoopType::Once, AudioSourceType::Normal, 0.8f).get(),
        nullptr, 0);
    // The ratio multiplies the volume of the config: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(manager->GetAudio(id)->audioSource->volume, 0.4f);
    manager->SetVolumeFix(AudioType::Event, 1);
    // A ratio of 1 changes nothing, so its entry is removed instead of stored. The keys are the
    // numbers of the types, 5 for Event and 6 for Voice.
    EXPECT_FALSE(manager->audioVolumeFix->ContainsKey(Value(5)));
    manager->SetVolumeFix(AudioType::Voice, 1.2f);
    Value stored;
    ASSERT_TRUE(manager->audioVolumeFix->TryGetValue(Value(6), stored));
    // A ratio above 1 is kept as it is and not cut down to 1.
    EXPECT_FLOAT_EQ(stored.AsFloat(), 1.2f);
}

TEST_F(AudioManagerTest, WorldSoundIsSilentAtItsFarDistance) {
    Ref<SceneObject> near = SceneObject::Create("near");
    Ref<SceneObject> far = SceneObject::Create("far");
    // Stands exactly at the limit of the range, while the other object and the listener stay where
    // they were created.
    far->transform().SetPosition({0, 0, AudioDefine::maxDistance_3d});
    auto world = [](std::int32_t id) {
        return Config(id, "tone.wav", AudioType::Around, false, 1, AudioLoopType::LoopBySequence,
                      AudioSourceType::World);
    };
    const std::uint32_t farId = manager->PlayAudio(world(3).get(), &far->transform(), 0);
    ASSERT_NE(farId, 0u);
    // A world sound hangs below the transform it was played at, so it moves along with it.
    EXPECT_EQ(manager->GetAudio(farId)->transform()->parent(), &far->transform());
    // Measured before the near sound starts, so the capture holds the far one alone. That sound
    // has an id and is playing; it merely cannot be heard.
    EXPECT_LT(Level(), 1e-4);
    manager->PlayAudio(world(4).get(), &near->transform(), 0);
    EXPECT_GT(Level(), 0.05);
}

TEST_F(AudioManagerTest, MusicCrossFadesBetweenTracksInTurn) {
    auto* track0 = manager->musicTracks[0].get();
    auto* track1 = manager->musicTracks[1].get();
    // Music returns 0 even when it plays, because it runs on a track and not as a sound with an
    // id. The track in use is read from currentMusicTrack instead.
    EXPECT_EQ(manager->PlayAudio(Config(10, "music.wav", AudioType::BGM).get(), nullptr, 0), 0u);
    EXPECT_EQ(manager->currentMusicTrack, 1);
    EXPECT_EQ(track1->audioSource->clip()->loadType(), AudioClipLoadType::Streaming);
    // Long enough for the first fade to end, so `one` is the level of a track at full volume.
    Frames(20);
    const double one = Level();
    EXPECT_GT(one, 0.02);
    EXPECT_LT(Group("Track0")->volumeDecibels(), -79);

    manager->PlayAudio(Config(11, "long.wav", AudioType::BGM).get(), nullptr, 0);
    EXPECT_EQ(manager->currentMusicTrack, 0);
    EXPECT_TRUE(track0->audioSource->isPlaying());
    EXPECT_TRUE(track1->audioSource->isPlaying());  // Until the fade ends.
    // The fade is caught in the middle here. The ten frames after it take it past its end, where
    // the old track is stopped and lets go of its clip.
    Frames(8);
    EXPECT_GT(Group("Track0")->volumeDecibels(), -80);  // Half way.
    EXPECT_LT(Group("Track0")->volumeDecibels(), 0);
    Frames(10);
    EXPECT_FALSE(track1->audioSource->isPlaying());
    EXPECT_EQ(track1->audioSource->clip(), nullptr);
    EXPECT_NEAR(Decibels(Level(), one), 0, 1.0);

    // A play on a track whose delayed stop is pending cancels that stop.
    manager->PlayAudio(Config(12, "long.wav", AudioType::BGM).get(), nullptr, 0);
    manager->PlayAudio(Config(13, "tone.wav", AudioType::BGM).get(), nullptr, 0);
    EXPECT_EQ(manager->currentMusicTrack, 0);
    // Runs past the time of the stop: had it stayed pending, track 0 would be silent now.
    Frames(20);
    EXPECT_TRUE(track0->audioSource->isPlaying());
    EXPECT_FALSE(track1->audioSource->isPlaying());
    // Type 0 and 8 play as music too.
    for (AudioType type : {AudioType(0), AudioType::Max}) {
        const std::int32_t before = manager->currentMusicTrack;
        EXPECT_EQ(manager->PlayAudio(Config(14, "tone.wav", type).get(), nullptr, 0), 0u);
        // A change of track shows that the play was taken as music, since the returned 0 alone
        // could also mean a refusal.
        EXPECT_NE(manager->currentMusicTrack, before);
    }
}

TEST_F(AudioManagerTest, PerConfigLimitsHold) {
    // Up to three sounds of this config may be active together.
    Ref<SoundConfigData> three = Config(20, "long.wav", AudioType::Battle, true, 3);
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(manager->PlayAudio(three.get(), nullptr, 0));
        if (i == 0) {
            // The refusal comes between the ids 1 and 2, so a refused play uses up no id.
            EXPECT_EQ(manager->PlayAudio(three.get(), nullptr, 0), 0u);  // Once a frame.
        }
        // Without this step the rule of one start a frame would refuse the next play before the
        // limit of three is reached.
        Frames(1);
    }
    EXPECT_THAT(ids, ::testing::ElementsAre(1u, 2u, 3u, 0u));
    EXPECT_EQ(manager->GetActiveSoundCount(20), 3);

    LogCapture log;
    Ref<SoundConfigData> single = Config(21, "long.wav");
    EXPECT_NE(manager->PlayAudio(single.get(), nullptr, 0), 0u);
    // Moves on a frame, so that the refusal below comes from the config's own limit. It is logged
    // with the text of the condition.
    Frames(1);
    EXPECT_EQ(manager->PlayAudio(single.get(), nullptr, 0), 0u);
    EXPECT_EQ(log.Count("!soundConfig.isCanMore && IsExistSoundActive(soundConfig.id)"), 1u);

    // Stopping by type stops all three and leaves the other.
    manager->StopAudio(AudioType::Battle);
    EXPECT_FALSE(manager->IsExistSoundActive(20));
    EXPECT_TRUE(manager->IsExistSoundActive(21));
}

TEST_F(AudioManagerTest, OldestTaskIsTakenWhenAllAreBusy) {
    // The configs have ids from 100 to 119, all different, so the limits per config do not get in
    // the way and the twenty tasks can start in a single frame.
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < AudioDefine::AudioSourceMaxCount; ++i)
        ids.push_back(manager->PlayAudio(Config(100 + i, "long.wav").get(), nullptr, 0));
    EXPECT_EQ(manager->mExecuteList().size(), 20u);
    // Fetched before the next play, because afterwards the old id no longer leads to the task.
    AudioTask* oldest = manager->GetAudio(ids.front());
    const std::uint32_t newest = manager->PlayAudio(Config(200, "tone.wav").get(), nullptr, 0);
    // The 21st sound gets the same task object under a new id. The old id gives null, its config
    // counts as not active, and the number of tasks stays at twenty.
    EXPECT_EQ(manager->GetAudio(newest), oldest);
    EXPECT_EQ(manager->GetAudio(ids.front()), nullptr);
    EXPECT_EQ(manager->GetActiveSoundCount(100), 0);
    EXPECT_EQ(manager->mExecuteList().size(), 20u);
    EXPECT_EQ(manager->idleCount(), 0u);
    EXPECT_GT(Level(), 0.05);
}

TEST_F(AudioManagerTest, CallersThroughTheInterfacesDriveTheSameSoundsAndTracks) {
    Core::Audio::IAudioManager& audio = *manager;
    const std::uint32_t id = audio.PlayAudio(Config(60, "long.wav").get(), nullptr, 0);
    AudioTask* task = audio.GetAudio(id);
    ASSERT_NE(task, nullptr);
    Core::Audio::IAudioTask& sound = *task;
    sound.StopAudio();  // A sound stops only through its own stop, which hands it back to the manager.
    Frames(1);
    // The task is still playing after the frame, so the stop through the interface had no effect.
    // Pause and resume, in contrast, do work this way.
    EXPECT_EQ(task->state, AudioState::Playing);
    EXPECT_TRUE(audio.IsExistSoundActive(60));
    sound.PauseAudio();
    EXPECT_EQ(task->state, AudioState::Pause);
    sound.UnPauseAudio();
    EXPECT_EQ(task->state, AudioState::Playing);
    audio.StopAudio(id);
    EXPECT_FALSE(audio.IsExistSoundActive(60));
    // The stop through the manager puts the task back into the pool.
    EXPECT_EQ(manager->idleCount(), 1u);

    audio.PlayAudio(Config(61, "long.wav", AudioType::BGM).get(), nullptr, 0);
    Core::Audio::MusicTask* track = manager->musicTracks[manager->currentMusicTrack].get();
    EXPECT_TRUE(track->audioSource->isPlaying());
    static_cast<Core::Audio::IAudioTask&>(*track).StopAudio();  // A music track does stop this way.
    EXPECT_FALSE(track->audioSource->isPlaying());
    EXPECT_EQ(track->audioSource->clip(), nullptr);
}

TEST_F(AudioManagerTest, SoundIsAudibleAfterMuteAndUnmute) {
    // Plays once, so that the task ends by itself while muted; a looping sound would not return to
    // the pool.
    Ref<SoundConfigData> once = Config(30, "tone.wav", AudioType::Function, false, 1, AudioLoopType::Once);
    manager->PlayAudio(once.get(), nullptr, 0);
    const double full = Level();
    manager->SetSoundAudioMute(true);
    // A mute reaches the mix a frame later, so the level is measured after this step.
    Frames(1);
    EXPECT_LT(Level(), 1e-6);
    Frames(20);  // The clip ends; its task goes back to the pool while muted.
    EXPECT_EQ(manager->idleCount(), 1u);
    manager->SetSoundAudioMute(false);
    manager->PlayAudio(once.get(), nullptr, 0);
    // The pooled task has been taken again, and the level below shows that it did not keep the
    // mute.
    EXPECT_EQ(manager->idleCount(), 0u);
    EXPECT_NEAR(Decibels(Level(), full), 0, 1.0);
    manager->SetMusicAudioMute(true);
    EXPECT_TRUE(manager->CheckIsMute(AudioType::BGM));
    // Max plays as music in the fade test, but the mute of the music is not reported for it.
    EXPECT_FALSE(manager->CheckIsMute(AudioType::Max));
}

TEST_F(AudioManagerTest, StartWithoutClipRegistersNothingAndFreesItsConfig) {
    LogCapture log;
    // A missing clip is logged as an error; one that is not downloaded yet starts nothing either,
    // but without a message.
    struct Case {
        const char* path;
        const char* logged;
    } cases[] = {{"missing.wav", "找不到对应ab资源"}, {"later.wav", nullptr}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        // Both cases use id 40, so an entry left behind by the first would show up in the second.
        Ref<SoundConfigData> config = Config(40, test.path);
        EXPECT_EQ(manager->PlayAudio(config.get(), nullptr, 0), 0u);
        EXPECT_FALSE(manager->IsExistSoundActive(40));
        EXPECT_TRUE(manager->mExecuteList().empty());
        // The task made for the failed start goes to the pool and is used again in the second
        // case, hence one idle task both times.
        EXPECT_EQ(manager->idleCount(), 1u);
        Frames(1);
    }
    EXPECT_EQ(log.Count("找不到对应ab资源"), 1u);
    // The pooled task serves the next sound, once, without being both idle and active.
    const std::uint32_t id = manager->PlayAudio(Config(41, "tone.wav").get(), nullptr, 0);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(manager->idleCount(), 0u);
    EXPECT_EQ(manager->mExecuteList().size(), 1u);
    // A null config is refused like any other play that cannot start.
    EXPECT_EQ(manager->PlayAudio(nullptr, nullptr, 0), 0u);
}

TEST_F(AudioManagerTest, DisposeDestroysEveryTaskOnceAndKeepsTheTracks) {
    // A handle turns false once its object is destroyed, so these show the end of the tasks
    // without touching freed memory.
    std::vector<Handle<AudioTask>> tasks;
    for (int i = 0; i < 3; ++i)
        tasks.emplace_back(manager->GetAudio(manager->PlayAudio(Config(50 + i, "long.wav").get(), nullptr, 0)));
    // Dispose has to find tasks in the pool as well as in the list of active ones.
    manager->StopAudio(tasks[0]->TaskId);  // One idle, two active.
    // Opened after the plays and the stop, so that the check for errors covers Dispose alone.
    LogCapture log;
    manager->Dispose();
    for (const Handle<AudioTask>& task : tasks) EXPECT_FALSE(task);
    EXPECT_TRUE(manager->mExecuteList().empty());
    EXPECT_EQ(manager->idleCount(), 0u);
    EXPECT_TRUE(manager->resDict().empty());
    EXPECT_TRUE(log.errors().empty());
    // The tracks are part of the scene and were not made by the manager, so they stay.
    EXPECT_TRUE(manager->musicTracks[0]);
    EXPECT_EQ(AudioManager::Instance(), manager);  // Found again in the scene.
}

}  // namespace

namespace {

TEST_F(AudioManagerTest, ScriptsReachTheSoundClassesByTheirNames) {
    Engine::LuaVM vm;
    // Builds a config with the real constructor, whose order of arguments differs from that of the
    // Config helper. GetFloat hands its out value back as a second result, which is why one call
    // fills both `found` and `decibels`.
    const std::vector<Engine::Value> results = vm.DoString(R"(
        local manager = Client.AudioManager.Instance
        local config = Client.SoundConfigData(60, "tone.wav", 1, Client.AudioType.Function,
                                              Client.AudioSourceType.Normal, Client.AudioLoopType.Once, false, 1)
        local id = manager:PlayAudio(config, nil, 0)
        manager:SetVolumeFix(Client.AudioType.Event, 0.5)
        manager:SetSoundAudioMute(true)
        local source = Engine.SceneObject("s"):AddComponent(Engine.AudioSource)
        source.spatialBlend = 1
        source.rolloffMode = Engine.AudioRolloffMode.Linear
        local found, decibels = manager.masterMixer:GetFloat("SoundVolume")
        -- The mask members are values of the type: Music is 2 (a sound type), Sound 252 (none).
        assert(manager:GetVolume(Client.AudioType.Music) == manager.soundVolume)
        assert(not manager:CheckIsMute(Client.AudioType.Sound))
        Client.ClientProfiler.BeginSample(1, "x")
        Client.ClientProfiler.EndSample()
        return id, manager:IsExistSoundActive(60), manager.IsSoundMute, manager:GetAudio(id).TaskId, found,
               decibels, Client.AudioDefine.AudioSourceMaxCount, Client.SoundBankManager.instance:playVoice(""),
               manager:PlayAudio(nil)
    )");
    // The nine values stand in the order of the script's return statement.
    ASSERT_EQ(results.size(), 9u);
    // Unsigned ids reach Lua as decimal text, as 64-bit integers do.
    EXPECT_EQ(results[0].AsText(), "1");
    EXPECT_TRUE(results[1].AsBool());
    EXPECT_TRUE(results[2].AsBool());
    EXPECT_EQ(results[3].AsText(), "1");
    EXPECT_TRUE(results[4].AsBool());
    // The script has muted the sounds before it reads this, so the mute leaves the exposed
    // SoundVolume at 0 dB.
    EXPECT_FLOAT_EQ(results[5].AsFloat(), 0);
    EXPECT_EQ(results[6].AsInt32(), 20);
    EXPECT_EQ(results[7].AsText(), "0");
    // A nil config gives 0, just as a null pointer does from C++.
    EXPECT_EQ(results[8].AsText(), "0");
    // Wrong input is an error for the script, not a crash.
    EXPECT_THROW(vm.DoString("Client.AudioManager.Instance:SetVolumeFix('loud')"), std::exception);
    // A value of another type is refused with an error, unlike nil, which is taken as no config.
    EXPECT_THROW(vm.DoString("Client.AudioManager.Instance:PlayAudio(Engine.Vector3(1, 2, 3))"), std::exception);
}

}  // namespace

namespace {

TEST_F(AudioManagerTest, TemplatesCarryTheManagerItsTracksAndTheirSources) {
    // The references point ahead: the manager names the ids 3 and 10 and the track names 4, all of
    // which appear later in the text. They can be filled in only when the objects and components
    // exist.
    const Ref<SceneObject> loaded = SceneFile::LoadTemplate(R"({"object": {
        "name": "AudioRoot",
        "components": [{"id": 1, "type": "Client.AudioManager",
                        "fields": {"soundVolume": 0.8, "musicVolume": -1, "musicTracks": [{"ref": 3}],
                                   "audioSourceRoot": {"ref": 10}}}],
        "children": [{"id": 10, "name": "Pool"},
                     {"name": "MusicTrack0",
                      "components": [{"id": 3, "type": "Client.Core.Audio.MusicTask", "fields": {"audioSource": {"ref": 4}}},
                                     {"id": 4, "type": "Engine.AudioSource",
                                      "fields": {"loop": true, "spatialBlend": 1, "rolloffMode": "Linear",
                                                 "minDistance": 2, "maxDistance": 25}}]}]}})",
                                                            "audio.prefab");
    auto* loadedManager = loaded->GetComponent<AudioManager>();
    ASSERT_NE(loadedManager, nullptr);
    EXPECT_FLOAT_EQ(loadedManager->soundVolume, 0.8f);
    // The -1 is still there because loading the template does not run Startup, which would deal
    // with such values.
    EXPECT_FLOAT_EQ(loadedManager->musicVolume, -1);
    ASSERT_EQ(loadedManager->musicTracks.size(), 1u);
    EXPECT_EQ(loadedManager->musicTracks[0]->name(), "MusicTrack0");
    EXPECT_EQ(loadedManager->audioSourceRoot->name(), "Pool");
    const AudioSource* source = loadedManager->musicTracks[0]->audioSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    // Enum fields are written by name in the template, here "Linear".
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->maxDistance, 25);
}

}  // namespace
