/*
 * Drives a virtual camera brain from the shots on a timeline track. CreateTrackMixer copies the
 * track's clips into a CameraMixer, which on each processed frame finds the live shots and hands
 * the brain one camera, or two and a blend weight. The mixer keeps the brain and the number of its
 * override between frames, and releases that override when no usable shot is live, the binding
 * changes, the graph stops or the playable is destroyed.
 */
#include "client/render/cutscene/virtual_camera_track.h"

#include <algorithm>
#include <vector>

#include "engine/timeline/playable_director.h"

namespace GameFrameWork {
namespace {

using Engine::Playable;
using Engine::PlayableGraph;

struct Shot {
    Engine::Handle<Engine::TimelineClip> clip;
    Engine::Handle<VirtualCameraShot> asset;
};

class CameraMixer final : public Engine::PlayableBehaviour {
public:
    std::vector<Shot> shots;
    Engine::Handle<Engine::PlayableDirector> director;

    void ProcessFrame(Playable, const Engine::FrameData& info, Engine::Object* binding) override {
        auto* brain = dynamic_cast<Engine::VirtualCameraBrain*>(binding);
        // The old brain must be released before _brain is overwritten, or its override could no
        // longer be reached. A binding that is not a brain casts to null and so also ends the
        // hold.
        if (brain != _brain.get()) Release();
        _brain = brain;
        if (!brain) return;
        // The last two shots live at this time, in clip order.
        const Shot* earlier = nullptr;
        const Shot* later = nullptr;
        for (const Shot& shot : shots) {
            const Engine::TimelineClip* clip = shot.clip.get();
            // Both ends of a clip count as live: shots over 0 to 5 and 5 to 8 are both live at
            // exactly 5.
            if (!clip || !shot.asset.get() || info.time < clip->start || info.time > clip->end()) continue;
            earlier = later;
            later = &shot;
        }
        Engine::VirtualCamera* to = later ? Camera(*later) : nullptr;
        // A later shot whose camera does not resolve releases the brain, even if the earlier shot
        // has a usable camera.
        if (!to) return Release();
        Engine::VirtualCamera* from = earlier ? Camera(*earlier) : nullptr;
        float weight = 1;
        if (from) {
            // The blend spans the overlap. With shots over 0 to 5 and 4 to 8, it starts at 4 and
            // lasts 1, so at time 4.5 the weight is taken 0.5 into it.
            const double start = later->clip->start, end = earlier->clip->end();
            const Engine::CameraBlendDefinition blend{Engine::CameraBlendStyle::EaseInOut, float(end - start)};
            weight = blend.Weight(float(info.time - start));
        }
        // Passing the held number back in carries the same hold from frame to frame; 0 means that
        // none is held yet.
        _hold = brain->SetCameraOverride(_hold, from, to, weight);
    }
    void OnGraphStop(Playable) override { Release(); }
    void OnPlayableDestroy(Playable) override { Release(); }

private:
    Engine::VirtualCamera* Camera(const Shot& shot) const {
        // The shot stores an exposed reference, so the camera is looked up through the director
        // that plays the graph.
        return shot.asset->virtualCamera.Resolve<Engine::VirtualCamera>(director.get());
    }
    void Release() {
        if (Engine::VirtualCameraBrain* brain = _brain.get(); brain && _hold) brain->ReleaseCameraOverride(_hold);
        _hold = 0;
    }

    Engine::Handle<Engine::VirtualCameraBrain> _brain;
    // Zero when no override is held, which lets Release() be called repeatedly.
    int _hold = 0;
};

}  // namespace

// A shot needs no behaviour of its own, since the mixer reads the clip times and the asset
// directly.
Playable VirtualCameraShot::CreatePlayable(PlayableGraph& graph, Engine::SceneObject*) { return graph.Create(nullptr); }

const Engine::Type* VirtualCameraTrack::bindingType() const { return Engine::TypeOf<Engine::VirtualCameraBrain>(); }

bool VirtualCameraTrack::AcceptsClip(const Engine::PlayableAsset& asset) const {
    return dynamic_cast<const VirtualCameraShot*>(&asset) != nullptr;
}

Playable VirtualCameraTrack::CreateTrackMixer(PlayableGraph& graph, Engine::SceneObject*, int inputCount) {
    auto mixer = std::make_unique<CameraMixer>();
    mixer->director = DirectorOf(graph);
    // Clip order is kept because ProcessFrame uses it to tell the earlier shot from the later one.
    // An asset that is not a shot becomes null here and is skipped there.
    for (const auto& clip : clips())
        mixer->shots.push_back({clip.get(), dynamic_cast<VirtualCameraShot*>(clip->asset.get())});
    return graph.Create(std::move(mixer), inputCount);
}

}  // namespace GameFrameWork
