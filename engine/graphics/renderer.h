#pragma once

#include "engine/graphics/material.h"
#include "engine/math/bounds.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;

/// What makes an object visible: materials, sorting, lightmap placement and per-renderer values. Subclasses say
/// what they draw and where their bounds are.
class Renderer : public Behaviour {
public:
    static void Reflect(TypeBuilder<Renderer>& type);

    /// The first material, shared with everyone who uses it; null without one.
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    /// The first material as this renderer's own: on first read it is replaced by a copy, which later reads
    /// return. Null without one.
    Material* material();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    std::vector<Material*> materials();
    int materialCount() const { return int(_materials.size()); }
    /// The material of slot `index`, null outside the slots.
    Material* materialAt(int index) const {
        return index >= 0 && index < int(_materials.size()) ? _materials[index].get() : nullptr;
    }

    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int sortingLayerID() const { return _sortingLayer; }
    void SetSortingLayerID(int id) { _sortingLayer = id; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// The entry of the scene lightmap array whose textures its materials receive (see `LightmapSettings`); -1 for
    /// none.
    int lightmapIndex = -1;
    /// Scale in xy and offset in zw of the second uv set into the lightmap; reaches shaders as `_LightmapST`.
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    /// The same placement in the lightmap that lighting computed at run time fills; -1 for none.
    int realtimeLightmapIndex = -1;
    Vector4 realtimeLightmapScaleOffset{1, 1, 0, 0};

    /// World-space bounds, for culling and sorting.
    virtual Bounds bounds() const = 0;
    /// Whether some camera drew it in the last frame.
    bool isVisible() const { return _visible; }

    /// Copies the block's values in: they override those of every material of this renderer. An empty block
    /// removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// Copies the values out into `block`.
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return !_block.empty(); }

    /// Called before each camera that sees it draws it, then, at the end of each frame, when it started or stopped
    /// being seen by any camera. Its object also gets the messages "OnBecameVisible" and "OnBecameInvisible".
    std::vector<std::function<void(Renderer&)>> onWillRender;
    std::vector<std::function<void(Renderer&)>> onBecameVisible;
    std::vector<std::function<void(Renderer&)>> onBecameInvisible;

    /// Draws sub-part `index` with `material` (the one at `index`, unless a command buffer chose another).
    virtual void Draw(int index, Material& material, const Camera& camera);
    /// What drawing part `index` takes when it is a plain mesh draw, found once before a camera draws; false for a
    /// renderer that draws its own way (cameras then call `Draw`).
    struct Prepared {
        class Mesh* mesh;
        int subMesh;
        Matrix4x4 matrix;
        const PropertySheet* values;
        Vector4 lightmapScaleOffset;
    };
    virtual bool Prepare(int index, Prepared& out) const;
    /// How many parts it draws, each with the material of the same index.
    virtual int partCount() const { return int(_materials.size()); }
    /// The values the renderer's own work puts over the block (a sprite's texture; its baked lighting: lightmap,
    /// nearest light probe and reflection probe); null when none.
    virtual const PropertySheet* values() const { return LitValues(_block.empty() ? nullptr : &_block); }

    /// Every live renderer, in the order they became live.
    static const std::vector<Renderer*>& all();

    /// Runs `onWillRender`; cameras call it for each renderer they are about to draw.
    void WillRender();

    // The frame's visibility: cameras mark what they drew; the end of the frame sends the callbacks.
    void MarkSeen() { _seen = true; }
    static void EndFrame();

protected:
    Renderer() = default;
    void OnEnable() override;
    void OnDisable() override;
    /// The mesh and sub-mesh that part `index` draws; null when there is nothing to draw.
    virtual class Mesh* PartMesh(int index, int& subMesh) const {
        (void)index, (void)subMesh;
        return nullptr;
    }
    virtual Matrix4x4 PartMatrix() const;
    /// `own` with the baked lighting the renderer receives put under it; `own` itself when it receives none.
    const PropertySheet* LitValues(const PropertySheet* own) const;

    PropertySheet _block;

private:
    void SetVisible(bool visible);

    std::vector<Ref<Material>> _materials;
    std::vector<bool> _owned;  // Slots whose material is this renderer's own copy.
    int _sortingLayer = 0;
    int _sortingOrder = 0;
    bool _visible = false;
    bool _seen = false;
    size_t _index = size_t(-1);  // In `all()` while live.

    // What `LitValues` last merged, so that a steady frame copies nothing.
    struct LitKey {
        const PropertySheet* own = nullptr;
        uint32_t ownVersion = 0, bakedVersion = 0, probesVersion = 0;
        int lightmap = -1, probe = -1;
        const Texture* reflection = nullptr;
        bool operator==(const LitKey&) const = default;
    };
    mutable LitKey _litKey;
    mutable PropertySheet _lit;
    mutable bool _litValid = false;
};

}  // namespace Engine
