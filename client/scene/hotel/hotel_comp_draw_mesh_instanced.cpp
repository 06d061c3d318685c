/*
 * Keeps a list of transforms and a parallel list of their matrices, and submits the matrices as
 * one instanced draw. Entry i of one list belongs to entry i of the other, so both change
 * together.
 */
#include "client/scene/hotel/hotel_comp_draw_mesh_instanced.h"

#include <algorithm>

#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

namespace {

// A matrix built from position, rotation and scale cannot hold shear, such as a rotated child gets
// under an unevenly scaled parent.
Engine::Matrix4x4 Placement(const Engine::Transform& transform) {
    return Engine::Matrix4x4::TRS(transform.position(), transform.rotation(), transform.lossyScale());
}

}  // namespace

void HotelCompDrawMeshInstanced::AddTranform(Engine::Transform* tran) {
    if (!tran) return;
    // There is no check for duplicates: a transform added twice is drawn twice and needs two
    // removals.
    renderList.emplace_back(tran);
    matrices.push_back(Placement(*tran));
}

void HotelCompDrawMeshInstanced::RemoveTranform(Engine::Transform* tran) {
    const auto found = std::find_if(renderList.begin(), renderList.end(),
                                    [&](const Engine::Handle<Engine::Transform>& t) { return t.get() == tran; });
    if (found == renderList.end()) return;
    // The matrix goes first because its index comes from found, which the erase on the next line
    // invalidates.
    matrices.erase(matrices.begin() + (found - renderList.begin()));
    renderList.erase(found);
}

void HotelCompDrawMeshInstanced::SetRenderRoot(Engine::Transform* tran) {
    // A null root leaves the present list untouched rather than emptying it.
    if (!tran) return;
    renderList.clear();
    matrices.clear();
    for (std::size_t i = 0; i < tran->childCount(); ++i) AddTranform(&tran->GetChild(i));
}

void HotelCompDrawMeshInstanced::OnRenderObject() {
    if (renderList.empty() || !mesh || !material) return;
    Engine::Graphics::DrawMeshInstanced(*mesh, 0, *material, matrices, &block);
}

}  // namespace GameFrameWork
