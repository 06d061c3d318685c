/*
 * Checks the searches for objects by name, path and tag, and for components by class. Each test
 * builds a small hierarchy, searches it, then deactivates a middle object and searches again to
 * see what drops out. Refs hold the objects for the length of a test, so the expected pointers
 * stay valid.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene/scene_test_support.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class Marker : public Component {};
// Derives from Marker so that a search for the base class must also find it, while a search for
// this class must pass over plain markers.
class SpecialMarker final : public Marker {};

class SceneSearch : public SceneTest {};

TEST_F(SceneSearch, FindsObjectsByNamePathAndTagAmongActiveOnes) {
    Ref<SceneObject> ui = SceneObject::Create("UI");
    Ref<SceneObject> panel = SceneObject::Create("Panel");
    panel->transform().SetParent(&ui->transform());
    Ref<SceneObject> button = SceneObject::Create("Button");
    button->transform().SetParent(&panel->transform());
    button->SetTag("Player");
    // Despite its name this object is active all the time. It is a second match for the tag, and
    // the one that remains once the panel is switched off.
    Ref<SceneObject> hidden = SceneObject::Create("Hidden");
    hidden->SetTag("Player");

    // A bare name matches at any depth. A name with a slash is read as a path from a root, with or
    // without a leading slash.
    EXPECT_EQ(SceneObject::Find("Button"), button.get());
    EXPECT_EQ(SceneObject::Find("UI/Panel/Button"), button.get());
    EXPECT_EQ(SceneObject::Find("/UI/Panel"), panel.get());
    EXPECT_EQ(SceneObject::Find("Panel/Button"), nullptr);  // A path starts at a root.
    EXPECT_EQ(SceneObject::FindWithTag("Player"), button.get());
    EXPECT_THAT(SceneObject::FindObjectsWithTag("Player"), ElementsAre(button.get(), hidden.get()));

    // Only the panel is switched off, yet the button below it also vanishes from the searches,
    // since an inactive parent makes it inactive too.
    panel->SetActive(false);
    EXPECT_EQ(SceneObject::Find("Button"), nullptr);
    EXPECT_EQ(SceneObject::Find("UI/Panel/Button"), nullptr);
    EXPECT_THAT(SceneObject::FindObjectsWithTag("Player"), ElementsAre(hidden.get()));
    // A transform finds inactive children.
    EXPECT_EQ(ui->transform().Find("Panel/Button"), &button->transform());
}

TEST_F(SceneSearch, FindsComponentsByClassInChildrenParentsAndScenes) {
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> child = SceneObject::Create("child");
    child->transform().SetParent(&root->transform());
    Ref<SceneObject> grandchild = SceneObject::Create("grandchild");
    grandchild->transform().SetParent(&child->transform());
    // The deeper marker is added first on purpose: the list expected below is plain, then special,
    // so results follow the hierarchy and not the order of creation.
    auto* special = grandchild->AddComponent<SpecialMarker>();
    auto* plain = child->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), plain);
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(), special);
    // The search upwards starts at the object itself, so it finds the grandchild's own marker
    // before the one on its parent.
    EXPECT_EQ(grandchild->GetComponentInParent<Marker>(), special);
    EXPECT_EQ(grandchild->GetComponentInParent<Transform>(), &grandchild->transform());
    EXPECT_THAT(root->GetComponentsInChildren<Marker>(), ElementsAre(plain, special));
    EXPECT_EQ(special->GetComponent<Transform>(), &grandchild->transform());

    Scene& other = SceneManager::CreateScene("other");
    Ref<SceneObject> elsewhere = SceneObject::Create("elsewhere", &other);
    auto* far = elsewhere->AddComponent<Marker>();
    // The search spans both scenes, and the matcher leaves the order between them open.
    EXPECT_THAT(SceneObject::FindObjectsOfType<Marker>(), UnorderedElementsAre(plain, special, far));

    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    // The argument true includes inactive objects, which brings back the markers on the child and
    // below it.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), plain);
    EXPECT_THAT(SceneObject::FindObjectsOfType<Marker>(), ElementsAre(far));
    EXPECT_THAT(SceneObject::FindObjectsOfType<Marker>(true), UnorderedElementsAre(plain, special, far));
    // Given a component, this removes that component at once and leaves its object in place, so
    // the object can be asked again on the next line.
    SceneObject::DestroyImmediate(far);
    EXPECT_EQ(elsewhere->GetComponent<Marker>(), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
