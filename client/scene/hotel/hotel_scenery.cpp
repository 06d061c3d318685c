/*
 * Small scene components that act on engine callbacks: they align an object with a target, play a
 * scale tween, set a text's sorting order, cut a wall out of the navmesh and load a navigation
 * graph.
 */
#include "client/scene/hotel/hotel_scenery.h"

#include "engine/base/console.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/sdf_text.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navmesh_cut.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweener.h"

namespace GameFrameWork {

void HotelLookAtTarget::OnCreate() { CacheTransform = transform(); }

void HotelLookAtTarget::OnLateUpdate() {
    // Until a tagged object turns up, the search and its log message repeat every late update.
    if (!Target) {
        Engine::SceneObject* found = Engine::SceneObject::FindWithTag(targetTag);
        if (!found) {
            Engine::Console::Log("HotelLookAtTarget: no object is tagged " + targetTag);
            return;
        }
        Target = &found->transform();
    }
    if (!CacheTransform) return;
    const Engine::Quaternion& turn = Target->rotation();
    // Copies the target's orientation instead of facing it: the look point lies one unit along the
    // target's forward axis from this object's own position.
    CacheTransform->LookAt(CacheTransform->position() + turn * Engine::Vector3{0, 0, 1},
                           turn * Engine::Vector3{0, 1, 0});
}

void HotelScaleAnimation::OnEnable() {
    // Every enable starts again from the same scale.
    transform()->SetLocalScale(from);
    Engine::TweenShortcuts::Scale(*transform(), to, duration)->SetEase(type);
}

void HotelCompSdfTextSortingOrder::OnCreate() {
    Text = GetComponent<Engine::SdfSceneText>();
    if (Text) Text->SetSortingOrder(SortingOrder);
}

void HotelWall::OnEnable() {
    auto* cut = GetComponent<Engine::NavmeshCut>();
    if (!cut) cut = object()->AddComponent<Engine::NavmeshCut>();
    const auto* box = GetComponent<Engine::BoxCollider>();
    if (!box) {
        Engine::Console::LogWarning("HotelWall: " + name() + " has no box collider to cut");
        return;
    }
    const Engine::Vector3 size = box->size();
    cut->height = size.y;
    cut->center = box->center();
    // The margins are totals, not per side: a box of (4, 3, 1) with margins 0.5 and 0.2 gives a
    // height of 3 and a rectangle of 4.5 by 1.2.
    cut->rectangleSize = {size.x + AddWidth, size.z + AddDepth};
    cut->useRotationAndScale = true;
    cut->updateDistance = updateDistance;
    // Comes last so that the update uses the values just set.
    cut->ForceUpdate();
}

void AStarLoader::OnStart() {
    if (graphData) Engine::Navigation::Load(graphData->bytes());
}

}  // namespace GameFrameWork
