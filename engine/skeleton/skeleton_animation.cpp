/*
 * Turns the pose of a skeleton into one dynamic mesh for the renderer. OnUpdate advances track
 * times only, while OnLateUpdate poses through ApplyPose and sets _dirty. The mesh isn't built
 * there: bounds() and PartMesh() call Rebuild when they find it stale, so several poses between
 * two reads cost one build. Initialize makes the skeleton and state lazily; the accessors and
 * update calls run it first, whereas the const methods work with whatever already exists.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <cmath>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/math/mathf.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {
const int mainTexId = PropertyToID("_MainTex");
}

SkeletonAnimation::SkeletonAnimation() {
    // The static reference keeps one fallback material alive for all instances, so constructing
    // another component doesn't make another material.
    static Ref<Material> fallback;
    if (!fallback) fallback = MakeRef<Material>(Shader::Find("Sprites/Default"));
    SetSharedMaterial(fallback.get());
}

void SkeletonAnimation::SetSkeletonData(SkeletonData* data) {
    _data = data;
    // Initialize returns early while a skeleton exists, so both are dropped here to have them made
    // from the new data. Playing tracks go with the old state.
    _skeleton = nullptr;
    _state = nullptr;
    _dirty = true;
}

void SkeletonAnimation::Initialize() {
    if (_skeleton || !_data) return;
    _skeleton = MakeRef<Skeleton>(_data);
    _state = MakeRef<SkeletonAnimationState>(MakeRef<SkeletonStateData>(_data));
    // SetAnimation throws for an unknown name; looking it up first leaves a misnamed initial
    // animation in the setup pose instead.
    if (!initialAnimation.empty() && _data->FindAnimation(initialAnimation))
        _state->SetAnimation(0, initialAnimation, loop);
    _state->Apply(*_skeleton);
    _dirty = true;
}

Skeleton* SkeletonAnimation::skeleton() {
    Initialize();
    return _skeleton.get();
}

SkeletonAnimationState* SkeletonAnimation::state() {
    Initialize();
    return _state.get();
}

void SkeletonAnimation::Update(float deltaTime) {
    Initialize();
    if (!_state) return;
    _state->Update(deltaTime * timeScale);
    ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    Initialize();
    if (!_state) return;
    _state->Apply(*_skeleton);
    _dirty = true;
}

void SkeletonAnimation::OnUpdate() {
    Initialize();
    if (_state) _state->Update(Time::deltaTime() * timeScale);
}

void SkeletonAnimation::OnLateUpdate() { ApplyPose(); }

void SkeletonAnimation::Rebuild() const {
    _dirty = false;
    if (!_mesh) {
        _mesh = MakeRef<Mesh>();
        _mesh->MarkDynamic();
        _mesh->name = "skeleton";
    }
    _mesh->Clear();
    if (!_skeleton) return;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
    const SkeletonData& data = *_skeleton->data();
    for (std::size_t s = 0; s < data.slots.size(); ++s) {
        const Skeleton::Slot& slot = _skeleton->slots()[s];
        // A slot showing nothing adds no vertices, so vertex numbers don't follow slot numbers and
        // `base` must come from the vertices so far.
        if (slot.attachment < 0) continue;
        const RegionAttachment& region = data.slots[s].attachments[std::size_t(slot.attachment)];
        const Skeleton::Bone& bone = _skeleton->bones()[std::size_t(data.slots[s].bone)];
        const float r = region.rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        const float hw = region.width * region.scaleX / 2, hh = region.height * region.scaleY / 2;
        const auto place = [&](float cx, float cy) {
            const float x = region.x + cx * cs - cy * sn, y = region.y + cx * sn + cy * cs;  // In the bone.
            // With no rotation, x 2, width 4 and an unrotated, unscaled bone at worldX 10, the
            // corners lie at 10 and 14.
            return Vector3(bone.a * x + bone.b * y + bone.worldX, bone.c * x + bone.d * y + bone.worldY, 0);
        };
        const int base = int(vertices.size());
        vertices.insert(vertices.end(), {place(-hw, -hh), place(-hw, hh), place(hw, hh), place(hw, -hh)});
        const Vector4& uv = region.uv;
        uvs.insert(uvs.end(), {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}});
        colors.insert(colors.end(), 4, slot.color * region.color);
        // Two triangles share the diagonal: the second quad has base 4 and gives 4, 5, 6 and 4, 6,
        // 7.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetUVs(0, std::move(uvs));
    _mesh->SetColors(std::move(colors));
    _mesh->SetTriangles(triangles);
}

Bounds SkeletonAnimation::bounds() const {
    if (_dirty || !_mesh) Rebuild();
    return TransformBounds(_mesh->bounds(), transform()->localToWorldMatrix());
}

int SkeletonAnimation::partCount() const { return _skeleton ? std::min(1, materialCount()) : 0; }

const PropertySheet* SkeletonAnimation::values() const {
    // The merged sheet is copied again only when the block's version or the texture pointer
    // changes. A main texture set in the block itself wins over `texture`.
    if (_valuesFrom != _block.version() || _valuesTexture != texture.get()) {
        _values = _block;
        if (texture && !_block.HasTexture(mainTexId)) _values.SetTexture(mainTexId, texture.get());
        _valuesFrom = _block.version();
        _valuesTexture = texture.get();
    }
    return &_values;
}

Mesh* SkeletonAnimation::PartMesh(int, int& subMesh) const {
    if (_dirty || !_mesh) Rebuild();
    subMesh = 0;
    return _mesh.get();
}

}  // namespace Engine
