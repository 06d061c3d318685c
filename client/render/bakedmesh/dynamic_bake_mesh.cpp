/*
 * Plays a skinned model's clips from meshes baked at a fixed time step. OnCreate bakes or reuses
 * the frames, records the bound nodes' poses, swaps the skinned renderer for a plain one and
 * starts the first clip. From then on Step advances the clock and chooses mesh, poses and events
 * in Shared, while CustomUpdate applies them to the scene and raises the events. Meshes and poses
 * lie in process-wide caches with a lock of their own. Where both locks are needed, the play
 * state's lock is taken first and the caches' second; the reverse order could deadlock.
 */
#include "client/render/bakedmesh/dynamic_bake_mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animation.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/base/console.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

constexpr float endMargin = 0.0001f;  // Seconds before the end where a finished clip stands.
constexpr float defaultFrameTime = 0.033f;

using PositionLists = std::map<std::string, std::vector<Engine::Vector3>>;     // By clip name.
using RotationLists = std::map<std::string, std::vector<Engine::Quaternion>>;  // By clip name.

/// The baked meshes and bone values of every animation name, for the whole process, under one lock.
struct Caches {
    std::mutex lock;
    std::map<std::string, std::vector<Engine::Ref<Engine::Mesh>>> _bakeMeshCache;   // By clip key.
    std::map<std::string, std::map<std::string, PositionLists>> _bindBonePosCache;  // Animation, node name.
    std::map<std::string, std::map<std::string, RotationLists>> _bindBoneDirCache;
    // Meshes emptied by a clear: instances may still show them, so they stay alive.
    std::vector<Engine::Ref<Engine::Mesh>> emptied;
};

Caches& caches() {
    // Never destroyed: meshes outlive the graphics device at exit otherwise.
    static Caches* const made = new Caches();
    return *made;
}

std::string_view WrapName(Engine::WrapMode mode) {
    switch (mode) {
        case Engine::WrapMode::Once:
            return "Once";
        case Engine::WrapMode::Loop:
            return "Loop";
        case Engine::WrapMode::PingPong:
            return "PingPong";
        case Engine::WrapMode::ClampForever:
            return "ClampForever";
        default:
            return "Default";
    }
}

bool IsAtOrBelow(const Engine::Transform* node, const Engine::Transform& top) {
    for (const Engine::Transform* at = node; at; at = at->parent())
        if (at == &top) return true;
    return false;
}

}  // namespace

/// The play state that the worker's clock step and the main thread share. Fields under `lock` change on both
/// threads; the rest is fixed once the component is created.
struct DynamicBakeMesh::Shared {
    mutable std::mutex lock;
    std::string _curPlayClipName, _curMotionName;
    float _frameTimeCount = 0;
    std::int32_t _curFrameIndex = 0;
    Engine::WrapMode _curWrapMode = Engine::WrapMode::Default;
    float _curClipMaxPlayTime = 0;
    float _curMotionSpeed = 1;
    Engine::Mesh* _curMesh = nullptr;  // Kept alive by the caches.
    std::vector<BoneData> _boneDataMap;
    // Frames whose text was already queued in this round of the clip, so later frames do not queue
    // it again.
    std::map<std::int32_t, bool> _eventDispathMark;
    float movieSpeedPercent = 1;  // Copied from the component each main-thread step.
    bool isIgnoreTimeScale = false;

    float bakeOneFrameTime = defaultFrameTime;
    // Per bound node, parallel to `_boneDataMap` and the component's nodes: its recorded values by clip.
    std::vector<PositionLists> _bindBonePos;
    std::vector<RotationLists> _bindBoneDir;
    std::map<std::string, std::vector<std::pair<std::int32_t, std::string>>> events;  // By clip key, in order.
    Engine::SyncQueue<std::string> _eventDispathQueue;
    std::atomic<std::int64_t> steps = 0;

