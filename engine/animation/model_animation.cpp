/*
 * Builds animation into imported models and registers the loaders for clip and controller files.
 * `RegisterAnimationImporters` installs `Finish` as the model template finisher, which binds skins
 * to bones and then turns each model animation into a clip through `Clip`. Curves are matched to
 * objects by path, so `Finish` works out the paths with `PathBelow` before it makes any clip.
 * Controllers take the other direction: they name their clips, and `FindClip` looks those names up
 * among clip assets and finished models.
 */
#include "engine/animation/model_animation.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/base/error.h"
#include "engine/content/asset_name_index.h"
#include "engine/content/asset_resolver.h"
#include "engine/content/content_importers.h"
#include "engine/graphics/import/model_template.h"
#include "engine/graphics/model_assets.h"
#include "engine/graphics/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Climbs from `node` towards `root`, putting each name in front of what it has so far: "Spine"
// becomes "Hips/Spine". The root's own name is left out, so the root itself yields an empty path.
// If `root` is not an ancestor, the climb ends at the top of the hierarchy.
std::string PathBelow(const Transform& root, const Transform& node) {
    std::string path;
    for (const Transform* at = &node; at && at != &root; at = at->parent()) {
        const std::string& name = at->object()->name();
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

// The match is exact and case-sensitive; an empty or unknown name gives `Default`.
WrapMode WrapOf(const std::string& name) {
    static const std::pair<const char*, WrapMode> modes[] = {{"Once", WrapMode::Once},
                                                             {"Loop", WrapMode::Loop},
                                                             {"PingPong", WrapMode::PingPong},
                                                             {"ClampForever", WrapMode::ClampForever}};
    for (const auto& [text, mode] : modes)
        if (name == text) return mode;
    return WrapMode::Default;
}

/// A clip by name: a clip asset, or "model@clip" for a clip of a model's animation.
Ref<AnimationClip> FindClip(std::string_view name) {
    // Splits at the last '@', so "a@b@walk" asks model "a@b" for clip "walk". If the model, its
    // `Animation` or the clip is not found, the whole name is tried as a clip asset below.
    if (const std::size_t at = name.rfind('@'); at != std::string_view::npos) {
        if (Ref<SceneObject> model = AssetResolver::Resolve<SceneObject>(name.substr(0, at))) {
            if (Animation* animation = model->GetComponent<Animation>())
                if (AnimationClip* clip = animation->GetClip(name.substr(at + 1))) return Ref<AnimationClip>(clip);
        }
    }
    return AssetResolver::Resolve<AnimationClip>(name);
}

}  // namespace

// The clip is as long as the latest final key of its channels: channels ending at 1.2 and 2
// seconds give 2. This reads only `times.back()`, so key times must ascend. Channels skipped
// further down still count towards the length.
Ref<AnimationClip> ModelAnimation::Clip(const ModelData& model, const ModelData::Animation& animation,
                                        const std::vector<std::string>& paths) {
    auto clip = MakeRef<AnimationClip>();
    clip->name = animation.name;
    clip->wrapMode = WrapOf(animation.wrapMode);
    float length = 0;
    for (const auto& channel : animation.channels)
        if (!channel.times.empty()) length = std::max(length, channel.times.back());
    clip->SetTiming(length, frameRate);
    for (const auto& channel : animation.channels) {
        if (channel.node < 0 || std::size_t(channel.node) >= paths.size() || channel.times.empty()) continue;
        // An empty path belongs to the root or to a node without an object. A node that has a
        // parent is not the root, so its curves are dropped rather than filed under the root's
        // path. A parentless node keeps its curves there.
        if (channel.node < int(model.nodes.size()) && paths[std::size_t(channel.node)].empty() &&
            model.nodes[std::size_t(channel.node)].parent >= 0)
            continue;
        using Path = ModelData::Animation::Channel::Path;
        // Any channel path other than translation or rotation is treated as scale.
        const ClipProperty property = channel.path == Path::Translation ? ClipProperty::Position
                                      : channel.path == Path::Rotation  ? ClipProperty::Rotation
                                                                        : ClipProperty::Scale;
        clip->AddCurve(paths[std::size_t(channel.node)], property, channel.times, channel.values, channel.step);
    }
    for (const auto& event : animation.events)
        clip->AddEvent(
            {event.time, event.functionName, event.stringParameter, event.floatParameter, event.intParameter});
    return clip;
}

// `nodes` runs parallel to `model.nodes`, and `assets.meshes` and `assets.materials` are looked up
// by the model's own indices. Entries of `nodes` may be null. Skins are bound first; a model
// without animations is done after that.
void ModelAnimation::Finish(const ModelData& model, const ModelAssets& assets, SceneObject& root,
                            const std::vector<SceneObject*>& nodes) {
    // Gives null for -1, an index out of range or a node without an object, so callers can pass
    // optional indices straight in.
    auto transformOf = [&](int node) -> Transform* {
        return node >= 0 && std::size_t(node) < nodes.size() && nodes[std::size_t(node)]
                   ? &nodes[std::size_t(node)]->transform()
                   : nullptr;
    };
    // One fallback material for primitives without their own, made when first needed and shared by
    // all models finished afterwards.
    static Ref<Material> plain;
    for (std::size_t n = 0; n < model.nodes.size() && n < nodes.size(); ++n) {
        const ModelData::Node& node = model.nodes[n];
        if (node.skin < 0 || node.mesh < 0 || std::size_t(node.mesh) >= assets.meshes.size() || !nodes[n]) continue;
        const ModelData::Skin& skin = model.skins[std::size_t(node.skin)];
        Mesh& mesh = *assets.meshes[std::size_t(node.mesh)];
        std::vector<Matrix4x4> bindposes;
        std::vector<Transform*> bones;
        // Both lists grow together, so entry `j` of each belongs to joint `j`. A joint without an
        // object still adds a null bone; leaving it out would shift the later joints onto the
        // wrong bind poses.
        for (std::size_t j = 0; j < skin.joints.size(); ++j) {
            Matrix4x4 m;
            // Copies the numbers in sequence from `m00` onwards, so the skin's element order has
            // to match the order of the matrix fields.
            std::copy(skin.inverseBindMatrices[j].begin(), skin.inverseBindMatrices[j].end(), &m.m00);
            bindposes.push_back(m);
            bones.push_back(transformOf(skin.joints[j]));
        }
        mesh.SetBindposes(std::move(bindposes));
        auto* renderer = nodes[n]->AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(&mesh);
        renderer->SetBones(bones);
        // A skin with neither a skeleton nor joints ends up with -1, and so with a null root bone.
        renderer->SetRootBone(
            transformOf(skin.skeleton >= 0 ? skin.skeleton : (skin.joints.empty() ? -1 : skin.joints[0])));
        // One material per primitive, in primitive order and never null, so slots line up with the
        // mesh's primitives.
        std::vector<Material*> slots;
        for (const ModelData::Primitive& primitive : model.meshes[std::size_t(node.mesh)].primitives) {
            Material* material = primitive.material >= 0 && std::size_t(primitive.material) < assets.materials.size()
                                     ? assets.materials[std::size_t(primitive.material)].get()
                                     : nullptr;
            if (!material) {
                if (!plain) plain = MakeRef<Material>(Shader::Find("Simple/Lit"));
                material = plain.get();
            }
            slots.push_back(material);
        }
        renderer->SetSharedMaterials(slots);
    }
    if (model.animations.empty()) return;
    // Worked out once and shared by all clips. Nodes without an object keep an empty path, which
    // `Clip` checks for.
    std::vector<std::string> paths(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n]) paths[n] = PathBelow(root.transform(), nodes[n]->transform());
    auto* animation = root.AddComponent<Animation>();
    for (const ModelData::Animation& source : model.animations) {
        Ref<AnimationClip> clip = Clip(model, source, paths);
        animation->AddClip(clip.get());
        if (!animation->clip) animation->clip = clip;
    }
}

