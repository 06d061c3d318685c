#include "engine/audio/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/content/content_importers.h"
#include "engine/scene/player.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

std::string StemOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

void Audio::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (std::string_view extension : {".wav", ".ogg"}) {
        ContentImporters::RegisterOnMainThread(extension, [](const AssetSource& source) -> Ref<Object> {
            return AudioClip::Load(source.bytes, StemOf(source.path));
        });
    }
    ContentImporters::RegisterOnMainThread(".mixer", [](const AssetSource& source) -> Ref<Object> {
        const std::string text(source.bytes.begin(), source.bytes.end());
        Ref<AudioMixer> mixer = AudioMixer::Parse(text, source.path);
        mixer->name = StemOf(source.path);
        return mixer;
    });
    // After late updates, so that sources and the listener are where the frame left them.
    Player::AddPhase(Player::Phase::Cameras, [] { Step(Time::unscaledDeltaTime()); });
}

void Audio::Step(float seconds) {
    AudioMixer::UpdateAll(seconds);
    AudioListener::Refresh();
    AudioSource::RefreshAll();
    SoundBanks::Update(seconds);
    AudioDevice::Advance(seconds);
}

}  // namespace Engine
