/*
 * Keeps a pool of draw calls and turns the vertex lists a panel fills into a mesh drawn with a
 * material of its own. Create takes a pooled entry or builds one, and Setup binds it to the panel
 * and prepares mesh and material. After that UpdateGeometry uploads the lists, while the clip and
 * queue setters adjust the material. Destroy unbinds the draw call and puts it back in the pool.
 * Two static lists of handles track the entries in use and those waiting.
 */
#include "client/ui/toolkit/widget_draw_call.h"

#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_shaders.h"
#include "engine/base/console.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

using namespace Engine;

int WidgetDrawCall::_uploads = 0;

namespace {

// Holds handles rather than plain pointers, so an entry whose draw call has been destroyed reads
// as null and can be dropped.
std::vector<Handle<WidgetDrawCall>>& activeList() {
    static std::vector<Handle<WidgetDrawCall>> list;
    return list;
}
std::vector<Handle<WidgetDrawCall>>& inactiveList() {
    static std::vector<Handle<WidgetDrawCall>> list;
    return list;
}

const char* const clipKeywords[] = {"SCROLL_VIEW_1", "SCROLL_VIEW_2", "SCROLL_VIEW_3"};
constexpr const char* textureClipKeyword = "TEXTURE_CLIP";

// The ids are looked up once, on the first call. The index is not checked here and must be 0 to 3,
// which SetClipRegion ensures.
int ClipRangeId(int index) {
    static const int ids[] = {PropertyToID("_ClipRange0"), PropertyToID("_ClipRange1"), PropertyToID("_ClipRange2"),
                              PropertyToID("_ClipRange3")};
    return ids[index];
}
int ClipArgsId(int index) {
    static const int ids[] = {PropertyToID("_ClipArgs0"), PropertyToID("_ClipArgs1"), PropertyToID("_ClipArgs2"),
                              PropertyToID("_ClipArgs3")};
    return ids[index];
}

}  // namespace

WidgetDrawCall* WidgetDrawCall::Create(WidgetPanel& panel, Material* material, Texture* texture, Shader* shader) {
    std::vector<Handle<WidgetDrawCall>>& pool = inactiveList();
    WidgetDrawCall* drawCall = nullptr;
    // Pops until a live entry turns up; handles of draw calls destroyed while they waited are
    // discarded on the way.
    while (!pool.empty() && !drawCall) {
        drawCall = pool.back().get();
        pool.pop_back();
    }
    if (!drawCall) {
        Ref<SceneObject> holder = SceneObject::Create("_WidgetDrawCall");
        holder->SetHideFlags(HideFlags::HideAndDontSave);
        // The holder outlives scene loads, so a pooled draw call can serve panels of later scenes.
        SceneObject::DontDestroyOnLoad(holder.get());
        drawCall = holder->AddComponent<WidgetDrawCall>();
    } else {
        drawCall->object()->SetActive(true);
    }
    drawCall->Setup(panel, material, texture, shader);
    activeList().emplace_back(drawCall);
    return drawCall;
}

// Mesh, dynamic material and shader stay with the pooled entry for reuse, while panel, base
// material and texture are let go. Null is ignored.
void WidgetDrawCall::Destroy(WidgetDrawCall* drawCall) {
    if (!drawCall) return;
    std::erase_if(activeList(), [drawCall](const Handle<WidgetDrawCall>& entry) { return entry == drawCall; });
    drawCall->IsVirtual = false;
    drawCall->AllVirualTarget.clear();
    drawCall->_panel = nullptr;
    drawCall->widgetCount = 0;
    drawCall->isDirty = false;
    if (drawCall->_mesh) drawCall->_mesh->Clear();
    drawCall->_baseMaterial = nullptr;
    drawCall->_texture = nullptr;
    if (SceneObject* holder = drawCall->object()) {
        holder->SetActive(false);
        inactiveList().emplace_back(drawCall);
    }
}

int WidgetDrawCall::activeCount() {
    // Dead handles are swept out first, so the count covers live draw calls only.
    std::erase_if(activeList(), [](const Handle<WidgetDrawCall>& entry) { return !entry; });
    return int(activeList().size());
}

int WidgetDrawCall::inactiveCount() {
    std::erase_if(inactiveList(), [](const Handle<WidgetDrawCall>& entry) { return !entry; });
    return int(inactiveList().size());
}

void WidgetDrawCall::ReleaseInactive() {
    for (const Handle<WidgetDrawCall>& entry : inactiveList())
        if (WidgetDrawCall* drawCall = entry.get()) SceneObject::DestroyImmediate(drawCall->object());
    inactiveList().clear();
}

void WidgetDrawCall::Setup(WidgetPanel& panel, Material* material, Texture* texture, Shader* shader) {
    _panel = &panel;
    object()->SetLayer(panel.object()->layer());
    // Compared before the fields are overwritten. Destroy clears the base material, so a pooled
    // entry matches only when the new material is null and the shader is the same; otherwise its
    // dynamic material is rebuilt.
    const bool sameLook = _baseMaterial.get() == material && _shader.get() == shader;
    _baseMaterial = material;
    _texture = texture;
    _shader = shader;
    if (!_mesh) {
        _mesh = MakeRef<Mesh>();
        _mesh->name = "widget draw call";
        _mesh->MarkDynamic();
    }
    if (!_dynamic || !sameLook) MakeMaterial();
    _dynamic->SetMainTexture(texture);
    SetSortingOrder(panel.sortingOrder);
}

