/*
 * Turns bank files into named events and plays those events through Voice objects. Banks,
 * parameter values, playing sounds and queued loads sit in one state() object that the static
 * calls share without a lock. SoundBank::Parse builds a bank, LoadBank files it under its name,
 * and PostEvent looks an event up and makes one Sound for each play action. Update has to run
 * regularly: it performs queued loads, moves parameters, drops ended sounds and then places the
 * remaining ones with the new values.
 */
#include "engine/audio/sound_bank.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

constexpr char magic[4] = {'S', 'B', 'N', 'K'};
constexpr std::uint32_t formatVersion = 1;
constexpr std::size_t headerSize = 12;

// Reads four bytes, lowest first, whatever the byte order of the machine. There is no bounds
// check, so the caller must know that at + 4 lies within the bytes; Parse checks the header size
// before it reads at 4 and 8.
std::uint32_t ReadU32(const Bytes& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

/// A parameter moving to a target value.
struct Parameter {
    float value = 0, target = 0;
    float perSecond = 0;  // Speed of the move; 0 when it is there.
    void Update(float seconds) {
        if (perSecond == 0) return;
        const float step = perSecond * seconds;
        // Lands exactly on the target once the rest is no longer than the step, so it can't
        // overshoot or swing around it. From 0 to 10 at 40 per second, steps of 0.1 s give 4, 8,
        // then 10.
        value = std::abs(target - value) <= std::abs(step) ? target : value + step;
        if (value == target) perSecond = 0;
    }
};

// One playing voice. An event with several play actions makes several of these under one playing
// id.
struct Sound {
    std::uint32_t playingId;
    std::string event;
    Handle<SceneObject> emitter;
    // Tells a sound posted without an emitter, which plays on, from one whose emitter has gone,
    // which Update removes.
    bool hadEmitter;
    // Points into the bank's action list, so that list must not change after Parse.
    const BankAction* action;
    std::shared_ptr<SoundBank> bank;  // Keeps `action` alive.
    // Declared after the bank so that it is destroyed first: the voice lets go of its source while
    // the bank still holds the clip.
    std::unique_ptr<Voice> voice;
};

struct PendingLoad {
    std::string name;
    Bytes file;
    SoundBanks::LoadCallback done;
};

struct State {
    std::map<std::string, std::shared_ptr<SoundBank>> banks;
    std::map<std::string, Parameter> global;
    // An entry here hides the global value of the same parameter for that emitter.
    std::map<std::pair<std::int32_t, std::string>, Parameter> perEmitter;  // By the emitter's instance id.
    std::vector<Sound> sounds;
    std::vector<PendingLoad> pending;
    // PostEvent raises it before use, so the first id handed out is 1.
    std::uint32_t lastPlayingId = 0;
};

State& state() {
    static State made;
    return made;
}

// Searches the banks in name order, so the first bank by name wins when two define the same event.
// An event with no actions returns null but still sets `actions`; that pointer, not the result,
// tells whether the event exists.
const BankAction* FindEvent(const std::string& event, std::shared_ptr<SoundBank>& bank,
                            const std::vector<BankAction>** actions) {
    for (auto& [name, loaded] : state().banks) {
        const auto found = loaded->events.find(event);
        if (found == loaded->events.end()) continue;
        bank = loaded;
        *actions = &found->second;
        return found->second.empty() ? nullptr : &found->second.front();
    }
    return nullptr;
}

// Works out volume, pitch and position afresh from the action and the current parameter values,
// then hands them to the voice. It starts from the action's own numbers each time, so factors
// don't pile up from one update to the next.
void Place(Sound& sound) {
    const BankAction& action = *sound.action;
    float volume = action.volume, pitch = action.pitch;
    SceneObject* emitter = sound.emitter.get();
    for (const ParameterCurve& curve : action.curves) {
        const float factor = curve.At(SoundBanks::GetRTPCValue(curve.parameter, emitter));
        // Curves on the same property multiply together: a volume of 0.8 with factors 0.5 and 0.5
        // ends at 0.2.
        if (curve.property == "volume") volume *= factor;
        if (curve.property == "pitch") pitch *= factor;
    }
    VoicePlacement placement;
    if (action.spatial && emitter) {
        placement.spatialBlend = 1;
        placement.position = emitter->transform().position();
        placement.rolloffMode = AudioRolloffMode::Linear;
        placement.minDistance = action.minDistance;
        placement.maxDistance = action.maxDistance;
    }
    sound.voice->loop = action.loop;
    sound.voice->Apply(volume, pitch, placement);
    // Keeps a streaming voice supplied with data, so a playing sound needs Place in each update
    // even when its parameters stand still.
    sound.voice->Update();
}

}  // namespace

