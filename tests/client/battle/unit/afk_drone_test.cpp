/*
 * Checks the drone that stacks treasure boxes and absorbs treasure, and the appearance controller
 * that switches parts by tag, on real scene objects. Where a component uses its fields on
 * enabling, the test builds the object inactive, fills the fields and then activates it. Results
 * are read back as active flags, transforms and log messages. Appearance data flows from a
 * controller name and a tag to a selected index, and from that index into the lists of the target
 * records.
 */
#include "client/battle/unit/afk_drone.h"
#include "tests/client/battle/unit/unit_fixture.h"
#include "tests/support/log_capture.h"

namespace JovScripts::Logic::Battle {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Vardun::Testing::UnitTest;

Ref<SceneObject> Child(SceneObject& parent, const char* name) {
    Ref<SceneObject> child = SceneObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
}

TEST_F(UnitTest, TheDroneStacksItsBoxesAndShowsItsStatus) {
    Ref<SceneObject> object = SceneObject::Create("drone");
    // Inactive until the fields are set, since enabling already uses the boxes and the status
    // objects.
    object->SetActive(false);
    auto* drone = object->AddComponent<DroneBehaviour>();
    std::vector<Ref<SceneObject>> boxes;
    for (int i = 0; i < 7; ++i) {
        boxes.push_back(Child(*object, "box"));
        drone->treasureBoxes.emplace_back(boxes.back().get());
    }
    Ref<SceneObject> bubble = Child(*object, "bubble"), collect = Child(*object, "collect");
    Ref<SceneObject> fighting = Child(*object, "fighting");
    drone->Bubble = bubble.get();
    drone->offSetX = 1;
    drone->offSetY = 2;
    object->SetActive(true);  // Enabling lays out no boxes and shows the fight.
    for (const Ref<SceneObject>& box : boxes) EXPECT_FALSE(box->activeSelf());

    AFKBattleHelper::SetDroneTreasureBox(object.get(), 5);
    // Two boxes a row, offSetX to either side, and offSetY higher for each row: box 3 is in row 3
    // / 2 = 1, so at (-1, 2). With 5 boxes the last has no partner and is centred in row 2, at
    // height 4.
    const Vector3 expected[] = {{1, 0, 0}, {-1, 0, 0}, {1, 2, 0}, {-1, 2, 0}, {0, 4, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(boxes[i]->activeSelf()) << i;
        EXPECT_EQ(boxes[i]->transform().localPosition(), expected[i]) << i;
    }
    EXPECT_FALSE(boxes[5]->activeSelf());
    boxes[0]->transform().SetLocalPosition({9, 9, 9});
    AFKBattleHelper::SetDroneTreasureBox(object.get(), 5);  // The same count: no new layout.
    EXPECT_EQ(boxes[0]->transform().localPosition(), Vector3(9, 9, 9));

    struct Case {
        bool withCollect, withFighting;
        EDroneCollectStatus status;
        bool bubbleShown;
    };
    // The bubble needs both the Collect status and a CollectBox: the third case has the status
    // without the box and shows none.
    for (const Case& c :
         {Case{true, true, EDroneCollectStatus::Collect, true}, Case{false, false, EDroneCollectStatus::Fight, false},
          Case{false, true, EDroneCollectStatus::Collect, false}}) {
        drone->CollectBox = c.withCollect ? collect.get() : nullptr;
        drone->Fighting = c.withFighting ? fighting.get() : nullptr;
        // Runs with the new objects while the status is still that of the round before, so null
        // fields are met here too.
        drone->SyncCollectStatus();
        AFKBattleHelper::SetDroneCollectStatus(object.get(), c.status);
        drone->SyncCollectStatus();
        EXPECT_EQ(bubble->activeSelf(), c.bubbleShown);
        if (c.withCollect) {
            EXPECT_EQ(collect->activeSelf(), c.status == EDroneCollectStatus::Collect);
        }
        if (c.withFighting) {
            EXPECT_EQ(fighting->activeSelf(), c.status == EDroneCollectStatus::Fight);
        }
    }

    int clicks = 0;
    AFKBattleHelper::SetDroneCollectCallback(object.get(), [&] { ++clicks; });
    // The click arrives by method name, so renaming the handler would cut it off without a build
    // error.
    object->SendMessage("OnPointerClick");
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(AFKBattleHelper::CheckInCamera(0, 0, 0));  // No main camera.
}

TEST_F(UnitTest, AnAbsorbedTreasureRisesAndShrinksAndIsLeftThere) {
    Ref<SceneObject> object = SceneObject::Create("drone");
    object->transform().SetLocalScale({1, 2, 1});
    auto* drone = object->AddComponent<DroneBehaviour>();
    Ref<SceneObject> treasure = SceneObject::Create("treasure");
    treasure->transform().SetPosition({1, 0, 0});
    AFKBattleHelper::DoAbsorbAnimate(object.get(), treasure.get(), 0.5f);
    // 30 frames are one second, twice the 0.5 the motion lasts, so it has ended by the checks
    // below.
    Vardun::Testing::UnitTest::Frames(30);
    EXPECT_FALSE(treasure->destroyed());
    EXPECT_NEAR(treasure->transform().position().y, 10, 0.05f);  // Five units times the drone's height scale.
    EXPECT_LT(treasure->transform().localScale().x, 0.01f);
    const Vector3 left = treasure->transform().position();
    Vardun::Testing::UnitTest::Frames(5);
    EXPECT_EQ(treasure->transform().position(), left);
    drone->DoAbsorbAnimate(treasure.get(), 0);  // No time: nothing moves, nothing divides by it.
    Vardun::Testing::UnitTest::Frames(2);
    EXPECT_EQ(treasure->transform().position(), left);
}

TEST_F(UnitTest, AppearanceTagsApplyTheirRecordsToTheTargets) {
    Ref<SceneObject> object = SceneObject::Create("tower");
    object->SetActive(false);
    auto* look = object->AddComponent<AppearanceController>();
    Ref<SceneObject> flag = SceneObject::Create("flag");
    Ref<SceneObject> roof = SceneObject::Create("roof");
    look->Controllers.push_back({"level", 0, {"Default", "Big", "Huge"}});
    look->Controllers.push_back({"mood", 0, {"Calm"}});  // No "Default": logged when created.
    ObjectController flagRecord;
    flagRecord.targetObject = flag.get();
    // The number before each list picks the controller, counted from 1, with 0 for none; the list
    // is indexed by the selected tag, counted from 0. So 1 means "level", and "Big", tag 1, gives
    // inactive here and (0, 1, 0) in the next list.
    flagRecord.activeController = {1, {true, false, true}};
    flagRecord.positionController = {1, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}};
    flagRecord.scaleController = {0, {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}}};  // Driven by no controller.
    look->TargetObjects.push_back(flagRecord);
    ObjectController roofRecord;
    roofRecord.targetObject = roof.get();
    roofRecord.positionController = {1, {{0, 7, 0}}};  // Only the first tag.
    look->TargetObjects.push_back(roofRecord);

