#pragma once

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"

#include <vector>

class WidgetPanel;
class WidgetElement;

/// An element that a panel counts among its draw calls although it draws itself (distance-field text): it hears
/// when its draw call has its render queue and clip state.
class VirtualDrawCallTarget {
public:
    virtual void OnUpdateDrawCall() = 0;

protected:
    ~VirtualDrawCallTarget() = default;
};

/// One batch of a panel: the widgets of one material, texture and shader that follow each other in depth, drawn as
/// one mesh in the panel's space. An ordinary renderer on a hidden object of its own; draw calls are pooled and
/// made again only when the pool has none.
class WidgetDrawCall final : public Engine::Renderer {
public:
    static void Reflect(Engine::TypeBuilder<WidgetDrawCall>& type);

    /// Clipping as the shader variant sees it.
    enum class Clipping : int { None, SoftClip, TextureMask };
    /// Vertices at which a draw call gives up and draws nothing.
    static constexpr int vertexLimit = 65000;

    /// A draw call from the pool (or a new one) for `panel`.
    static WidgetDrawCall* Create(WidgetPanel& panel, Engine::Material* material, Engine::Texture* texture,
                                  Engine::Shader* shader);
    /// Returns it to the pool.
    static void Destroy(WidgetDrawCall* drawCall);
    /// Live draw calls, and those waiting in the pool.
    static int activeCount();
    static int inactiveCount();
    /// Drops the pool (its objects are destroyed).
    static void ReleaseInactive();

    Engine::Material* baseMaterial() const { return _baseMaterial.get(); }
    Engine::Texture* mainTexture() const { return _texture.get(); }
    Engine::Shader* shader() const { return _shader.get(); }
    /// The material drawn with: the base's shader and values, with the clip keywords and the queue.
    Engine::Material* dynamicMaterial() const { return _dynamic.get(); }
    WidgetPanel* panel() const { return _panel; }

    int depthStart = 0, depthEnd = 0;
    int widgetCount = 0;
    bool isDirty = false;
    /// The queue set by the panel pass.
    int renderQueue = 3000;
    /// Stands for distance-field text elements and has no mesh of its own.
    bool IsVirtual = false;
    std::vector<VirtualDrawCallTarget*> AllVirualTarget;

    // The panel fills these, then `UpdateGeometry` hands them to the mesh.
    std::vector<Engine::Vector3> verts;
    std::vector<Engine::Vector2> uvs;
    std::vector<Engine::Color> cols;
    /// Takes the filled vertices; clears the mesh when there are too many.
    void UpdateGeometry();
    /// Counts vertex uploads, for the speed checks.
    static int uploads() { return _uploads; }
    int vertexCount() const { return _mesh ? _mesh->vertexCount() : 0; }

    /// The panel's matrix, clip state and queue, set each pass; values are only written when they changed.
    void SetPlacement(const Engine::Matrix4x4& localToWorld);
    void SetClipping(int clipCount, Clipping clipping, Engine::Texture* clipTexture);
    void SetClipRegion(int index, const Engine::Vector4& range, const Engine::Vector4& args);
    void SetRenderQueue(int queue);

    Engine::Bounds bounds() const override;
    int partCount() const override { return IsVirtual || vertexCount() == 0 ? 0 : 1; }

protected:
    Engine::Mesh* PartMesh(int index, int& subMesh) const override;
    Engine::Matrix4x4 PartMatrix() const override { return _matrix; }

private:
    void Setup(WidgetPanel& panel, Engine::Material* material, Engine::Texture* texture, Engine::Shader* shader);
    void MakeMaterial();

    WidgetPanel* _panel = nullptr;
    Engine::Ref<Engine::Material> _baseMaterial;
    Engine::Ref<Engine::Texture> _texture;
    Engine::Ref<Engine::Shader> _shader;
    Engine::Ref<Engine::Material> _dynamic;
    Engine::Ref<Engine::Mesh> _mesh;
    Engine::Matrix4x4 _matrix;
    int _clipCount = -1;
    Clipping _clipping = Clipping::None;
    std::vector<int> _indices;
    static int _uploads;
};