    /// The worker's clock step.
    void Step(float deltaTime, float unscaledDeltaTime) {
        const std::lock_guard hold(lock);
        // Counts on scope exit, so steps that return early for an unbaked clip count too. Declared
        // after `hold`, it is destroyed first, so the count rises while the lock is still held.
        struct Count {
            std::atomic<std::int64_t>& steps;
            ~Count() { ++steps; }
        } count{steps};
        std::size_t frames = 0;
        {
            // In its own block because FrameChange locks this same non-recursive mutex further
            // down.
            const std::lock_guard cache(caches().lock);
            const auto found = caches()._bakeMeshCache.find(_curPlayClipName);
            if (found != caches()._bakeMeshCache.end()) frames = found->second.size();
        }
        // The key is not baked, has no whole frame or was cleared: the clock is left untouched and
        // the last mesh stays.
        if (frames == 0) return;
        // The clock only plays forward.
        const float advance = movieSpeedPercent * _curMotionSpeed * (isIgnoreTimeScale ? unscaledDeltaTime : deltaTime);
        const float t = _frameTimeCount + (advance > 0 ? advance : 0);
        _frameTimeCount = t;
        const float max = _curClipMaxPlayTime;
        const bool over = t >= max;
        float time = t;
        if (over) {
            switch (_curWrapMode) {
                case Engine::WrapMode::Loop:
                    // Carries the overshoot into the next round: with a length of 0.99 s, 1.00 s
                    // becomes 0.01 s. A step longer than the clip takes off further rounds, and
                    // the test of `max` keeps a zero length from looping forever.
                    time = t - max;
                    while (max > 0 && time >= max) time -= max;
                    break;
                case Engine::WrapMode::PingPong:
                case Engine::WrapMode::ClampForever:
                    Engine::Console::LogWarning(fmt::format(
                        "DynamicBakeMesh 还没有处理动画的{}模式，默认当作了WrapMode.Once处理，请添加功能处理！",
                        WrapName(_curWrapMode)));
                    time = max - endMargin;
                    break;
                default:
                    // Stands just short of the end: with 30 frames of 0.033 s, 0.9899 s still
                    // divides to 29.997, the last frame, 29.
                    time = max - endMargin;
                    break;
            }
            _frameTimeCount = time;
        }
        const auto last = std::int32_t(frames) - 1;
        // Truncates to the frame covering this time: 0.5 s at 0.033 s is 15.15, so frame 15. The
        // clamp handles rounding at the end and a `time` below zero when the length is under the
        // margin.
        const std::int32_t index = std::clamp(std::int32_t(time / bakeOneFrameTime), 0, last);
        if (!over)
            FrameChange(_curPlayClipName, index, false, false);
        else if (index != _curFrameIndex)
            FrameChange(_curPlayClipName, index, true, false);
    }

    /// Shows frame `index` of `key`; under `lock`. `force` redoes the current frame.
    void FrameChange(const std::string& key, std::int32_t index, bool over, bool force) {
        // Step passes the current key, so a step that stays within one frame ends here. OnCreate
        // needs `force`, because ChangeMotion has already set the key and the index starts at 0.
        if (!force && index == _curFrameIndex && key == _curPlayClipName) return;
        _curPlayClipName = key;
        _curFrameIndex = index;
        std::size_t frames = 0;
        {
            const std::lock_guard cache(caches().lock);
            const auto found = caches()._bakeMeshCache.find(key);
            if (found != caches()._bakeMeshCache.end()) {
                frames = found->second.size();
                // An index outside the list, or a key no longer cached, keeps the mesh chosen
                // before.
                if (index >= 0 && std::size_t(index) < frames) _curMesh = found->second[std::size_t(index)].get();
            }
        }
        // These lists are copies made at creation, looked up by plain clip name and not by cache
        // key. A clip without recorded values leaves the node at its last pose.
        for (std::size_t n = 0; n < _bindBonePos.size(); ++n) {
            BoneData& data = _boneDataMap[n];
            if (const auto p = _bindBonePos[n].find(_curMotionName); p != _bindBonePos[n].end())
                if (index >= 0 && std::size_t(index) < p->second.size()) data.curPos = p->second[std::size_t(index)];
            if (const auto r = _bindBoneDir[n].find(_curMotionName); r != _bindBoneDir[n].end())
                if (index >= 0 && std::size_t(index) < r->second.size()) data.curDir = r->second[std::size_t(index)];
        }
        const auto keyed = events.find(_curPlayClipName);
        if (keyed == events.end()) return;
        // Every key up to the limit, so frames a long step skipped still raise their events.
        const auto limit = over ? std::int32_t(frames) : _curFrameIndex;
        // At the end the limit is the frame count: a 30-frame loop that wraps from frame 27 to
        // frame 1 still raises a key at 29.
        for (const auto& [frame, text] : keyed->second) {
            if (frame > limit || _eventDispathMark.contains(frame)) continue;
            _eventDispathQueue.Push(text);
            _eventDispathMark[frame] = true;
        }
        // The next round starts without marks, so its keys are raised again.
        if (over && _curWrapMode == Engine::WrapMode::Loop) _eventDispathMark.clear();
    }
};

