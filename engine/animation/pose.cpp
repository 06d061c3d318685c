/*
 * Turns weighted clip samples into local positions, rotations and scales, and writes them to
 * transforms. Bind matches a clip's curve paths to bone indices, Accumulate adds samples into
 * per-bone sums, Resolve turns the sums into a pose, Override lays one resolved layer over another
 * and Apply writes the result out. Bones, rest values, sums and poses are parallel arrays under
 * one bone index; an index holds until Reset, and new bones join at the end.
 */
#include "engine/animation/pose.h"

#include "engine/scene/transform.h"

namespace Engine {

void PoseRig::Accumulator::Reset(std::size_t bones) {
    position.assign(bones, Vector3());
    scale.assign(bones, Vector3());
    // Starts from all zeros rather than the identity, because samples are added on top; an
    // identity here would pull every blend towards no rotation.
    rotation.assign(bones, Quaternion(0, 0, 0, 0));
    positionWeight.assign(bones, 0);
    rotationWeight.assign(bones, 0);
    scaleWeight.assign(bones, 0);
}

void PoseRig::Reset(Transform* root) {
    _root = root;
    _bones.clear();
    _rest.clear();
    _byPath.clear();
    _bindings.clear();
    _held.clear();
}

// Misses are cached as -1 too, so a transform created at that path later is not found until Reset.
int PoseRig::BoneOf(std::string_view path) {
    const std::string key(path);
    if (const auto found = _byPath.find(key); found != _byPath.end()) return found->second;
    Transform* root = _root.get();
    Transform* bone = !root ? nullptr : path.empty() ? root : root->Find(path);
    int index = -1;
    if (bone) {
        // Two paths can lead to the same transform; they share one index, so their samples meet in
        // one sum.
        for (std::size_t i = 0; i < _bones.size(); ++i)
            if (_bones[i].get() == bone) index = int(i);
        if (index < 0) {
            index = int(_bones.size());
            _bones.emplace_back(bone);
            // The rest values are what the transform holds when it is first matched, and they are
            // not refreshed before Reset.
            _rest.push_back({bone->localPosition(), bone->localRotation(), bone->localScale()});
        }
    }
    _byPath.emplace(key, index);
    return index;
}

// The returned reference survives the binding of other clips, since map elements do not move, but
// Reset ends it.
const std::vector<int>& PoseRig::Bind(const AnimationClip& clip) {
    auto found = _bindings.find(&clip);
    // A clip whose curves changed since it was bound is bound again.
    if (found != _bindings.end() && found->second.size() == clip.curves().size()) return found->second;
    std::vector<int> bones;
    for (const AnimationClip::Curve& curve : clip.curves()) bones.push_back(BoneOf(clip.paths()[curve.path]));
    if (found != _bindings.end()) return found->second = std::move(bones);
    // Held by the binding so that the address is never reused by another clip while the binding lives.
    _held.emplace_back(&clip);
    return _bindings.emplace(&clip, std::move(bones)).first->second;
}

void PoseRig::Accumulate(const AnimationClip& clip, float time, float weight, Accumulator& into,
                         const std::vector<bool>& mask) {
    if (weight <= 0) return;
    const std::vector<int>& bones = Bind(clip);
    // Checked after Bind, which may just have added bones; the loop below indexes the sums by bone
    // without a bounds check.
    if (into.position.size() < _bones.size()) {
        // A clip bound late brought new bones: grow, keeping what is summed (rare; never in a steady frame).
        into.position.resize(_bones.size()), into.scale.resize(_bones.size());
        into.rotation.resize(_bones.size(), Quaternion(0, 0, 0, 0));
        into.positionWeight.resize(_bones.size()), into.rotationWeight.resize(_bones.size());
        into.scaleWeight.resize(_bones.size());
    }
    int frame;
    float fraction;
    clip.FramePosition(time, frame, fraction);
    const auto& curves = clip.curves();
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const int bone = bones[c];
        if (bone < 0 || !Allows(mask, std::size_t(bone))) continue;
        const AnimationClip::Curve& curve = curves[c];
        switch (curve.property) {
            case ClipProperty::Position:
                into.position[bone] += clip.SampleVector(curve, frame, fraction) * weight;
                into.positionWeight[bone] += weight;
                break;
            case ClipProperty::Scale:
                into.scale[bone] += clip.SampleVector(curve, frame, fraction) * weight;
                into.scaleWeight[bone] += weight;
                break;
            case ClipProperty::Rotation: {
                Quaternion q = clip.SampleRotation(curve, frame, fraction);
                Quaternion& sum = into.rotation[bone];
                // q and -q are the same rotation but would cancel in a sum, so the sample is
                // flipped to the side of what is already summed. The first sample meets a zero
                // sum, gives a dot of 0 and stays as it is.
                if (Quaternion::Dot(sum, q) < 0) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
                sum =
                    Quaternion(sum.x + q.x * weight, sum.y + q.y * weight, sum.z + q.z * weight, sum.w + q.w * weight);
                into.rotationWeight[bone] += weight;
                break;
            }
        }
    }
}

