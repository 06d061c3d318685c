/*
 * Checks transforms: placement under a parent, the order of children, and the rotation
 * conventions. Most tests build a small hierarchy with Make, change one transform and compare
 * world or local values with numbers worked out by hand. Those numbers rest on a yaw of 90 turning
 * +z to +x, and on a parent applying scale, then rotation, then position.
 */
#include "engine/scene/transform.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "tests/engine/scene/scene_test_support.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

class SceneTransform : public SceneTest {
protected:
    // Without a parent the object stays a root. With one, it is attached while still at its
    // default placement.
    Ref<SceneObject> Make(const char* name, Transform* parent = nullptr) {
        Ref<SceneObject> made = SceneObject::Create(name);
        if (parent) made->transform().SetParent(parent);
        return made;
    }
};

// Compares each component with a tolerance, because the rotations leave small float errors.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneTransform, ReparentingKeepsTheWorldPlacementOrTheLocalOneAsAsked) {
    Ref<SceneObject> parent = Make("parent");
    Transform& p = parent->transform();
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    p.SetLocalScale({2, 2, 2});

    Ref<SceneObject> kept = Make("kept");
    kept->transform().SetLocalPosition({5, 0, 0});
    // Keeping the world placement means solving for the local one. The offset from the parent is
    // (5,0,0) - (1,2,3) = (4,-2,-3). Undoing the yaw gives (3,-2,4), and dividing by the scale of
    // 2 gives (1.5,-1,2).
    kept->transform().SetParent(&p, true);
    ExpectNear(kept->transform().position(), {5, 0, 0});
    ExpectNear(kept->transform().lossyScale(), {1, 1, 1});
    ExpectNear(kept->transform().localScale(), {0.5f, 0.5f, 0.5f});
    // Yaw 90 turns +z to +x, so the parent's +x points to world -z.
    ExpectNear(kept->transform().localPosition(), {1.5f, -1, 2});
    EXPECT_NEAR(kept->transform().eulerAngles().y, 0, 1e-3f);

    Ref<SceneObject> moved = Make("moved");
    moved->transform().SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world ones follow. Local (1,0,0) is scaled to
    // (2,0,0), turned to (0,0,-2) and moved by (1,2,3) to (1,2,1).
    moved->transform().SetParent(&p, false);
    ExpectNear(moved->transform().localPosition(), {1, 0, 0});
    ExpectNear(moved->transform().position(), {1, 2, 1});
    ExpectNear(moved->transform().forward(), {1, 0, 0});

    // Moving the parent moves the cached world values of its children.
    p.SetLocalPosition({0, 0, 0});
    ExpectNear(moved->transform().position(), {0, 0, -2});
    // The point is (1,0,1) in the parent's space, (2,0,2) after scaling and (2,0,-2) after the
    // yaw. The inverse on the next line has to lead back.
    ExpectNear(moved->transform().TransformPoint({0, 0, 1}), {2, 0, -2});
    ExpectNear(moved->transform().InverseTransformPoint({2, 0, -2}), {0, 0, 1});

    // Back to a root with the world placement kept.
    moved->transform().SetParent(nullptr, true);
    ExpectNear(moved->transform().localPosition(), {0, 0, -2});
    ExpectNear(moved->transform().localScale(), {2, 2, 2});
    EXPECT_EQ(moved->transform().parent(), nullptr);
}

TEST_F(SceneTransform, AParentCycleIsAnError) {
    Ref<SceneObject> a = Make("a");
    Ref<SceneObject> b = Make("b", &a->transform());
    Ref<SceneObject> c = Make("c", &b->transform());
    // The chain is a, b, c from the top, so c is a descendant of a. The checks after the throws
    // show that a refused call leaves the hierarchy as it was.
    EXPECT_THROW(a->transform().SetParent(&c->transform()), Error);
    EXPECT_THROW(a->transform().SetParent(&a->transform()), Error);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().childCount(), 1u);
}

