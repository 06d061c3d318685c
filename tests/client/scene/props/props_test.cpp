// The HUD and scenery props: each from a template where the scenes carry it, stepped by real frames.

#include "client/scene/level/camera_manager.h"
#include "client/scene/props/hud_talk.h"
#include "client/scene/props/jingjidi_path_ctrl.h"
#include "client/scene/props/scene_loop_behavior.h"
#include "client/scene/props/scenery_helpers.h"
#include "client/text/rich/rich_label.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/error.h"
#include "engine/scene/scene_file.h"
#include "engine/script/lua_vm.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"

using namespace Engine;

namespace {

// Takes the UI root and its camera from the toolkit fixture. Time passes only through Step, so
// every expectation below can be worked out from a number of frames and their length.
class PropsTest : public ToolkitTest {
protected:
    static constexpr float frameTime = 0.1f;

    static constexpr float eighth = 0.125f;  // Exact in binary: sums of it hit whole seconds.

    // The length is given per frame, not in total: Step(2, eighth) advances a quarter of a second.
    void Step(int frames = 1, float seconds = frameTime) {
        for (int i = 0; i < frames; ++i) Player::Step(seconds);
    }

    /// `prefab` saved as a template file, read back and instantiated.
    static Ref<SceneObject> ThroughFile(const SceneObject& prefab) {
        // Going through the file shows that serialized fields and references survive, and that a
        // reference to a child ends up at the copy's child instead of the template's.
        Ref<SceneObject> loaded = SceneFile::LoadTemplate(SceneFile::SaveTemplate(prefab), "props.prefab");
        return SceneObject::Instantiate(*loaded);
    }