void RegisterAnimationImporters() {
    ModelTemplate::SetFinisher(&ModelAnimation::Finish);
    ContentImporters::RegisterOnMainThread(".anim", [](const AssetSource& source) {
        Ref<AnimationClip> clip = AnimationClip::FromJson(AsText(source.bytes), source.path);
        if (clip->name.empty()) clip->name = std::string(AssetNameIndex::BareName(source.path));
        return Ref<Object>(clip);
    });
    ContentImporters::RegisterOnMainThread(".controller", [](const AssetSource& source) -> Ref<Object> {
        // Finding a clip by a bare name ("soldier@walk") may reach this very file ("soldier.controller"): it is no
        // clip, so it is passed over rather than read again.
        static std::vector<std::string> reading;
        if (std::find(reading.begin(), reading.end(), source.path) != reading.end()) return nullptr;
        reading.push_back(source.path);
        // Takes the path off again on every way out, also when `FromJson` throws; otherwise a
        // controller that failed once would be passed over on later reads. Nested reads finish in
        // reverse order, so the last entry is the right one to remove.
        struct Done {
            ~Done() { reading.pop_back(); }
        } done;
        // `FindClip` resolves the clip names in the JSON, which may load models or other assets
        // while this import is still running.
        Ref<AnimatorController> controller = AnimatorController::FromJson(AsText(source.bytes), source.path, FindClip);
        if (controller->name.empty()) controller->name = std::string(AssetNameIndex::BareName(source.path));
        return Ref<Object>(controller);
    });
}

}  // namespace Engine
