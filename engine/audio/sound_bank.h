#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace Engine {

class AudioClip;
class SceneObject;

/// Marks the object that sound-bank events sound from, and names the folder of the bank files.
class SoundBankInitializer final : public Behaviour {
public:
    static void Reflect(TypeBuilder<SoundBankInitializer>& type);
    std::string basePath;  ///< Folder of the bank files, relative to the resource store.
};

/// How a bank load went.
enum class BankResult { Success = 1, Fail = 2, InvalidFile = 3, BankAlreadyLoaded = 4, NotLoaded = 5 };

/// A real-time parameter's effect on a sound: `property` ("volume" or "pitch") is multiplied by the curve's value at
/// the parameter's value, the curve joining its points linearly and holding its ends.
struct ParameterCurve {
    std::string parameter;
    std::string property;
    std::vector<std::pair<float, float>> points;
    float At(float x) const;
};

/// One step of an event: play a sound of the bank, or stop the sounds an event plays on the same emitter.
struct BankAction {
    enum class Kind { Play, Stop } kind = Kind::Play;
    Ref<AudioClip> clip;  ///< Play.
    float volume = 1, pitch = 1;
    bool loop = false;
    bool spatial = false;  ///< From the emitter's position, linear roll-off between the distances.
    float minDistance = 1, maxDistance = 50;
    std::vector<ParameterCurve> curves;
    std::string event;  ///< Stop: the event whose sounds stop.
};

/// A parsed bank file: sounds, events and parameter defaults.
///
/// The file is "SBNK", a little-endian 32-bit version (1) and JSON length, the JSON, then the media bytes (WAV or
/// Ogg files one after another). The JSON:
///
///     {"media": [{"name": "click", "offset": 0, "size": 1234}],
///      "parameters": {"Speed": {"default": 0}},
///      "events": {"Play_Click": [{"action": "play", "media": "click", "volume": 0.8, "pitch": 1, "loop": false,
///                                 "spatial": true, "minDistance": 1, "maxDistance": 30,
///                                 "rtpc": [{"parameter": "Speed", "property": "pitch",
///                                           "points": [[0, 1], [100, 2]]}]}],
///                 "Stop_Click": [{"action": "stop", "event": "Play_Click"}]}}
///
/// Offsets count from the first media byte.
struct SoundBank {
    std::string name;
    std::map<std::string, std::vector<BankAction>> events;
    std::map<std::string, float> parameterDefaults;

    /// Throws an `Error` naming `name` for a file that breaks the format.
    static std::shared_ptr<SoundBank> Parse(const Bytes& file, std::string name);
};

/// The sound-bank player: loaded banks, events posted on emitter objects, real-time parameters. Main thread only.
class SoundBanks {
public:
    using LoadCallback = std::function<void(std::uint32_t bankId, BankResult result)>;

    /// The bank's id, from its name.
    static std::uint32_t BankId(std::string_view name);
    /// Loads a bank file's bytes under `name`. A broken file gives `InvalidFile` and logs why.
    static BankResult LoadBank(const std::string& name, const Bytes& file);
    /// The same in the next audio step, which then calls `done`.
    static void LoadBankAsync(const std::string& name, Bytes file, LoadCallback done);
    static bool IsLoaded(const std::string& name);
    static const char* ResultName(BankResult result);

    /// Runs the event's actions on `emitter` (null: flat, at the listener). The playing id, 0 for an unknown event.
    static std::uint32_t PostEvent(const std::string& event, SceneObject* emitter);
    /// Stops every sound of a playing id; 0 and unknown ids do nothing.
    static void StopPlayingID(std::uint32_t playingId);
    /// Whether any sound of the playing id still plays.
    static bool IsPlaying(std::uint32_t playingId);
    /// Moves a parameter to `value` over `interpolationMs` of real time, on `emitter` or globally for null.
    static void SetRTPCValue(const std::string& parameter, float value, SceneObject* emitter, int interpolationMs);
    /// The parameter's current value as `emitter` hears it: its own, else the global one, else the default.
    static float GetRTPCValue(const std::string& parameter, SceneObject* emitter);

    /// Advances parameters and sounds by `seconds`; the audio step calls it.
    static void Update(float seconds);
    /// Stops everything and forgets banks and parameters.
    static void Reset();
};

}  // namespace Engine