void WidgetDrawCall::MakeMaterial() {
    Shader* chosen = WidgetShaders::Resolve(_shader.get());
    if (_baseMaterial) {
        // Works on a copy, so that keywords, clip values and queue set for this batch do not leak
        // into the base material.
        _dynamic = MakeRef<Material>(*_baseMaterial);
        _dynamic->SetShader(chosen);
    } else {
        _dynamic = MakeRef<Material>(chosen);
    }
    _dynamic->name = "widget draw call";
    // No real count equals -1, so the next SetClipping cannot return early and sets the keywords
    // on the new material.
    _clipCount = -1;
    _clipping = Clipping::None;
    SetSharedMaterial(_dynamic.get());
}

void WidgetDrawCall::UpdateGeometry() {
    const int count = int(verts.size());
    // At the limit the mesh is emptied and the filled lists are dropped, so nothing is drawn. The
    // loop below checks the panel and its ancestors, ten transforms at most, for a window name to
    // put in the log.
    if (count >= vertexLimit) {
        _mesh->Clear();
        std::string windowName;
        int steps = 0;
        for (Transform* up = _panel ? _panel->transform() : nullptr; up && steps < 10; up = up->parent(), ++steps) {
            if (WidgetPanel::windowFinder && WidgetPanel::windowFinder(*up->object())) {
                windowName = up->object()->name();
                break;
            }
        }
        Console::LogError(fmt::format("Too many vertices on one panel: {},windowsName:{},panleName:{},count:{}", count,
                                      windowName, _panel ? _panel->object()->name() : "", widgetCount));
        verts.clear(), uvs.clear(), cols.clear();
        return;
    }
    // Vertices come in fours, one quad each, in order around its edge. Eight vertices make two
    // quads and twelve indices; the second quad has v = 4 and i = 6 and gets 4, 5, 6 and 6, 7, 4.
    const int quads = count / 4;
    // The index list only grows. Its pattern is the same for every batch, so a smaller one uses
    // just the front part, as the span below does.
    if (int(_indices.size()) < quads * 6) {
        _indices.resize(std::size_t(quads) * 6);
        for (int quad = 0; quad < quads; ++quad) {
            const int v = quad * 4, i = quad * 6;
            _indices[i] = v, _indices[i + 1] = v + 1, _indices[i + 2] = v + 2;
            _indices[i + 3] = v + 2, _indices[i + 4] = v + 3, _indices[i + 5] = v;
        }
    }
    _mesh->Clear();
    _mesh->SetVertices(verts);
    _mesh->SetUVs(0, uvs);
    _mesh->SetColors(cols);
    _mesh->SetTriangles(std::span<const int>(_indices.data(), std::size_t(quads) * 6));
    _mesh->RecalculateBounds();
    ++_uploads;
    verts.clear(), uvs.clear(), cols.clear();
    isDirty = false;
}

void WidgetDrawCall::SetPlacement(const Matrix4x4& localToWorld) { _matrix = localToWorld; }

void WidgetDrawCall::SetClipping(int clipCount, Clipping clipping, Texture* clipTexture) {
    // With count and kind unchanged the keywords already fit, but the mask texture may still
    // differ and is passed on.
    if (clipCount == _clipCount && clipping == _clipping) {
        if (clipping == Clipping::TextureMask) _dynamic->SetTexture("_ClipTex", clipTexture);
        return;
    }
    // Stores the count as given, before it is capped below, so an unsupported count is logged when
    // it changes and not on each pass.
    _clipCount = clipCount;
    _clipping = clipping;
    // All clip keywords go off first, so at most one is on afterwards. A texture mask takes
    // precedence over the count; without one, a count of 2 picks `SCROLL_VIEW_2`, and 4 is logged
    // and falls back to `SCROLL_VIEW_3`.
    for (const char* keyword : clipKeywords) _dynamic->DisableKeyword(keyword);
    _dynamic->DisableKeyword(textureClipKeyword);
    if (clipping == Clipping::TextureMask) {
        _dynamic->EnableKeyword(textureClipKeyword);
        _dynamic->SetTexture("_ClipTex", clipTexture);
    } else if (clipCount > 0) {
        if (clipCount > 3) {
            Console::LogError(fmt::format("Shader {} has no clipped version for {} clip regions",
                                          _dynamic->shader()->name(), clipCount));
            clipCount = 3;
        }
        _dynamic->EnableKeyword(clipKeywords[clipCount - 1]);
    }
}

// An index outside the four slots is ignored. Setup must have run, since the material is used
// unchecked.
void WidgetDrawCall::SetClipRegion(int index, const Vector4& range, const Vector4& args) {
    if (index < 0 || index > 3) return;
    if (!(_dynamic->GetVector(ClipRangeId(index)) == range)) _dynamic->SetVector(ClipRangeId(index), range);
    if (!(_dynamic->GetVector(ClipArgsId(index)) == args)) _dynamic->SetVector(ClipArgsId(index), args);
}

void WidgetDrawCall::SetRenderQueue(int queue) {
    renderQueue = queue;
    // Compares with the material's own queue, not the field, so a rebuilt material gets the queue
    // even when the number is unchanged.
    if (_dynamic && _dynamic->renderQueue() != queue) _dynamic->SetRenderQueue(queue);
}

Bounds WidgetDrawCall::bounds() const {
    // Without a mesh the bounds shrink to the point where the matrix places the origin.
    if (!_mesh) return Bounds(_matrix.GetPosition(), {});
    return TransformBounds(_mesh->bounds(), _matrix);
}

Mesh* WidgetDrawCall::PartMesh(int index, int& subMesh) const {
    (void)index;
    subMesh = 0;
    // Gives null in the same cases in which `partCount` reports 0: virtual, no mesh, or an empty
    // one.
    return IsVirtual || !_mesh || _mesh->vertexCount() == 0 ? nullptr : _mesh.get();
}
