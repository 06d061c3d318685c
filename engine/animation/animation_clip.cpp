/*
 * Turns keyed motion into evenly spaced frames once, when a curve is added, so that later sampling
 * is an index and a blend. SetTiming fixes the frame count first; AddCurve then resamples its keys
 * to that count, and FramePosition maps a time to the frame and fraction that SampleAnimation
 * reads. Curves refer to transforms by index into a shared list of paths. FromJson runs the same
 * steps on a parsed file and reports the place where one failed.
 */
#include "engine/animation/animation_clip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

constexpr float maxFrameRate = 1000;
constexpr int maxFrames = 1 << 20;  // Per curve: a clip longer than this is a damaged file.

int Components(ClipProperty property) { return property == ClipProperty::Rotation ? 4 : 3; }

}  // namespace

// Checks everything before the first assignment, so a throw leaves the old timing and curves in
// place. The curves go because their arrays are sized for the old frame count; paths and events
// stay.
void AnimationClip::SetTiming(float length, float frameRate) {
    if (!std::isfinite(length) || length < 0) throw Error("a clip cannot last {} seconds", length);
    if (!std::isfinite(frameRate) || frameRate <= 0 || frameRate > maxFrameRate)
        throw Error("a clip cannot run at {} frames a second", frameRate);
    // The small subtraction absorbs float noise that would otherwise add a frame: 0.1 seconds at
    // 30 comes out slightly above 3, still rounds to 3 and gives 4 frames, 0 to 3. A length of 0
    // gives 1 frame. The limit is tested before the cast to int, so a huge length cannot overflow
    // it.
    const double frames = std::ceil(double(length) * frameRate - 1e-4) + 1;
    if (frames > maxFrames) throw Error("a clip of {} seconds at {} frames a second is too long", length, frameRate);
    _length = length;
    _frameRate = frameRate;
    _frames = std::max(1, int(frames));
    _curves.clear();
}

// Reuses the index of a known path, so the position, rotation and scale curves of one transform
// share an entry. Nothing here removes an entry, which keeps the indices held by curves valid.
int AnimationClip::PathIndex(std::string_view path) {
    for (std::size_t i = 0; i < _paths.size(); ++i)
        if (_paths[i] == path) return int(i);
    _paths.emplace_back(path);
    return int(_paths.size() - 1);
}

void AnimationClip::AddCurve(std::string_view path, ClipProperty property, const std::vector<float>& times,
                             const std::vector<float>& values, bool step) {
    const int n = Components(property);
    if (times.empty()) throw Error("a curve of clip '{}' has no keys", name);
    if (values.size() != times.size() * std::size_t(n))
        throw Error("a curve of clip '{}' has {} values for {} keys of {}", name, values.size(), times.size(), n);
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (!std::isfinite(times[i]) || (i > 0 && times[i] < times[i - 1]))
            throw Error("the key times of a curve of clip '{}' must rise", name);
    }
    for (float value : values)
        if (!std::isfinite(value)) throw Error("a curve of clip '{}' has a value that is not a number", name);
    Curve curve;
    curve.path = PathIndex(path);
    curve.property = property;
    curve.step = step;
    curve.values.resize(std::size_t(_frames) * n);
    std::size_t key = 0;
    for (int frame = 0; frame < _frames; ++frame) {
        // The last frame can lie past the end, so its time is pulled back to the length: 0.25
        // seconds at 10 frames a second has frames at 0, 0.1, 0.2 and 0.25. Frame and key times
        // both rise, so `key` only moves forward; of several keys at one time the last wins, which
        // makes a jump.
        const float t = std::min(float(frame) / _frameRate, _length);
        while (key + 1 < times.size() && times[key + 1] <= t) ++key;
        float* out = &curve.values[std::size_t(frame) * n];
        const float* a = &values[key * n];
        // Up to the first key and from the last one on, the nearest value holds. Below this test a
        // next key exists and lies after `t`: with keys at 0 and 0.5, a frame at 0.1 blends with a
        // share of 0.2.
        if (key + 1 >= times.size() || t <= times[key] || step) {
            std::copy(a, a + n, out);
            continue;
        }
        const float* b = &values[(key + 1) * n];
        const float span = times[key + 1] - times[key];
        const float f = span > 0 ? (t - times[key]) / span : 0;
        if (property == ClipProperty::Rotation) {
            const Quaternion q = Quaternion::LerpUnclamped({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, f);
            out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        } else {
            for (int c = 0; c < n; ++c) out[c] = a[c] + (b[c] - a[c]) * f;
        }
    }
    if (property == ClipProperty::Rotation) {
        // Neighbouring frames on the same side, so that reading between them takes the short way.
        for (int frame = 1; frame < _frames; ++frame) {
            // A quaternion and its negative are the same rotation, so the flip changes no pose.
            // The frame before has already been adjusted, so one pass puts the whole curve on one
            // side.
            float* q = &curve.values[std::size_t(frame) * 4];
            const float* p = q - 4;
            if (p[0] * q[0] + p[1] * q[1] + p[2] * q[2] + p[3] * q[3] < 0)
                for (int c = 0; c < 4; ++c) q[c] = -q[c];
        }
    }
    _curves.push_back(std::move(curve));
}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (!std::isfinite(event.time)) throw Error("an event of clip '{}' has no valid time", name);
    // Inserting after events of equal time keeps those in the order they were added. A NaN time,
    // refused above, would break the sorting.
    const auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                                     [](float time, const AnimationEvent& e) { return time < e.time; });
    _events.insert(at, std::move(event));
}