float ParameterCurve::At(float x) const {
    // A factor of 1 leaves the property as it is.
    if (points.empty()) return 1;
    if (x <= points.front().first) return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto [x1, y1] = points[i];
        // The first point at or beyond x closes the segment, and x is already known to be above
        // the point before it. With points (0, 1) and (100, 2), x = 25 gives 1 + 1 * 25 / 100 =
        // 1.25.
        if (x <= x1) {
            const auto [x0, y0] = points[i - 1];
            return x1 > x0 ? y0 + (y1 - y0) * (x - x0) / (x1 - x0) : y1;
        }
    }
    return points.back().second;
}

// Checks the header, reads the JSON table, loads the media into clips and then resolves the events
// against those clips. The bank is returned only when all of it succeeded; a failure throws and
// leaves nothing half loaded.
std::shared_ptr<SoundBank> SoundBank::Parse(const Bytes& file, std::string name) {
    using nlohmann::json;
    if (file.size() < headerSize || std::memcmp(file.data(), magic, sizeof magic) != 0)
        throw Error("{}: not a sound bank", name);
    if (const std::uint32_t version = ReadU32(file, 4); version != formatVersion)
        throw Error("{}: bank format {} is not the supported {}", name, version, formatVersion);
    const std::size_t jsonLength = ReadU32(file, 8);
    // The size check above keeps this subtraction from wrapping below zero.
    if (jsonLength > file.size() - headerSize) throw Error("{}: the bank's table runs past its end", name);
    const std::size_t mediaStart = headerSize + jsonLength;
    auto bank = std::make_shared<SoundBank>();
    bank->name = name;
    try {
        const json root = json::parse(file.begin() + headerSize, file.begin() + std::ptrdiff_t(mediaStart));
        std::map<std::string, Ref<AudioClip>> clips;
        if (!root.is_object()) throw Error("{}: the bank's table is a JSON object", name);
        const json media = root.value("media", json::array());
        const json parameters = root.value("parameters", json::object());
        const json events = root.value("events", json::object());
        for (const json& entry : media) {
            const std::string clipName = entry.at("name").get<std::string>();
            const std::uint64_t offset = entry.at("offset").get<std::uint64_t>();
            const std::uint64_t size = entry.at("size").get<std::uint64_t>();
            // Compares by subtraction because offset + size could overflow 64 bits. With 1000
            // media bytes, offset 900 and size 200 fail, since only 100 bytes are left.
            if (offset > file.size() - mediaStart || size > file.size() - mediaStart - offset)
                throw Error("{}: the sound {} runs past the bank's end", name, clipName);
            const auto from = file.begin() + std::ptrdiff_t(mediaStart + offset);
            // A repeated media name replaces the earlier clip.
            clips[clipName] = AudioClip::Load(Bytes(from, from + std::ptrdiff_t(size)), name + "/" + clipName);
        }
        for (const auto& [parameter, entry] : parameters.items())
            bank->parameterDefaults[parameter] = entry.value("default", 0.0f);
        for (const auto& [event, steps] : events.items()) {
            // Creates the entry before looking at the steps, so an event with an empty list still
            // exists and can be posted.
            std::vector<BankAction>& actions = bank->events[event];
            for (const json& step : steps) {
                BankAction action;
                const std::string kind = step.at("action").get<std::string>();
                if (kind == "stop") {
                    action.kind = BankAction::Kind::Stop;
                    action.event = step.at("event").get<std::string>();
                } else if (kind == "play") {
                    const std::string clipName = step.at("media").get<std::string>();
                    const auto clip = clips.find(clipName);
                    // Media are loaded before events, so a name not found here is nowhere in this
                    // bank. Clips of other banks can't be used.
                    if (clip == clips.end())
                        throw Error("{}: the event {} plays an unknown sound {}", name, event, clipName);
                    action.clip = clip->second;
                    action.volume = step.value("volume", 1.0f);
                    action.pitch = step.value("pitch", 1.0f);
                    action.loop = step.value("loop", false);
                    action.spatial = step.value("spatial", false);
                    action.minDistance = step.value("minDistance", 1.0f);
                    action.maxDistance = step.value("maxDistance", 50.0f);
                    const json links = step.value("rtpc", json::array());
                    for (const json& link : links) {
                        ParameterCurve curve{
                            link.at("parameter").get<std::string>(), link.value("property", std::string("volume")), {}};
                        if (curve.property != "volume" && curve.property != "pitch")
                            throw Error("{}: a parameter drives volume or pitch, not {}", name, curve.property);
                        for (const json& point : link.at("points"))
                            curve.points.emplace_back(point.at(0).get<float>(), point.at(1).get<float>());
                        // ParameterCurve::At relies on ascending x, whatever order the file has.
                        // Points with equal x are ordered by y and make a jump.
                        std::sort(curve.points.begin(), curve.points.end());
                        action.curves.push_back(std::move(curve));
                    }
                } else {
                    throw Error("{}: unknown action {} in the event {}", name, kind, event);
                }
                actions.push_back(std::move(action));
            }
        }
    } catch (const json::exception& error) {
        throw Error("{}: the bank's table is not valid: {}", name, error.what());
    }
    return bank;
}