    // Sets the child's own active flag only. With false as its second argument SetParent keeps the
    // local position, so a new child sits at its parent's origin.
    static Ref<SceneObject> Child(SceneObject& parent, const std::string& name, bool active = true) {
        Ref<SceneObject> child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        child->SetActive(active);
        return child;
    }
};

TEST_F(PropsTest, TheBubbleShowsItsTextForFiveHundredFramesAndAnUnchangedTextOnlyRestartsTheCount) {
    Ref<SceneObject> prefab = SceneObject::CreateTemplate("Bubble");
    auto* talk = prefab->AddComponent<HUDTalk>();
    Ref<SceneObject> text = Child(*prefab, "Text");
    talk->richLabel = text->AddComponent<GameFrameWork::RichLabel>();
    Ref<SceneObject> bubble = ThroughFile(*prefab);
    bubble->transform().SetParent(&root->transform(), false);
    HUDTalk* shown = bubble->GetComponent<HUDTalk>();
    auto* label = bubble->transform().Find("Text")->object()->GetComponent<GameFrameWork::RichLabel>();
    // The reference was set on the template's label; in the copy it has to name the copy's own
    // "Text" child.
    ASSERT_EQ(shown->richLabel.get(), label);
    EXPECT_FALSE(bubble->activeSelf()) << "hidden once made";

    shown->ShowTalk("Hello");
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(label->text(), "Hello");
    // The frame count decides, not the time: 500 updates keep the bubble up and the next one hides
    // it.
    Step(500);
    EXPECT_TRUE(bubble->activeSelf()) << "up for 500 frame updates";
    Step();
    EXPECT_FALSE(bubble->activeSelf()) << "down in the 501st";

    shown->ShowTalk("Hello");
    Step(300);
    // Changed behind the bubble's back, so that a needless rewrite of the same text would show.
    label->SetText(std::string("changed meanwhile"));
    shown->ShowTalk("Hello");
    EXPECT_EQ(label->text(), "changed meanwhile") << "the same text leaves the label alone";
    // Without a restart the count would stand at 600 by now, past the limit of 500, and the bubble
    // would be hidden.
    Step(300);
    EXPECT_TRUE(bubble->activeSelf()) << "but counts from 0 again";
    EXPECT_EQ(shown->shownFrames(), 300);
}

TEST_F(PropsTest, TheAnchorsMapThroughTheCamerasAndNeedTheirTransforms) {
    Ref<SceneObject> main = SceneObject::Create("Main Camera");
    main->SetTag("MainCamera");
    main->transform().SetPosition({0, 0, -10});
    main->AddComponent<Camera>();
    // Must follow the creation of the tagged camera, which init looks up.
    GameFrameWork::CameraManager::instance().init();
    Ref<SceneObject> city = SceneObject::Create("City");
    auto* anchor = city->AddComponent<HUDTriger>();
    // Neither anchor transform is set yet, and asking for a position is an error rather than a
    // default.
    EXPECT_THROW(anchor->PosTop(), Error);
    anchor->HUD_TOP = &Child(*city, "top")->transform();
    anchor->HUD_BOTTOM = &Child(*city, "bottom")->transform();
    // The city stands at the origin, so these local positions are world positions too, which lets
    // the direct WorldToUI call below use (1, 2, 0).
    anchor->HUD_TOP->SetLocalPosition({1, 2, 0});
    anchor->HUD_BOTTOM->SetLocalPosition({1, -1, 0});
    // Both anchors share world x and z and the camera looks straight along z, so the UI positions
    // differ in y alone.
    const Vector3 top = anchor->PosTop(), bottom = anchor->PosBottom();
    EXPECT_GT(top.y, bottom.y);
    EXPECT_FLOAT_EQ(top.x, bottom.x);
    EXPECT_EQ(top.z, 0);
    EXPECT_EQ(bottom.z, 0);
    const Vector3 direct = GameFrameWork::CameraManager::instance().WorldToUI({1, 2, 0}, 1);
    EXPECT_FLOAT_EQ(top.x, direct.x);
    EXPECT_FLOAT_EQ(top.y, direct.y);
    // The manager outlives this test's main camera, so it has to forget it here.
    GameFrameWork::CameraManager::instance().Destroy();
}

TEST_F(PropsTest, TrailDotsShrinkOneAfterAnotherAndTheTrailGoesWithTheLast) {
    Ref<SceneObject> prefab = SceneObject::CreateTemplate("Trail");
    auto* trail = prefab->AddComponent<JingjidiPathCtrl>();
    trail->interval = 0.25f;
    // Dots are found by counting up from "dian1" until a name is missing, so the gap at 3 ends the
    // search. The two objects left over are ordinary children that the trail does not shrink.
    for (const char* name : {"dian1", "dian2", "dian4", "other"}) Child(*prefab, name);
    Ref<SceneObject> object = ThroughFile(*prefab);
    JingjidiPathCtrl* path = object->GetComponent<JingjidiPathCtrl>();
    EXPECT_EQ(path->interval, 0.25f);
    EXPECT_EQ(path->dotCount(), 2u) << "dian3 is missing, so dian4 is not a dot";
    Transform& first = *object->transform().Find("dian1");
    // A handle turns false once its object is destroyed. The plain reference above cannot tell,
    // and must not be used after that point.
    Handle<SceneObject> firstDot(first.object());

    Step(5);
    EXPECT_EQ(first.localScale().x, 1) << "nothing moves before PlayHide";
    path->PlayHide();
    // Frames of 1/8 s: the wait reaches 0.25 s in the second frame, so the third starts the first dot and ticks it.
    Step(2, eighth);
    EXPECT_TRUE(path->playingInfoList().empty());
    Step(1, eighth);
    ASSERT_EQ(path->playingInfoList().size(), 1u);
    // The scale runs from 0.15 down to 0.01 over one second. One tick of 1/8 s gives 0.15 - 0.14 ×
    // 0.125 = 0.1325.
    EXPECT_FLOAT_EQ(first.localScale().x, 0.15f + (0.01f - 0.15f) * 0.125f);
    Step(3, eighth);
    // Four ticks make half a second: 0.15 - 0.14 × 0.5 = 0.08.
    EXPECT_FLOAT_EQ(first.localScale().x, 0.15f + (0.01f - 0.15f) * 0.5f);
    EXPECT_EQ(path->playingInfoList().size(), 2u) << "the second dot started three frames later";
    // These bring the first dot to eight ticks, exactly 1 s. The eighths add up without rounding,
    // so the test can tell reaching the end from passing it.
    Step(4, eighth);
    EXPECT_TRUE(firstDot) << "at exactly one second it is smallest but still there";
    EXPECT_NEAR(first.localScale().x, 0.01f, 1e-6f);
    Step(1, eighth);
    EXPECT_FALSE(firstDot) << "destroyed once past a second";
    EXPECT_EQ(path->playingInfoList().size(), 2u) << "finished dots stay listed";
    Handle<SceneObject> trailObject(object.get());
    // Three more seconds are ample for the second dot to finish, which leaves "dian4" and "other"
    // as the only children.
    Step(30);
    EXPECT_TRUE(trailObject) << "the stray child keeps the trail";
    // The trail goes when its child count reaches zero, whoever removed the last child.
    SceneObject::Destroy(object->transform().Find("dian4")->object());
    SceneObject::Destroy(object->transform().Find("other")->object());
    Step(3);
    EXPECT_FALSE(trailObject) << "no child left: the trail destroys itself";
}

TEST_F(PropsTest, TheCrowdFigureHoldsOneOfTwoActions) {
    // Only the "actType" parameter matters here. The single state names no clip, so the clip
    // lookup can return an empty reference.
    Ref<AnimatorController> controller = AnimatorController::FromJson(
        R"({"parameters": [{"name": "actType", "type": "Int"}], "layers": [{"states": [{"name": "Idle"}]}]})",
        "figure.controller", [](std::string_view) { return Ref<AnimationClip>(); });
    Ref<SceneObject> figure = SceneObject::Create("Figure");
    auto* animator = figure->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller.get());
    auto* control = figure->AddComponent<XiaoRenActionControll>();
    control->animator = animator;
    const int actType = Animator::StringToHash("actType");
    // Anything below 2 gives action 1 and anything from 2 up gives action 2. The value is
    // compared, not rounded: 1.9 still gives 1, and negative values fall on the side of 1.
    const struct {
        float wanted;
        int action;
    } cases[] = {{1, 1}, {1.9f, 1}, {2, 2}, {7.5f, 2}, {-3, 1}, {0, 1}};
    for (const auto& c : cases) {
        // Set between frames: the component reads the field on each update, so one step is enough
        // to pass it on.
        control->actType = c.wanted;
        Step();
        EXPECT_EQ(animator->GetInteger(actType), c.action) << c.wanted;
    }
    control->animator = nullptr;
    Step();  // No animator: nothing to drive, no error.
}

