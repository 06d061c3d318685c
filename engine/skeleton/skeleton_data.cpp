/*
 * Reads skeleton files into SkeletonData and plays their clips onto a Skeleton. SkeletonFile
 * resolves bone and slot names to indices and fails on bad input while reading, which lets
 * SkeletonClip::Apply index bones and slots without checking. Playback picks the keys around a
 * time, blends them and writes local bone poses, slot colours and attachments; world transforms
 * are left to the caller. The data is only read during playback, so skeletons can share it.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/content/json_file_reader.h"
#include "engine/math/mathf.h"
#include "engine/skeleton/skeleton.h"

namespace Engine {

namespace {

/// The key at or before `time`, or -1 before the first.
int KeyAt(const std::vector<SkeletonClip::Key>& keys, float time) {
    // upper_bound finds the first key later than `time`, so of several keys at the same time the
    // last one counts. With keys at 0, 1, 1 and 2, time 1 gives index 2.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const SkeletonClip::Key& key) { return t < key.time; });
    return int(after - keys.begin()) - 1;
}

/// The keyed value at `time`, linear between keys and held outside them; rotations go the short way.
Vector4 Sample(const SkeletonClip::Timeline& timeline, float time) {
    const auto& keys = timeline.keys;
    const int at = KeyAt(keys, time);
    // Needs at least one key; the reader refuses empty timelines and Apply skips them.
    if (at < 0) return keys.front().value;
    if (at + 1 >= int(keys.size())) return keys[std::size_t(at)].value;
    const auto& from = keys[std::size_t(at)];
    const auto& to = keys[std::size_t(at) + 1];
    const float span = to.time - from.time;
    // Between keys at 1 and 3 seconds, time 1.5 gives f = 0.25.
    const float f = span > 0 ? (time - from.time) / span : 1;
    // From 350 to 10 degrees the difference is 20, so halfway is 360 and not 180. The result may
    // leave the 0 to 360 range.
    if (timeline.channel == SkeletonClip::Channel::Rotate)
        return {from.value.x + Mathf::DeltaAngle(from.value.x, to.value.x) * f, 0, 0, 0};
    return from.value + (to.value - from.value) * f;
}

// Reads one file, filling `_data` as it goes. The parts look each other up by name in what has
// been read so far, so their order in Read matters.
class SkeletonFile : public JsonFileReader {
public:
    using JsonFileReader::JsonFileReader;

    Ref<SkeletonData> Read(std::string_view text) {
        Json json = ParseObject(text);
        Keys(json, "", {"name", "bones", "slots", "attachments", "animations"});
        _data = MakeRef<SkeletonData>();
        _data->name = Get<std::string>(json, "name", "", "");
        // Slots refer to bones, attachments to slots, and clips to all three, so each part is read
        // after those it names.
        Bones(Array(json, "bones", ""));
        Slots(Array(json, "slots", ""));
        if (json.contains("attachments")) Attachments(Object(json["attachments"], "/attachments"));
        // Slots are read before their attachments, so the names they show in the setup pose can be
        // checked only now.
        for (std::size_t s = 0; s < _data->slots.size(); ++s) {
            const auto& slot = _data->slots[s];
            if (!slot.attachment.empty() && Find(slot, slot.attachment) < 0)
                Fail("/slots/" + std::to_string(s) + "/attachment", "the slot has no attachment " + slot.attachment);
        }
        if (json.contains("animations")) {
            for (const auto& [name, clip] : Object(json["animations"], "/animations").items())
                _data->animations.push_back(Clip(name, clip, "/animations/" + name));
        }
        return _data;
    }

private:
    float Number(const Json& json, std::string_view key, float fallback, const std::string& path) const {
        // Keeps NaN and infinities out of bone poses, region placement and key times, where they
        // would spread through the transforms.
        const float value = Get<float>(json, key, fallback, path);
        if (!std::isfinite(value)) Fail(path + "/" + std::string(key), "a finite number was expected");
        return value;
    }
    const Json& Object(const Json& json, const std::string& path) const {
        if (!json.is_object()) Fail(path, "an object was expected");
        return json;
    }
    const Json& Array(const Json& json, std::string_view key, const std::string& path) const {
        // A missing array counts as empty. The static value gives the returned reference something
        // to refer to that outlives the call.
        static const Json empty = Json::array();
        auto found = json.find(key);
        if (found == json.end()) return empty;
        if (!found->is_array()) Fail(path + "/" + std::string(key), "an array was expected");
        return *found;
    }
    Color ColorOf(const Json& json, std::string_view key, const std::string& path) const {
        auto found = json.find(key);
        // White is neutral where the slot's and the region's colours are multiplied for drawing,
        // so leaving a colour out changes nothing.
        if (found == json.end()) return {1, 1, 1, 1};
        if (!found->is_array() || found->size() != 4 ||
            !std::all_of(found->begin(), found->end(), [](const Json& v) { return v.is_number(); }))
            Fail(path + "/" + std::string(key), "a colour [r, g, b, a] was expected");
        return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(), (*found)[3].get<float>()};
    }
    // The index returned is the position in the slot's own attachment list, or -1 if the name
    // isn't there.
    static int Find(const SkeletonData::Slot& slot, std::string_view name) {
        for (std::size_t a = 0; a < slot.attachments.size(); ++a)
            if (slot.attachments[a].name == name) return int(a);
        return -1;
    }

    void Bones(const Json& bones) {
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const std::string path = "/bones/" + std::to_string(i);
            const Json& json = bones[i];
            Keys(json, path, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
            SkeletonData::Bone bone;
            bone.name = Get<std::string>(json, "name", "", path);
            if (bone.name.empty()) Fail(path + "/name", "a bone needs a name");
            // FindBone sees only the bones already added, so this catches a repeated name at its
            // second use.
            if (_data->FindBone(bone.name) >= 0) Fail(path + "/name", "a second bone named " + bone.name);
            const std::string parent = Get<std::string>(json, "parent", "", path);
            if (!parent.empty()) {
                // Only earlier bones can be found, so a parent's index is below its child's and
                // parents can't form a loop.
                bone.parent = _data->FindBone(parent);
                if (bone.parent < 0) Fail(path + "/parent", "no earlier bone is named " + parent);
            } else if (i > 0) {
                // Together with the lookup above, this makes bone 0 the single root: it has no
                // earlier bone to name, and the others must name one.
                Fail(path + "/parent", "only the first bone has no parent");
            }
            // A bone with only a name gets the identity pose: zero offset and rotation, scale 1.
            bone.setup = {Number(json, "x", 0, path), Number(json, "y", 0, path), Number(json, "rotation", 0, path),
                          Number(json, "scaleX", 1, path), Number(json, "scaleY", 1, path)};
            _data->bones.push_back(std::move(bone));
        }
    }

    void Slots(const Json& slots) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const std::string path = "/slots/" + std::to_string(i);
            const Json& json = slots[i];
            Keys(json, path, {"name", "bone", "attachment", "color"});
            SkeletonData::Slot slot;
            slot.name = Get<std::string>(json, "name", "", path);
            if (slot.name.empty()) Fail(path + "/name", "a slot needs a name");
            if (_data->FindSlot(slot.name) >= 0) Fail(path + "/name", "a second slot named " + slot.name);
            const std::string bone = Get<std::string>(json, "bone", "", path);
            slot.bone = _data->FindBone(bone);
            if (slot.bone < 0) Fail(path + "/bone", "no bone is named " + bone);
            // Only stored here, as the slot's attachments haven't been read yet; Read checks the
            // name later.
            slot.attachment = Get<std::string>(json, "attachment", "", path);
            slot.color = ColorOf(json, "color", path);
            _data->slots.push_back(std::move(slot));
        }
    }

    void Attachments(const Json& attachments) {
        // The outer keys are slot names and the inner ones attachment names, so two slots may each
        // have an attachment of the same name.
        for (const auto& [slotName, regions] : attachments.items()) {
            const std::string path = "/attachments/" + slotName;
            const int s = _data->FindSlot(slotName);
            if (s < 0) Fail(path, "no slot is named " + slotName);
            for (const auto& [name, json] : Object(regions, path).items()) {
                const std::string at = path + "/" + name;
                Keys(json, at, {"x", "y", "rotation", "width", "height", "scaleX", "scaleY", "uv", "color"});
                RegionAttachment region;
                region.name = name;
                region.x = Number(json, "x", 0, at);
                region.y = Number(json, "y", 0, at);
                region.rotation = Number(json, "rotation", 0, at);
                region.width = Number(json, "width", 1, at);
                region.height = Number(json, "height", 1, at);
                region.scaleX = Number(json, "scaleX", 1, at);
                region.scaleY = Number(json, "scaleY", 1, at);
                region.color = ColorOf(json, "color", at);
                if (json.contains("uv")) {
                    // ColorOf serves here as the check for an array of four numbers; r, g, b, a
                    // carry u0, v0, u1, v1.
                    const Color uv = ColorOf(json, "uv", at);
                    region.uv = {uv.r, uv.g, uv.b, uv.a};
                }
                _data->slots[std::size_t(s)].attachments.push_back(std::move(region));
            }
        }
    }

    // Builds a clip with one timeline for each channel of each bone or slot it names. Those not
    // named get no timeline, so the clip leaves them as they are.
    Ref<SkeletonClip> Clip(const std::string& name, const Json& json, const std::string& path) {
        Keys(json, path, {"bones", "slots"});
        Ref<SkeletonClip> clip = MakeRef<SkeletonClip>();
        clip->name = name;
        using Channel = SkeletonClip::Channel;
        if (json.contains("bones")) {
            for (const auto& [boneName, channels] : Object(json["bones"], path + "/bones").items()) {
                const std::string at = path + "/bones/" + boneName;
                const int bone = _data->FindBone(boneName);
                if (bone < 0) Fail(at, "no bone is named " + boneName);
                Keys(channels, at, {"rotate", "translate", "scale"});
                for (const auto& [channelName, keys] : channels.items()) {
                    // Keys is given just these three names, so the last branch stands for "scale".
                    const Channel channel = channelName == "rotate"      ? Channel::Rotate
                                            : channelName == "translate" ? Channel::Translate
                                                                         : Channel::Scale;
                    Timeline(*clip, channel, bone, keys, at + "/" + channelName);
                }
            }
        }
        if (json.contains("slots")) {
            for (const auto& [slotName, channels] : Object(json["slots"], path + "/slots").items()) {
                const std::string at = path + "/slots/" + slotName;
                const int slot = _data->FindSlot(slotName);
                if (slot < 0) Fail(at, "no slot is named " + slotName);
                Keys(channels, at, {"attachment", "color"});
                for (const auto& [channelName, keys] : channels.items())
                    Timeline(*clip, channelName == "color" ? Channel::Color : Channel::Attachment, slot, keys,
                             at + "/" + channelName);
            }
        }
        // The longest timeline sets the duration: rotation keys ending at 1.5 seconds and colour
        // keys ending at 2 give 2. Calling back() relies on Timeline refusing empty key arrays.
        for (const auto& timeline : clip->timelines)
            clip->duration = std::max(clip->duration, timeline.keys.back().time);
        return clip;
    }

    // `target` is a bone index for the rotate, translate and scale channels and a slot index for
    // the other two; the caller has already resolved it.
    void Timeline(SkeletonClip& clip, SkeletonClip::Channel channel, int target, const Json& keys,
                  const std::string& path) {
        using Channel = SkeletonClip::Channel;
        if (!keys.is_array() || keys.empty()) Fail(path, "an array of keys was expected");
        SkeletonClip::Timeline timeline{channel, target, {}};
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string at = path + "/" + std::to_string(k);
            const Json& json = keys[k];
            SkeletonClip::Key key;
            key.time = Number(Object(json, at), "time", 0, at);
            // KeyAt's binary search needs keys in time order. Equal times are allowed and make a
            // sudden step: of two keys at 1 second, the first ends the blend before it and the
            // second starts the next. A key without a time counts as 0, so it fails after any
            // later key.
            if (key.time < 0 || (!timeline.keys.empty() && key.time < timeline.keys.back().time))
                Fail(at + "/time", "keys go forward in time from 0");
            switch (channel) {
                case Channel::Rotate:
                    Keys(json, at, {"time", "angle"});
                    key.value = {Number(json, "angle", 0, at), 0, 0, 0};
                    break;
                case Channel::Translate:
                    Keys(json, at, {"time", "x", "y"});
                    key.value = {Number(json, "x", 0, at), Number(json, "y", 0, at), 0, 0};
                    break;
                case Channel::Scale:
                    Keys(json, at, {"time", "x", "y"});
                    // Scale keys multiply the setup scale, so a missing axis defaults to 1; for
                    // the translation added above, the neutral value is 0.
                    key.value = {Number(json, "x", 1, at), Number(json, "y", 1, at), 0, 0};
                    break;
                case Channel::Attachment: {
                    Keys(json, at, {"time", "name"});
                    key.attachment = Get<std::string>(json, "name", "", at);
                    const auto& slot = _data->slots[std::size_t(target)];
                    // An empty name is valid and hides the slot's attachment. Any other must
                    // already be in the slot's list, which is why attachments are read before
                    // clips.
                    if (!key.attachment.empty() && Find(slot, key.attachment) < 0)
                        Fail(at + "/name", "the slot has no attachment " + key.attachment);
                    break;
                }
                case Channel::Color: {
                    Keys(json, at, {"time", "color"});
                    const Color c = ColorOf(json, "color", at);
                    key.value = {c.r, c.g, c.b, c.a};
                    break;
                }
            }
            timeline.keys.push_back(std::move(key));
        }
        clip.timelines.push_back(std::move(timeline));
    }

    Ref<SkeletonData> _data;
};

}  // namespace

void SkeletonClip::Apply(Skeleton& skeleton, float time, bool loop) const {
    // A time that isn't finite leaves the skeleton untouched, since no key could be chosen for it.
    if (!std::isfinite(time)) return;
    float t = std::max(time, 0.0f);
    // At exactly the duration, a looping clip is back at 0 while one played once holds its last
    // keys. SkeletonAnimationState passes a time already wrapped or clamped, which this leaves
    // unchanged; it matters to direct callers.
    if (loop && duration > 0)
        t = std::fmod(t, duration);
    else
        t = std::min(t, duration);
    const SkeletonData* data = skeleton.data();
    for (const Timeline& timeline : timelines) {
        if (timeline.keys.empty()) continue;
        if (timeline.channel == Channel::Attachment) {
            const int at = KeyAt(timeline.keys, t);
            // Attachments switch at their key without blending. Before the first key the slot
            // keeps what it shows, from the setup pose or an earlier track, whereas the sampled
            // channels below already take their first key's value.
            if (at >= 0) skeleton.SetAttachment(timeline.target, timeline.keys[std::size_t(at)].attachment);
            continue;
        }
        const Vector4 value = Sample(timeline, t);
        if (timeline.channel == Channel::Color) {
            // Unlike bone keys, a colour key replaces the slot's colour outright; the setup colour
            // plays no part.
            skeleton.slots()[std::size_t(timeline.target)].color = Color(value);
            continue;
        }
        // Working from the setup pose and not the current one keeps repeated calls from adding up:
        // a setup rotation of 30 with a key of 15 gives 45 every time. It also means a later track
        // replaces an earlier one on the same channel of a bone.
        const BonePose& setup = data->bones[std::size_t(timeline.target)].setup;
        BonePose& pose = skeleton.bones()[std::size_t(timeline.target)].local;
        switch (timeline.channel) {
            case Channel::Rotate:
                pose.rotation = setup.rotation + value.x;
                break;
            case Channel::Translate:
                pose.x = setup.x + value.x, pose.y = setup.y + value.y;
                break;
            // Only Scale arrives here, since Attachment and Color have already continued the loop.
            default:
                pose.scaleX = setup.scaleX * value.x, pose.scaleY = setup.scaleY * value.y;
                break;
        }
    }
}

// Names are compared one by one and the first match is returned. The pointer is borrowed from
// `animations`, which holds the reference.
SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Ref<SkeletonClip>& clip : animations)
        if (clip->name == name) return clip.get();
    return nullptr;
}

int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

Ref<SkeletonData> SkeletonData::FromJson(std::string_view text, std::string_view file) {
    // A new reader for each call, so no state carries over from one file to the next.
    return SkeletonFile(file).Read(text);
}

}  // namespace Engine
