#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/graphics/property_sheet.h"
#include "engine/math/matrix4x4.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Mesh;
}  // namespace Engine

namespace GameFrameWork {

/// Draws the first sub-mesh of `mesh` once for each listed transform, in one instanced draw after each camera.
///
/// Each transform's placement is taken when it joins the list (`AddTranform`, `SetRenderRoot`); later moves show
/// after the next `SetRenderRoot`. The matrices stay in step with the list, so a removal takes away the matrix of
/// the transform removed.
class HotelCompDrawMeshInstanced final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HotelCompDrawMeshInstanced>& type);

    Engine::Ref<Engine::Material> material;
    Engine::Ref<Engine::Mesh> mesh;
    Engine::Handle<Engine::Transform> Root;  ///< For the scripts; the drawing does not read it.

    void AddTranform(Engine::Transform* tran);
    /// Takes out its first occurrence.
    void RemoveTranform(Engine::Transform* tran);
    /// Lists the direct children of `tran` in their order, in place of the list; nothing for none.
    void SetRenderRoot(Engine::Transform* tran);

    std::size_t count() const { return renderList.size(); }
    const std::vector<Engine::Matrix4x4>& instanceMatrices() const { return matrices; }

private:
    void OnRenderObject() override;

    std::vector<Engine::Matrix4x4> matrices;
    Engine::PropertySheet block;
    std::vector<Engine::Handle<Engine::Transform>> renderList;
};

}  // namespace GameFrameWork