void PoseRig::Resolve(const Accumulator& sums, std::vector<Bone>& pose, const std::vector<bool>& mask) const {
    pose.resize(_bones.size());
    const std::size_t summed = sums.position.size();
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        if (!Allows(mask, i)) continue;
        const Bone& rest = _rest[i];
        Bone& out = pose[i];
        // Bones bound after these sums were sized have no entry in them and take their rest
        // values.
        if (i >= summed) {
            out = rest;
            continue;
        }
        const float wp = sums.positionWeight[i], wr = sums.rotationWeight[i], ws = sums.scaleWeight[i];
        // A weight of 0.25 on x = 8 sums to 2; with a rest x of 4 the result is 2 + 4 * 0.75 = 5.
        // Weights 1 and 1 on 3 and 5 sum to 8, and 8 / 2 = 4.
        out.position = wp <= 0   ? rest.position
                       : wp >= 1 ? sums.position[i] / wp
                                 : sums.position[i] + rest.position * (1 - wp);
        out.scale = ws <= 0 ? rest.scale : ws >= 1 ? sums.scale[i] / ws : sums.scale[i] + rest.scale * (1 - ws);
        if (wr <= 0) {
            out.rotation = rest.rotation;
        } else {
            Quaternion q = sums.rotation[i];
            if (wr < 1) {
                Quaternion r = rest.rotation;
                if (Quaternion::Dot(q, r) < 0) r = Quaternion(-r.x, -r.y, -r.z, -r.w);
                const float k = 1 - wr;
                q = Quaternion(q.x + r.x * k, q.y + r.y * k, q.z + r.z * k, q.w + r.w * k);
            }
            // No division by the weight is needed, since normalizing removes the length of the
            // sum.
            out.rotation = Quaternion::Normalize(q);
        }
    }
}

// Expects both poses to be resolved already. Only the weights in base are raised, not its sums, so
// resolving base again afterwards would not reproduce the blended pose.
void PoseRig::Override(Accumulator& layer, const std::vector<Bone>& layerPose, float weight,
                       const std::vector<bool>& mask, Accumulator& base, std::vector<Bone>& pose) {
    if (weight <= 0) return;
    const float w = std::min(weight, 1.0f);
    const std::size_t count = std::min({pose.size(), layerPose.size(), layer.position.size(), base.position.size()});
    for (std::size_t i = 0; i < count; ++i) {
        if (!Allows(mask, i)) continue;
        Bone& out = pose[i];
        const Bone& over = layerPose[i];
        if (layer.positionWeight[i] > 0) {
            // With x = 2 below, 10 in the layer and w = 0.25, the result is 2 + 8 * 0.25 = 4.
            out.position = out.position + (over.position - out.position) * w;
            // Makes Apply write this property even when no clip of the base drove it.
            base.positionWeight[i] = std::max(base.positionWeight[i], 1.0f);
        }
        if (layer.scaleWeight[i] > 0) {
            out.scale = out.scale + (over.scale - out.scale) * w;
            base.scaleWeight[i] = std::max(base.scaleWeight[i], 1.0f);
        }
        if (layer.rotationWeight[i] > 0) {
            Quaternion b = over.rotation;
            const Quaternion& a = out.rotation;
            if (Quaternion::Dot(a, b) < 0) b = Quaternion(-b.x, -b.y, -b.z, -b.w);
            out.rotation = Quaternion::Normalize(
                Quaternion(a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w, a.w + (b.w - a.w) * w));
            base.rotationWeight[i] = std::max(base.rotationWeight[i], 1.0f);
        }
    }
}

void PoseRig::Apply(const std::vector<Bone>& pose, const Accumulator& drove) const {
    const std::size_t count = std::min({pose.size(), _bones.size(), drove.position.size()});
    for (std::size_t i = 0; i < count; ++i) {
        Transform* bone = _bones[i].get();
        if (!bone) continue;
        // Each property is tested on its own, so a clip that only rotates a bone leaves a position
        // set elsewhere untouched.
        if (drove.positionWeight[i] > 0) bone->SetLocalPosition(pose[i].position);
        if (drove.rotationWeight[i] > 0) bone->SetLocalRotation(pose[i].rotation);
        if (drove.scaleWeight[i] > 0) bone->SetLocalScale(pose[i].scale);
    }
}

}  // namespace Engine