    // Must exist before the activation, which logs the missing "Default" tag.
    LogCapture log;
    object->SetActive(true);
    EXPECT_EQ(log.Count("上没有找到名称为【Default】的标签"), 1u);
    // The first tag is applied on creation although index 0 was selected already.
    EXPECT_EQ(roof->transform().localPosition(), Vector3(0, 7, 0));

    look->Trigger("level", "Big", false);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_EQ(flag->transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(flag->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(roof->transform().localPosition(), Vector3(0, 7, 0));  // No entry for tag 1.

    // Marks the flag so that a reapplied record becomes visible; true as the last argument
    // reapplies even an unchanged tag.
    flag->transform().SetLocalPosition({3, 3, 3});
    look->Trigger("level", "Big", false);  // Already selected: nothing.
    EXPECT_EQ(flag->transform().localPosition(), Vector3(3, 3, 3));
    look->Trigger("level", "Big", true);
    EXPECT_EQ(flag->transform().localPosition(), Vector3(0, 1, 0));

    // An unknown controller or tag is logged and leaves the selection at 1, that of "Big".
    look->Trigger("size", "Big", false);
    look->Trigger("level", "Tiny", false);
    EXPECT_EQ(log.Count("没有找到名称为【size】的控制器"), 1u);
    EXPECT_EQ(log.Count("没有找到名称为【Tiny】的标签"), 1u);
    EXPECT_EQ(look->Controllers[0].SelectedIndex, 1);
}

TEST_F(UnitTest, CopiesOfAnAppearanceDriveTheirOwnParts) {
    Ref<SceneObject> model = SceneObject::CreateTemplate("tower");
    Ref<SceneObject> flag = Child(*model, "flag");
    auto* look = model->AddComponent<AppearanceController>();
    // Starts at tag 1, so (0, 4, 0) on the copy can only come from applying "Default".
    look->Controllers.push_back({"level", 1, {"Default", "Big"}});
    ObjectController record;
    // Refers to the template's own flag. Instantiating has to redirect it to the copy's child, or
    // the copy would move the template's part.
    record.targetObject = flag.get();
    record.positionController = {1, {{0, 4, 0}, {0, 8, 0}}};
    look->TargetObjects.push_back(record);

    Ref<SceneObject> copy = SceneObject::Instantiate(*model);
    SceneObject* copiedFlag = copy->transform().GetChild(0).object();
    EXPECT_EQ(copiedFlag->transform().localPosition(), Vector3(0, 4, 0));  // "Default", forced when made.
    copy->GetComponent<AppearanceController>()->Trigger("level", "Big", false);
    EXPECT_EQ(copiedFlag->transform().localPosition(), Vector3(0, 8, 0));
    // Still at the origin: the template's record was applied neither when it was built nor through
    // the copy.
    EXPECT_EQ(flag->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(look->Controllers[0].SelectedIndex, 1);  // The template's own selection is untouched.
}

}  // namespace
}  // namespace JovScripts::Logic::Battle