void DynamicBakeMesh::OnCreate() {
    _shared = std::make_shared<Shared>();
    // Written as a negation so that NaN is caught along with zero and negative values; Step
    // divides by this number.
    if (!(bakeOneFrameTime > 0)) {
        Engine::Console::LogError(fmt::format("DynamicBakeMesh: a frame time of {} s cannot be baked; {} s is used",
                                              bakeOneFrameTime, defaultFrameTime));
        bakeOneFrameTime = defaultFrameTime;
    }
    _shared->bakeOneFrameTime = bakeOneFrameTime;
    // Copied so that the worker reads no dictionary of the component. Later edits to
    // `_animationEvent` have no effect on this instance.
    for (const auto& [key, frames] : *_animationEvent) {
        if (!frames) continue;
        auto& list = _shared->events[key];
        for (const auto& [frame, text] : *frames) list.emplace_back(frame, text);
    }
    // A step may run before a clip is chosen. Cache keys contain "@", so the still empty clip name
    // finds nothing and Step returns before it reads the bone lists filled below.
    SetUpdateFun(
        [shared = _shared](float deltaTime, float unscaledDeltaTime) { shared->Step(deltaTime, unscaledDeltaTime); });

    auto* skinned = object()->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
    auto* animation = object()->GetComponent<Engine::Animation>();
    std::vector<std::pair<Engine::Transform*, Engine::Transform*>> bound;
    if (_bindBoneNode)
        for (const Engine::Handle<Engine::Transform>& node : _bindBoneNode->Keys())
            if (node) bound.emplace_back(node.get(), (*_bindBoneNode)[node].get());
    if (animation && skinned) Bake(*animation, *skinned, bound);

    {
        // Found by node name, so an instance whose clips were already cached gets the values an
        // earlier one recorded. The lists are copied, so clearing the caches does not take them
        // from this instance.
        const std::lock_guard cache(caches().lock);
        const auto& positions = caches()._bindBonePosCache[curAnimationName];
        const auto& rotations = caches()._bindBoneDirCache[curAnimationName];
        for (const auto& [node, bone] : bound) {
            const std::string& name = node->object()->name();
            const auto p = positions.find(name);
            const auto r = rotations.find(name);
            if (p == positions.end() || r == rotations.end()) continue;  // Nothing recorded: not driven.
            // One index addresses this list and the three shared ones, so they must grow together.
            _boundNodes.emplace_back(node);
            _shared->_bindBonePos.push_back(p->second);
            _shared->_bindBoneDir.push_back(r->second);
            _shared->_boneDataMap.push_back({node->localPosition(), node->localRotation()});
        }
    }
    _bindBoneNode = nullptr;

    // The new object copies its name, place and materials from the skinned renderer, so it is
    // built before that is destroyed.
    if (skinned) MakeRenderObject(*skinned);
    if (animation) Engine::SceneObject::Destroy(animation);
    if (skinned) Engine::SceneObject::Destroy(skinned);
    for (const Engine::Handle<Engine::SceneObject>& extra : destoryList)
        if (extra) Engine::SceneObject::Destroy(extra.get());
    destoryList.clear();

    // ChangeMotion takes the shared lock itself, so the lock below may only follow it.
    ChangeMotion(_curMotionName, true);
    const std::lock_guard hold(_shared->lock);
    _shared->FrameChange(_shared->_curPlayClipName, 0, false, true);
}