// The input may come in any order. A bad time throws with the events before it already stored.
void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    _events.clear();
    for (AnimationEvent& event : events) AddEvent(std::move(event));
}

void AnimationClip::FramePosition(float time, int& frame, float& fraction) const {
    const float clamped = std::isfinite(time) ? std::clamp(time, 0.0f, _length) : 0.0f;
    const float at = clamped * _frameRate;
    frame = std::min(int(at), _frames - 1);
    // On the last frame the fraction is 0, so SampleVector and SampleRotation return before
    // reading past the end. In a clip of 1 second at 30, time 1 gives frame 30, the last of 31.
    fraction = frame + 1 < _frames ? at - float(frame) : 0.0f;
}

void AnimationClip::SampleAnimation(SceneObject* root, float time) const {
    if (!root) throw Error("SampleAnimation needs an object to pose");
    int frame;
    float fraction;
    FramePosition(time, frame, fraction);
    for (const Curve& curve : _curves) {
        const std::string& path = _paths[std::size_t(curve.path)];
        Transform* bone = path.empty() ? &root->transform() : root->transform().Find(path);
        if (!bone) continue;
        switch (curve.property) {
            case ClipProperty::Position:
                bone->SetLocalPosition(SampleVector(curve, frame, fraction));
                break;
            case ClipProperty::Rotation:
                bone->SetLocalRotation(SampleRotation(curve, frame, fraction));
                break;
            case ClipProperty::Scale:
                bone->SetLocalScale(SampleVector(curve, frame, fraction));
                break;
        }
    }
}

Ref<AnimationClip> AnimationClip::FromJson(std::string_view text, std::string_view where) {
    using Json = nlohmann::ordered_json;
    Json json;
    try {
        json = Json::parse(text);
    } catch (const std::exception& error) {
        throw Error("{} is not valid JSON: {}", where, error.what());
    }
    auto clip = MakeRef<AnimationClip>();
    std::string place = "/";
    try {
        if (!json.is_object()) throw Error("a clip file holds an object");
        clip->name = json.value("name", std::string());
        const std::string wrap = json.value("wrapMode", std::string("Default"));
        static const std::pair<const char*, WrapMode> wraps[] = {{"Default", WrapMode::Default},
                                                                 {"Once", WrapMode::Once},
                                                                 {"Loop", WrapMode::Loop},
                                                                 {"PingPong", WrapMode::PingPong},
                                                                 {"ClampForever", WrapMode::ClampForever}};
        const auto found = std::find_if(std::begin(wraps), std::end(wraps), [&](auto& w) { return wrap == w.first; });
        if (found == std::end(wraps)) throw Error("unknown wrap mode '{}'", wrap);
        clip->wrapMode = found->second;
        place = "/length";
        // Must come before the curves: AddCurve samples to the frame count set here, and a later
        // call would drop them. A missing length throws, while a missing rate means 30.
        clip->SetTiming(json.at("length").get<float>(), json.value("frameRate", 30.0f));
        const Json& curves = json.value("curves", Json::array());
        for (std::size_t i = 0; i < curves.size(); ++i) {
            place = fmt::format("/curves/{}", i);
            const Json& curve = curves[i];
            const std::string property = curve.at("property").get<std::string>();
            ClipProperty kind;
            bool euler = false;
            if (property == "position")
                kind = ClipProperty::Position;
            else if (property == "rotation")
                kind = ClipProperty::Rotation;
            else if (property == "euler")
                kind = ClipProperty::Rotation, euler = true;
            else if (property == "scale")
                kind = ClipProperty::Scale;
            else
                throw Error("unknown property '{}'", property);
            std::vector<float> times = curve.at("times").get<std::vector<float>>();
            std::vector<float> values;
            for (const Json& key : curve.at("values")) {
                std::vector<float> tuple = key.get<std::vector<float>>();
                // Angles become quaternions before resampling, so frames between two keys blend
                // quaternions and not angles.
                if (euler) {
                    if (tuple.size() != 3) throw Error("an euler key has 3 angles");
                    const Quaternion q = Quaternion::Euler(tuple[0], tuple[1], tuple[2]);
                    tuple = {q.x, q.y, q.z, q.w};
                }
                // Keys are laid end to end; AddCurve checks the total against the number of times.
                values.insert(values.end(), tuple.begin(), tuple.end());
            }
            const std::string interpolation = curve.value("interpolation", std::string("linear"));
            if (interpolation != "linear" && interpolation != "step")
                throw Error("unknown interpolation '{}'", interpolation);
            clip->AddCurve(curve.value("path", std::string()), kind, times, values, interpolation == "step");
        }
        const Json& events = json.value("events", Json::array());
        for (std::size_t i = 0; i < events.size(); ++i) {
            place = fmt::format("/events/{}", i);
            const Json& e = events[i];
            AnimationEvent event;
            event.time = e.at("time").get<float>();
            event.functionName = e.at("functionName").get<std::string>();
            event.stringParameter = e.value("stringParameter", std::string());
            event.floatParameter = e.value("floatParameter", 0.0f);
            event.intParameter = e.value("intParameter", 0);
            clip->AddEvent(std::move(event));
        }
    } catch (const std::exception& error) {
        throw Error("{} at {}: {}", where, place, error.what());
    }
    return clip;
}

}  // namespace Engine