std::uint32_t SoundBanks::BankId(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a.
    // Going through unsigned char keeps bytes above 127 from being sign-extended, and the product
    // wraps at 32 bits as the hash expects.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

BankResult SoundBanks::LoadBank(const std::string& name, const Bytes& file) {
    if (state().banks.contains(name)) return BankResult::BankAlreadyLoaded;
    try {
        // The right side is evaluated before banks[name], so a Parse that throws leaves no null
        // entry for later lookups to dereference.
        state().banks[name] = SoundBank::Parse(file, name);
    } catch (const std::exception& error) {
        Console::LogError(error.what());
        return BankResult::InvalidFile;
    }
    return BankResult::Success;
}

// Only queues the work. The name isn't checked until Update runs LoadBank, so a duplicate is
// reported through `done`.
void SoundBanks::LoadBankAsync(const std::string& name, Bytes file, LoadCallback done) {
    state().pending.push_back({name, std::move(file), std::move(done)});
}

bool SoundBanks::IsLoaded(const std::string& name) { return state().banks.contains(name); }

const char* SoundBanks::ResultName(BankResult result) {
    switch (result) {
        case BankResult::Success:
            return "Success";
        case BankResult::Fail:
            return "Fail";
        case BankResult::InvalidFile:
            return "InvalidFile";
        case BankResult::BankAlreadyLoaded:
            return "BankAlreadyLoaded";
        case BankResult::NotLoaded:
            return "NotLoaded";
    }
    return "Unknown";
}

// Runs the actions in list order, so a stop placed before a play silences older sounds first,
// while one placed after can also end sounds this same call started. A known event gives an id
// even when it only stops things.
std::uint32_t SoundBanks::PostEvent(const std::string& event, SceneObject* emitter) {
    std::shared_ptr<SoundBank> bank;
    const std::vector<BankAction>* actions = nullptr;
    FindEvent(event, bank, &actions);
    if (!actions) return 0;
    State& all = state();
    std::uint32_t id = ++all.lastPlayingId;
    if (id == 0) id = ++all.lastPlayingId;  // 0 means no playing id.
    for (const BankAction& action : *actions) {
        if (action.kind == BankAction::Kind::Stop) {
            std::erase_if(all.sounds, [&](const Sound& sound) {
                return sound.event == action.event && sound.emitter.get() == emitter;
            });
            continue;
        }
        Sound sound{id,      event, Handle<SceneObject>(emitter), emitter != nullptr,
                    &action, bank,  std::make_unique<Voice>()};
        sound.voice->SetClip(action.clip.get());
        sound.voice->loop = action.loop;
        Place(sound);
        sound.voice->Play();
        // Play is what creates the voice's source, and Voice::Apply does nothing without one, so
        // volume, pitch and position reach a new voice through this second call.
        Place(sound);
        all.sounds.push_back(std::move(sound));
    }
    return id;
}

void SoundBanks::StopPlayingID(std::uint32_t playingId) {
    if (playingId == 0) return;
    // Erasing a Sound destroys its Voice, whose destructor stops the source.
    std::erase_if(state().sounds, [&](const Sound& sound) { return sound.playingId == playingId; });
}

bool SoundBanks::IsPlaying(std::uint32_t playingId) {
    return std::any_of(state().sounds.begin(), state().sounds.end(),
                       [&](const Sound& sound) { return sound.playingId == playingId && sound.voice->isPlaying(); });
}

void SoundBanks::SetRTPCValue(const std::string& parameter, float value, SceneObject* emitter, int interpolationMs) {
    // A NaN or infinite value would spread through the curves into volume and pitch, so the old
    // value stays.
    if (parameter.empty() || !std::isfinite(value)) return;
    Parameter* slot;
    if (emitter) {
        const auto key = std::make_pair(emitter->GetInstanceID(), parameter);
        auto found = state().perEmitter.find(key);
        if (found == state().perEmitter.end()) {
            // A new entry starts from what the emitter hears now, so a move begins without a jump.
            // With a global value of 40, a move to 100 over 1000 ms starts at 40 and gains 60 per
            // second.
            const float start = GetRTPCValue(parameter, emitter);
            found = state().perEmitter.emplace(key, Parameter{start, start, 0}).first;
        }
        slot = &found->second;
    } else {
        auto found = state().global.find(parameter);
        if (found == state().global.end()) {
            const float start = GetRTPCValue(parameter, nullptr);
            found = state().global.emplace(parameter, Parameter{start, start, 0}).first;
        }
        slot = &found->second;
    }
    slot->target = value;
    if (interpolationMs <= 0) {
        slot->value = value;
        slot->perSecond = 0;
    } else {
        // The speed comes from the current value, so a new call in the middle of a move carries on
        // from there and still takes the full time.
        slot->perSecond = (value - slot->value) / (float(interpolationMs) / 1000);
    }
}

// During a move this is the value reached so far, not the target. If several banks give a default,
// the first bank by name decides, and a parameter nobody knows reads as 0.
float SoundBanks::GetRTPCValue(const std::string& parameter, SceneObject* emitter) {
    if (emitter) {
        const auto found = state().perEmitter.find({emitter->GetInstanceID(), parameter});
        if (found != state().perEmitter.end()) return found->second.value;
    }
    if (const auto found = state().global.find(parameter); found != state().global.end()) return found->second.value;
    for (const auto& [name, bank] : state().banks) {
        const auto found = bank->parameterDefaults.find(parameter);
        if (found != bank->parameterDefaults.end()) return found->second;
    }
    return 0;
}

void SoundBanks::Update(float seconds) {
    State& all = state();
    // The queue is taken out whole before the loop, so a callback may call LoadBankAsync: its
    // entry goes into the new queue and is loaded in the next update.
    for (PendingLoad& load : std::exchange(all.pending, {})) {
        const BankResult result = LoadBank(load.name, load.file);
        // The callback gets the bank's id after a failed load too, so it has to look at the
        // result.
        if (load.done) Guarded([&] { load.done(BankId(load.name), result); });
    }
    for (auto& [name, parameter] : all.global) parameter.Update(seconds);
    for (auto& [key, parameter] : all.perEmitter) parameter.Update(seconds);
    // A sound ends with its clip, or with its emitter.
    std::erase_if(all.sounds,
                  [](const Sound& sound) { return (sound.hadEmitter && !sound.emitter) || !sound.voice->isPlaying(); });
    // Comes after the parameters have moved, so curves see this step's values, and after the
    // removal, so ended sounds aren't placed again.
    for (Sound& sound : all.sounds) Place(sound);
}

// Queued loads are dropped without calling their callbacks. lastPlayingId keeps counting, so an id
// from before the reset doesn't match a new sound.
void SoundBanks::Reset() {
    State& all = state();
    all.sounds.clear();
    all.banks.clear();
    all.global.clear();
    all.perEmitter.clear();
    all.pending.clear();
}

}  // namespace Engine