// Adds the missing frames of each clip to the caches: pose the model, snapshot the mesh, record
// the bound nodes, then move on by one frame time.
void DynamicBakeMesh::Bake(Engine::Animation& animation, Engine::SkinnedMeshRenderer& skinned,
                           const std::vector<std::pair<Engine::Transform*, Engine::Transform*>>& bound) {
    Engine::Transform& animated = *animation.transform();
    std::vector<std::string> names;
    for (const Engine::Ref<Engine::AnimationState>& state : animation.states()) names.push_back(state->name);
    for (const std::string& name : names) {
        Engine::AnimationState* state = animation.State(name);
        if (!state || !state->clip) {
            Engine::Console::LogError(fmt::format("Unable to get clip '{}' ({})", name, animation.object()->name()));
            continue;
        }
        const std::string key = curAnimationName + "@" + name;
        // Stored per instance and before the check for cached frames, so an instance that bakes
        // nothing still knows how its clips end. The state's mode wins over the clip's unless it
        // is Default.
        if (!_motionWrapMode.contains(name))
            _motionWrapMode[name] =
                state->wrapMode != Engine::WrapMode::Default ? state->wrapMode : state->clip->wrapMode;
        // Whole frames only: 1 s at 0.033 s is 30.3, so 30 frames. A negative length gives none.
        const auto frames = std::size_t(std::max(0.0f, state->length() / bakeOneFrameTime));
        // Held while the clip bakes, so other threads do not see the list growing; their lookups
        // wait meanwhile.
        const std::lock_guard cache(caches().lock);
        auto& meshes = caches()._bakeMeshCache[key];
        if (meshes.size() >= frames) continue;
        auto& positions = caches()._bindBonePosCache[curAnimationName];
        auto& rotations = caches()._bindBoneDirCache[curAnimationName];
        animation.Play(name, Engine::PlayMode::StopAll);
        // An unfinished list is completed rather than restarted.
        state->SetTime(float(meshes.size()) * bakeOneFrameTime);
        bool warned = false;
        for (std::size_t i = meshes.size(); i < frames; ++i) {
            auto mesh = Engine::MakeRef<Engine::Mesh>();
            mesh->name = "BakedFrame" + std::to_string(i);
            // Applies the pose for the time set; the mesh snapshot and the bone values below both
            // depend on it.
            animation.Sample();
            skinned.BakeMesh(*mesh);
            for (const auto& [node, bone] : bound) {
                if (!bone) continue;
                if (!IsAtOrBelow(node, animated)) {
                    if (!warned) Engine::Console::LogWarning("绑定的骨骼节点并不属于动画对象");
                    warned = true;
                    continue;
                }
                const Engine::Vector3 scale = skinned.transform()->localScale();
                // The bone's position in the animated object's space, then times the skinned
                // renderer's local scale: (0, 1, 0.5) at scale 2 is stored as (0, 2, 1).
                const Engine::Vector3 at = animated.InverseTransformPoint(bone->position());
                positions[node->object()->name()][name].push_back({at.x * scale.x, at.y * scale.y, at.z * scale.z});
                const Engine::Vector3 forward = animated.InverseTransformDirection(bone->forward());
                // The node itself serves to turn the direction into a local rotation: it is set,
                // then read back. Baking thus changes the node's pose, and only the bone's forward
                // axis is recorded, not its roll.
                node->SetRotation(Engine::Quaternion::LookRotation(forward));
                rotations[node->object()->name()][name].push_back(node->localRotation());
            }
            // Added in the same pass as the bone values, since FrameChange reads both by one frame
            // index.
            meshes.push_back(mesh);
            state->SetTime(state->time() + bakeOneFrameTime);
        }
        animation.Stop();
    }
}

void DynamicBakeMesh::MakeRenderObject(Engine::SkinnedMeshRenderer& skinned) {
    const Engine::Transform& source = *skinned.transform();
    Engine::Ref<Engine::SceneObject> made = Engine::SceneObject::Create(skinned.object()->name(), object()->scene());
    // Parent first: the local values copied next are relative to it, so the new object stands
    // where the skinned one did.
    made->transform().SetParent(source.parent(), false);
    made->transform().SetLocalPosition(source.localPosition());
    made->transform().SetLocalRotation(source.localRotation());
    made->transform().SetLocalScale(source.localScale());
    made->SetLayer(object()->layer());
    _meshFilter = made->AddComponent<Engine::MeshFilter>();
    auto* renderer = made->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterials(skinned.sharedMaterials());
    _meshRenderer = renderer;
    _myMaterial = Engine::Ref(renderer->material());
    _myShader = Engine::Ref(_myMaterial ? _myMaterial->shader() : nullptr);
}

