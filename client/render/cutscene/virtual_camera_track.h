#pragma once

#include "engine/graphics/virtual_camera.h"
#include "engine/timeline/timeline_asset.h"

namespace GameFrameWork {

/// A clip of a camera track: while it is active the bound brain shows `virtualCamera`.
class VirtualCameraShot final : public Engine::PlayableAsset {
public:
    static void Reflect(Engine::TypeBuilder<VirtualCameraShot>& type);

    Engine::ExposedReference virtualCamera;

    Engine::Playable CreatePlayable(Engine::PlayableGraph& graph, Engine::SceneObject* owner) override;
};

/// Takes over the bound brain (on the real camera's object) for the span of its shots, ignoring priorities. Where
/// two shots overlap the brain blends, ease in and out, from the earlier to the later one; after the last shot, or
/// when the graph goes, the brain returns to its own choice.
class VirtualCameraTrack final : public Engine::TrackAsset {
public:
    static void Reflect(Engine::TypeBuilder<VirtualCameraTrack>& type);

    const Engine::Type* bindingType() const override;
    bool AcceptsClip(const Engine::PlayableAsset& asset) const override;
    Engine::Playable CreateTrackMixer(Engine::PlayableGraph& graph, Engine::SceneObject* owner,
                                      int inputCount) override;
};

}  // namespace GameFrameWork
