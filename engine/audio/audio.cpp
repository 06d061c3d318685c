/*
 * Connects audio to the engine: Install registers importers for clips and mixers, lets scene files
 * name the parts of a mixer, and adds Step to the frame. A scene reference goes to PartOfMixer
 * first and, when that gives null, on to the resolver that was set before. That resolver is
 * captured once, so it has to be in place when Install runs. Step is fed unscaled time, so slowing
 * the game does not slow the audio update.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/content/asset_resolver.h"
#include "engine/content/content_importers.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

// Cuts the folder first, so that dots in folder names do not count, then the last extension:
// "sfx.d/hit.v2.wav" gives "hit.v2".
std::string StemOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

/// A mixer's group or snapshot named in a scene file as "Mixers/Main.mixer#Music": the mixer's name, "#" and the
/// part's name. Null for other names and types.
Ref<Object> PartOfMixer(std::string_view name, const Type& expected) {
    Registry& registry = Registry::instance();
    // Types are compared by address, so a field that expects a base type of either is not matched.
    const bool wantsGroup = &expected == registry.Find(typeid(AudioMixerGroup));
    const bool wantsSnapshot = &expected == registry.Find(typeid(AudioMixerSnapshot));
    // The last "#" splits the name, so the mixer's own path may contain one.
    const std::size_t mark = name.rfind('#');
    if ((!wantsGroup && !wantsSnapshot) || mark == std::string_view::npos) return nullptr;
    const Ref<AudioMixer> mixer = AssetResolver::Resolve<AudioMixer>(name.substr(0, mark));
    if (!mixer) return nullptr;
    const std::string part(name.substr(mark + 1));
    if (wantsSnapshot) return mixer->FindSnapshot(part);
    // The first match wins when groups share a name.
    for (const Ref<AudioMixerGroup>& group : mixer->groups())
        if (group->name == part) return group;
    return nullptr;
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
    // Scene files name mixer groups and snapshots as parts of their mixer.
    SceneFile::SetAssetResolver([inner = SceneFile::assetResolver()](std::string_view name, const Type& expected) {
        if (Ref<Object> part = PartOfMixer(name, expected)) return part;
        return inner ? inner(name, expected) : Ref<Object>();
    });
    // After late updates, so that sources and the listener are where the frame left them.
    Player::AddPhase(Player::Phase::Cameras, [] { Step(Time::unscaledDeltaTime()); });
}

// The device advances last, once the mixers, listener, sources and banks have been updated for
// this frame.
void Audio::Step(float seconds) {
    AudioMixer::UpdateAll(seconds);
    AudioListener::Refresh();
    AudioSource::RefreshAll();
    SoundBanks::Update(seconds);
    AudioDevice::Advance(seconds);
}

}  // namespace Engine