void DynamicBakeMesh::CustomUpdate() {
    if (!_shared) return;
    {
        const std::lock_guard hold(_shared->lock);
        // Handed over under the lock, so Step reads these copies and not the component's public
        // fields.
        _shared->movieSpeedPercent = movieSpeedPercent;
        _shared->isIgnoreTimeScale = isIgnoreTimeScale;
    }
    ThreadBehavior::CustomUpdate();
    Engine::MeshFilter* filter = _meshFilter.get();
    if (!filter) return;
    {
        const std::lock_guard hold(_shared->lock);
        if (filter->sharedMesh() != _shared->_curMesh) filter->SetSharedMesh(_shared->_curMesh);
        for (std::size_t n = 0; n < _boundNodes.size(); ++n) {
            // A destroyed node is skipped but keeps its slot, so the indices still match.
            Engine::Transform* node = _boundNodes[n].get();
            if (!node) continue;
            node->SetLocalPosition(_shared->_boneDataMap[n].curPos);
            node->SetLocalRotation(_shared->_boneDataMap[n].curDir);
        }
    }
    // One event a step, and none while nobody listens.
    if (onAnimEvent.empty()) return;
    // Invoked with the lock released, so a handler may call ChangeMotion or SetMotionSpeed, which
    // take it. Further texts wait in the queue for later steps.
    if (std::optional<std::string> text = _shared->_eventDispathQueue.TryPop()) onAnimEvent.Invoke(this, *text);
}

void DynamicBakeMesh::ChangeMotion(const std::string& motionName, bool isResetTime) {
    if (!_shared) return;
    const std::lock_guard hold(_shared->lock);
    Shared& s = *_shared;
    // Naming the running clip again without a reset keeps the marks, so its events are not raised
    // twice.
    if (motionName != s._curMotionName || isResetTime) {
        s._eventDispathMark.clear();
        s._eventDispathQueue.Drain();
    }
    s._curMotionName = motionName;
    _curMotionName = motionName;
    if (isResetTime) s._frameTimeCount = 0;
    s._curPlayClipName = curAnimationName + "@" + motionName;
    float speed = 1;
    // A clip without an entry plays at speed 1.
    s._curMotionSpeed = _motionNormalSpeed && _motionNormalSpeed->TryGetValue(motionName, speed) ? speed : 1;
    const std::lock_guard cache(caches().lock);
    const auto found = caches()._bakeMeshCache.find(s._curPlayClipName);
    if (found == caches()._bakeMeshCache.end()) return;  // The clock stands still.
    if (const auto mode = _motionWrapMode.find(motionName); mode != _motionWrapMode.end())
        s._curWrapMode = mode->second;
    // Taken from the baked count and not from the clip's own length, so clock and last frame end
    // together: 30 frames of 0.033 s give 0.99 s, even for a clip of 1 s.
    s._curClipMaxPlayTime = s.bakeOneFrameTime * float(found->second.size());
}

void DynamicBakeMesh::SetMotionSpeed(const std::string& motionName, float speed) {
    // A speed set before creation is kept here and picked up when OnCreate calls ChangeMotion.
    if (!_motionNormalSpeed) _motionNormalSpeed = Engine::MakeRef<DictionaryKStringVFloat>();
    _motionNormalSpeed->Set(motionName, speed);
    if (!_shared) return;
    const std::lock_guard hold(_shared->lock);
    if (motionName == _shared->_curMotionName) _shared->_curMotionSpeed = speed;
}

void DynamicBakeMesh::ClearBakeMeshCache() {
    Caches& all = caches();
    const std::lock_guard cache(all.lock);
    // Playing instances hold raw pointers to these meshes, so the references move to `emptied`
    // before the lists go. With its key gone, Step finds no frames and the clock stops.
    for (auto& [key, meshes] : all._bakeMeshCache) {
        for (Engine::Ref<Engine::Mesh>& mesh : meshes) {
            mesh->Clear();
            all.emptied.push_back(std::move(mesh));
        }
        meshes.clear();
    }
    all._bakeMeshCache.clear();
    all._bindBonePosCache.clear();
    all._bindBoneDirCache.clear();
}

std::int32_t DynamicBakeMesh::curFrameIndex() const {
    if (!_shared) return 0;
    const std::lock_guard hold(_shared->lock);
    return _shared->_curFrameIndex;
}

std::string DynamicBakeMesh::curPlayClipName() const {
    if (!_shared) return {};
    const std::lock_guard hold(_shared->lock);
    return _shared->_curPlayClipName;
}

// The counter is atomic, so reading it does not wait for a running step.
std::int64_t DynamicBakeMesh::clockSteps() const { return _shared ? _shared->steps.load() : 0; }

std::int32_t DynamicBakeMesh::BakedFrameCount(const std::string& clipKey) {
    const std::lock_guard cache(caches().lock);
    const auto found = caches()._bakeMeshCache.find(clipKey);
    return found == caches()._bakeMeshCache.end() ? 0 : std::int32_t(found->second.size());
}

}  // namespace GameFrameWork