TEST_F(PropsTest, GradualActivationTurnsOnABatchAFrameDepthFirst) {
    for (const int perFrame : {5, 0}) {
        Ref<SceneObject> top = SceneObject::Create("Top");
        // Stays inactive until the tree is built and activeCnt is set, so that the walk starts
        // with both in place.
        top->SetActive(false);
        // Twelve objects: three branches of a parent and three children.
        std::vector<SceneObject*> order;
        for (int branch = 0; branch < 3; ++branch) {
            Ref<SceneObject> parent = Child(*top, "branch" + std::to_string(branch), false);
            // Filled parent first, then its leaves, which is the order the walk is expected to
            // follow.
            order.push_back(parent.get());
            for (int leaf = 0; leaf < 3; ++leaf) order.push_back(Child(*parent, "leaf", false).get());
        }
        auto* walk = top->AddComponent<TraverseSceneObjects>();
        walk->activeCnt = perFrame;
        top->SetActive(true);
        std::vector<int> activeAfterFrame;
        for (int frame = 0; frame < 4; ++frame) {
            Step();
            if (frame == 0 && perFrame == 5) {
                // Branch0 and its three leaves take the first four places, so index 4 is branch1
                // and index 5 its first leaf.
                EXPECT_TRUE(order[4]->activeSelf() && !order[5]->activeSelf()) << "depth first: branch1 is 5th";
            }
            activeAfterFrame.push_back(
                int(std::count_if(order.begin(), order.end(), [](SceneObject* o) { return o->activeSelf(); })));
        }
        if (perFrame == 5) {
            // Twelve objects at five a frame: 5, then 10, then the remaining 2, after which
            // nothing changes.
            EXPECT_EQ(activeAfterFrame, (std::vector<int>{5, 10, 12, 12}));
        } else {
            EXPECT_EQ(activeAfterFrame, (std::vector<int>{12, 12, 12, 12})) << "never waits";
        }
        // Removed at once, so that the first round's tree is gone before the second one is built
        // and stepped.
        SceneObject::DestroyImmediate(top.get());
    }
}

