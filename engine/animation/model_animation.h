#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/content/model_data.h"

namespace Engine {

class SceneObject;
struct ModelAssets;

/// How models with skins and animations become animated templates.
struct ModelAnimation {
    /// Frames per second at which model animations are stored.
    static constexpr float frameRate = 30;

    /// A clip of one model animation, whose curves drive the nodes at `paths` (by node index, relative to the
    /// template's root; a node without a path is skipped). Its wrap mode and events come from the animation's
    /// extras. Throws an `Error` for bad keys.
    static Ref<AnimationClip> Clip(const ModelData& model, const ModelData::Animation& animation,
                                   const std::vector<std::string>& paths);

    /// Adds to a model template: a `SkinnedMeshRenderer` on every skinned node (bones bound to the joints' objects,
    /// bind poses from the skin, root bone at the skeleton or the first joint) and, when the model has
    /// animations, an `Animation` on the root with a clip per animation, the first as its default.
    static void Finish(const ModelData& model, const ModelAssets& assets, SceneObject& root,
                       const std::vector<SceneObject*>& nodes);
};

/// Registers the importers of clips (".anim") and controllers (".controller"), both JSON, and makes model
/// templates animated (see `ModelAnimation::Finish`). After the graphics importers.
void RegisterAnimationImporters();

}  // namespace Engine