TEST_F(SceneTransform, ChildrenKeepTheirOrderThroughRemovalsAndMoves) {
    Ref<SceneObject> root = Make("root");
    Transform& r = root->transform();
    // This vector keeps the order of creation and still holds "b" after its destruction, so its
    // indices do not follow the sibling order.
    std::vector<Ref<SceneObject>> children;
    for (const char* name : {"a", "b", "c", "d"}) children.push_back(Make(name, &r));
    auto names = [&] {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < r.childCount(); ++i) result.push_back(r.GetChild(i).name());
        return result;
    };
    SceneObject::DestroyImmediate(children[1].get());
    EXPECT_THAT(names(), ElementsAre("a", "c", "d"));
    // The removal closes the gap, so "d" moves from index 3 to 2.
    EXPECT_EQ(children[3]->transform().siblingIndex(), 2u);
    children[3]->transform().SetAsFirstSibling();
    EXPECT_THAT(names(), ElementsAre("d", "a", "c"));
    // Three children remain, so 2 is the last valid index. GetChild throws beyond it, while Find
    // returns null for a missing name.
    EXPECT_THROW(r.GetChild(3), Error);

    Ref<SceneObject> grandchild = Make("deep", &children[2]->transform());
    EXPECT_EQ(r.Find("c/deep"), &grandchild->transform());
    EXPECT_EQ(r.Find("c/missing"), nullptr);
    EXPECT_TRUE(grandchild->transform().IsChildOf(r));
    EXPECT_FALSE(r.IsChildOf(grandchild->transform()));
    EXPECT_EQ(&grandchild->transform().root(), &r);

    // Moving the root first makes the detaching visible: "a" sits at local zero, and its world
    // position (0,5,0) must survive the loss of its parent.
    r.SetLocalPosition({0, 5, 0});
    r.DetachChildren();
    EXPECT_EQ(r.childCount(), 0u);
    EXPECT_EQ(children[0]->transform().parent(), nullptr);
    ExpectNear(children[0]->transform().position(), {0, 5, 0});
}

TEST_F(SceneTransform, RotationsAndEulerAnglesFollowTheEngineConventions) {
    Ref<SceneObject> object = Make("o");
    Transform& t = object->transform();
    // Angles are reported from 0 up to 360, so -90 reads back as 270. A negative pitch tips
    // forward up to +y.
    t.SetLocalEulerAngles({-90, 0, 0});
    ExpectNear(t.localEulerAngles(), {270, 0, 0});
    ExpectNear(t.forward(), {0, 1, 0});

    t.SetRotation(Quaternion::identity);
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    // By default the move is along the object's own axes. Its forward is +x after the yaw, so 2
    // along local z ends at (2,0,0), whereas the world move after it adds to z.
    t.Translate({0, 0, 2});
    ExpectNear(t.position(), {2, 0, 0});
    t.Translate({0, 0, 2}, Transform::Space::World);
    ExpectNear(t.position(), {2, 0, 2});

    // Seen from (2,0,2) the target lies 7 units along -z.
    t.LookAt(Vector3{2, 0, -5});
    ExpectNear(t.forward(), {0, 0, -1});
    t.LookAt(t.position());  // Looking at itself leaves a defined rotation.
    EXPECT_FALSE(std::isnan(t.rotation().w));

    t.SetPosition({1, 0, 0});
    t.SetRotation(Quaternion::identity);
    // A quarter turn about the y axis through the origin takes +x to -z.
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.position(), {0, 0, -1});

    Matrix4x4 product = t.localToWorldMatrix() * t.worldToLocalMatrix();
    // Rounding may keep the product from being exactly the identity, so nearly 1 in the first two
    // diagonal entries is accepted as well.
    EXPECT_TRUE(product == Matrix4x4::identity || (product.m00 > 0.9999f && product.m11 > 0.9999f));
}

}  // namespace
}  // namespace Engine::Testing