TEST_F(PropsTest, TheStripLeapfrogsItsSegmentsAsTheFocusMoves) {
    Ref<SceneObject> prefab = SceneObject::CreateTemplate("Strip");
    prefab->AddComponent<SceneLoopBehavior>()->loopStep = 45;
    Child(*prefab, "segment");
    Ref<SceneObject> focus = SceneObject::Create("Focus");
    Ref<SceneObject> object = ThroughFile(*prefab);
    SceneLoopBehavior* loop = object->GetComponent<SceneLoopBehavior>();
    loop->cameraFocus = &focus->transform();
    // Makes three segments out of the one child, 45 apart at 0, 45 and 90, for a total length of 3
    // × 45 = 135.
    loop->Init(3);
    ASSERT_EQ(object->transform().childCount(), 3u);
    auto z = [&](int segment) { return object->transform().GetChild(std::size_t(segment)).localPosition().z; };
    EXPECT_EQ(z(1), 45);
    EXPECT_EQ(z(2), 90);
    EXPECT_EQ(loop->adaptLen, 135);

    // Forward at 5 units a frame, checked every 6th frame: z = 30, 60, 90, ...
    auto runTo = [&](float target, float step) {
        Vector3 at = focus->transform().position();
        while (step > 0 ? at.z < target : at.z > target) {
            at.z += step;
            focus->transform().SetPosition(at);
            Step();
        }
    };
    runTo(55, 5);
    EXPECT_EQ(z(0), 0) << "the check at z 30 is below 45";
    runTo(60, 5);
    // 60 is past 45, so the rearmost segment jumps by the whole length, from 0 to 0 + 135. The one
    // behind the focus is then segment 1.
    EXPECT_EQ(z(0), 135) << "the check at z 60 moves segment 0 ahead";
    EXPECT_EQ(loop->firstIndex, 1);
    runTo(120, 5);
    // With firstIndex at 1 the limit has grown to 90 and must be exceeded, not just reached.
    // Segment 1 then goes from 45 to 45 + 135 = 180.
    EXPECT_EQ(z(1), 180) << "the check at 90 is not past 90; the one at 120 moves segment 1";
    EXPECT_EQ(loop->firstIndex, 2);
    // Back again: the check at 90, below loopStep × (loopNum + firstIndex − 2) = 135, brings the front segment
    // behind.
    runTo(90, -5);
    // Segment 1 goes back by the same length: 180 - 135 = 45.
    EXPECT_EQ(z(1), 45);
    EXPECT_EQ(loop->firstIndex, 1);

    Ref<SceneObject> inert = SceneObject::Create("Inert");
    Child(*inert, "segment");
    auto* single = inert->AddComponent<SceneLoopBehavior>();
    single->cameraFocus = &focus->transform();
    single->Init(1);
    // Twelve frames would cover two checks, had the strip been running.
    Step(12);
    EXPECT_EQ(inert->transform().childCount(), 1u);
    EXPECT_EQ(single->frame, 0) << "fewer than two segments: inert";
    // There is no child to repeat, so Init cannot build a strip.
    Ref<SceneObject> empty = SceneObject::Create("Empty");
    EXPECT_THROW(empty->AddComponent<SceneLoopBehavior>()->Init(2), Error);
}

TEST_F(PropsTest, DelayHidesTheTreeAndShowsItAgainThoughItsObjectIsInactive) {
    Ref<SceneObject> prefab = SceneObject::CreateTemplate("Delayed");
    // The wait lies between whole frames of 0.1 s, so rounding in the sum of frame times cannot
    // change the outcome.
    prefab->AddComponent<Delay>()->delayTime = 0.45f;
    Child(*Child(*prefab, "child"), "grandchild");
    Ref<SceneObject> object = ThroughFile(*prefab);
    SceneObject* grandchild = object->transform().Find("child/grandchild")->object();
    Step();
    EXPECT_FALSE(object->activeSelf());
    // Hiding the root alone would leave this flag true, so the component must visit every
    // descendant, and visit them again to show them.
    EXPECT_FALSE(grandchild->activeSelf()) << "each one's own flag";
    // Four frames in all make at most 0.4 s, short of 0.45. The next two bring at least 0.5 s even
    // if the first frame is not counted.
    Step(3);
    EXPECT_FALSE(object->activeSelf());
    Step(2);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(grandchild->activeSelf());
}

TEST_F(PropsTest, AnAnimationEventReachesTheEndFunction) {
    Ref<SceneObject> object = SceneObject::Create("Animated");
    auto* listener = object->AddComponent<AnimationEndListener>();
    // No function is set yet, so the event is dropped without an error, and "before" must not turn
    // up in what is heard later.
    object->SendMessage("OnAnimationEnd", Value("before"), SendMessageOptions::DontRequireReceiver);
    std::vector<std::string> heard;
    listener->endFunction = [&](std::string events) { heard.push_back(events); };
    object->SendMessage("OnAnimationEnd", Value("attack_end"));
    EXPECT_EQ(heard, (std::vector<std::string>{"attack_end"}));

    // Scripts set the function and call the relay themselves too.
    LuaVM vm;
    // A Lua function stored in endFunction has to be reached in both ways: through a message sent
    // to the object and through a direct call on the component. The joined result also shows that
    // each arrives once and in order.
    const std::vector<Value> results = vm.DoString(R"(
        local object = Engine.SceneObject("Animated by Lua")
        local listener = object:AddComponent(Client.AnimationEndListener)
        local heard = {}
        listener.endFunction = function(events) heard[#heard + 1] = events end
        object:SendMessage("OnAnimationEnd", "die_end")
        listener:OnAnimationEnd("direct")
        return table.concat(heard, ",")
    )");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].AsText(), "die_end,direct");
}

}  // namespace
