// The 2D skeleton: its file, posing by clips on tracks, and drawing.
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/scene/scene_registry.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_types.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_types.h"

namespace Engine::Testing {
namespace {

// A body with an arm one unit long that points right; "wave" turns it up over 0.5 s and swaps the hand.
constexpr std::string_view waver = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 0.25, "rotation": 0},
            {"name": "hand", "parent": "arm", "x": 1}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "arm", "color": [1, 0, 0, 1]},
            {"name": "hand", "bone": "hand", "attachment": "open"}],
  "attachments": {"arm": {"arm": {"x": 0.5, "width": 1, "height": 0.25}},
                  "hand": {"open": {"width": 0.2, "height": 0.2}, "fist": {"width": 0.1, "height": 0.1}}},
  "animations": {
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}},
             "slots": {"hand": {"attachment": [{"time": 0.25, "name": "fist"}],
                                "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.5, "color": [0, 0, 1, 1]}]}}},
    "grow": {"bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 2}],
                                "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 3, "y": 0}]}}}}
})";

// The types are registered once for the whole suite, while each test builds its own skeleton,
// state and scene objects, so no pose carries over from one test to the next.
class SkeletonTest : public GraphicsTest {
protected:
    // GoogleTest runs this once, before the first SetUp of the suite, so SetUp can tell from a
    // type lookup whether the registration took effect.
    static void SetUpTestSuite() {
        RegisterSceneTestTypes([](Registry& registry) {
            RegisterScriptTypes(registry);
            RegisterGraphicsTypes(registry);
            RegisterSkeletonTypes(registry);
        });
    }
    void SetUp() override {
        // A null type means the registration came too late, so the test is skipped rather than
        // failed. GoogleTest then leaves out the test body but still calls TearDown, which must
        // cope with a test that created nothing.
        if (!TypeOf<SkeletonAnimation>()) GTEST_SKIP() << "the registry was sealed before this suite could register";
    }
    void TearDown() override {
        GraphicsTest::TearDown();
        // The player is driven through static calls and does not belong to the fixture, so it has
        // to be shut down after each test.
        Player::Shutdown();
    }
    // Parses the text afresh on each call. The second argument is the name that error messages
    // carry, as BadFilesNameThePlace checks.
    static Ref<SkeletonData> Waver() { return SkeletonData::FromJson(waver, "waver.skeleton"); }
};

TEST_F(SkeletonTest, ClipsOnTracksPoseBonesAndSlots) {
    Ref<SkeletonData> data = Waver();
    Skeleton skeleton(data);
    SkeletonAnimationState state(MakeRef<SkeletonStateData>(data));
    // One index serves two lists: the slots of the data, which hold the possible attachments, and
    // the slots of the skeleton, which hold the current choice and colour.
    const int hand = data->FindSlot("hand");
    // The entry is kept so that its time can be set by hand. Nothing in this test advances time; a
    // pose depends only on trackTime at the moment of Apply.
    SkeletonTrackEntry* wave = state.SetAnimation(0, "wave", false);
    // The clip is as long as its last key: the attachment key lies at 0.25 s, but the rotation and
    // the colour run to 0.5 s.
    EXPECT_FLOAT_EQ(wave->animation->duration, 0.5f);

    struct Case {
        float time;
        float handX, handY;
        const char* attachment;
        // The colour runs from white to blue, and both keys have a blue of 1, so the value between
        // them is 1 too.
        float blue;
    };
    // The hand rides the arm's tip: from (1.25, 0) round the arm's root at (0.25, 0) to (0.25, 1); played once,
    // the clip holds its last pose.
    for (const Case& c : {Case{0, 1.25f, 0, "open", 1}, Case{0.25f, 0.25f + 0.70710678f, 0.70710678f, "fist", 1},
                          Case{0.5f, 0.25f, 1, "fist", 1}, Case{2, 0.25f, 1, "fist", 1}}) {
        SCOPED_TRACE(c.time);
        // At 0.25 s the arm has turned half of its 90 degrees. The cosine and sine of 45 degrees
        // are both 0.7071, which puts the hand at (0.25 + 0.7071, 0.7071).
        wave->trackTime = c.time;
        state.Apply(skeleton);
        const Vector4 at = skeleton.BoneWorld("hand");
        EXPECT_NEAR(at.x, c.handX, 1e-5);
        EXPECT_NEAR(at.y, c.handY, 1e-5);
        const auto& slot = skeleton.slots()[std::size_t(hand)];
        // The slot stores an index into its attachments, not a name. Before the key at 0.25 s the
        // setup choice "open" shows; a time exactly on the key already gives "fist".
        EXPECT_EQ(data->slots[std::size_t(hand)].attachments[std::size_t(slot.attachment)].name, c.attachment);
        EXPECT_NEAR(slot.color.b, c.blue, 1e-5);
    }
    // Looping wraps; a second track poses over the first; clearing goes back to the setup pose.
    wave->loop = true;
    // With looping on, 0.75 s in a clip of 0.5 s is the same as 0.25 s, so the arm stands at 45
    // degrees again.
    wave->trackTime = 0.75f;
    // Halfway through its one second, "grow" has the root at scale 1.5 and moved 1.5 to the right.
    state.SetAnimation(1, "grow", false)->trackTime = 0.5f;
    state.Apply(skeleton);
    // The root's scale acts on the hand's offset, and its translation is added unscaled: 1.5 +
    // 0.9571 * 1.5 = 2.9357.
    EXPECT_NEAR(skeleton.BoneWorld("hand").x, 1.5f + (0.25f + 0.70710678f) * 1.5f, 1e-5);
    state.ClearTracks();
    // Clearing touches only the state, which does not hold the skeleton; the bones return to the
    // setup pose with this Apply, putting the hand at 0.25 + 1.
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.BoneWorld("hand").x, 1.25f, 1e-5);
    // An unknown clip name and a negative track number are both errors, not requests to be
    // ignored.
    EXPECT_THROW(state.SetAnimation(0, "dance", true), Error);
    EXPECT_THROW(state.SetAnimation(-1, "wave", true), Error);
}

TEST_F(SkeletonTest, TheComponentDrawsItsPose) {
    Ref<SceneObject> eye = SceneObject::Create("camera");
    eye->transform().SetPosition({0, 0, -5});
    Camera* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    // The size is half the height of the view, so 4 units fill the 32 pixels at 8 pixels a unit.
    // The pixel lookup below depends on this.
    camera->orthographicSize = 2;
    camera->backgroundColor = Color(0, 0, 0, 1);
    Ref<SceneObject> body = SceneObject::Create("waver");
    auto* animation = body->AddComponent<SkeletonAnimation>();
    // The Ref from Waver() ends with this statement, so from here on the test relies on the
    // component to keep the data alive.
    animation->SetSkeletonData(Waver().get());
    // Set before the first step, since the test expects to find this clip on track 0 once that
    // step has run.
    animation->initialAnimation = "wave";
    animation->loop = false;

    // Pixels of the 32-pixel frame cover 4 units: the arm's middle at rest is at (1, 0), raised at (0.25, 0.75).
    const auto red = [&](float x, float y) { return Pixel(int((x + 2) * 8), int((y + 2) * 8))[0] > 200; };
    // A step of zero seconds starts the component without moving the clip past its first pose.
    Player::Step(0);
    Camera::RenderAll();
    Save("skeleton_rest");
    // World (1, 0) is pixel ((1 + 2) * 8, (0 + 2) * 8) = (24, 16), and (0.25, 0.75) is pixel (18,
    // 22). The resting arm spans x from 0.25 to 1.25 and is 0.25 high, so it covers the first and
    // misses the second; raised, it does the opposite.
    EXPECT_TRUE(red(1, 0));
    EXPECT_FALSE(red(0.25f, 0.75f));
    animation->state()->GetCurrent(0)->trackTime = 0.5f;
    Player::Step(0);  // The late update applies the time that was set.
    Camera::RenderAll();
    Save("skeleton_raised");
    EXPECT_FALSE(red(1, 0));
    EXPECT_TRUE(red(0.25f, 0.75f));
}

TEST_F(SkeletonTest, BadFilesNameThePlace) {
    struct Case {
        const char* text;
        // A piece that the error must contain: the path to the faulty value, with list positions
        // counted from 0, and in some cases the reason. For key times that run backwards, 1 and
        // then 0.5, the path points at the second key.
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "/bones/1/parent: no earlier bone"},
             Case{R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})", "/bones/1/name: a second bone"},
             Case{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "/slots/0/bone"},
             Case{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "gone"}]})",
                  "/slots/0/attachment"},
             Case{R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [
                     {"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}}}})",
                  "/animations/x/bones/a/rotate/1/time"},
             Case{R"({"bones": [{"name": "a", "x": "far"}]})", "/bones/0/x"},
             Case{R"({"bones": [{"name": "a", "spin": 1}]})", "/bones/0/spin: unknown key"},
         }) {
        SCOPED_TRACE(c.text);
        try {
            SkeletonData::FromJson(c.text, "bad.skeleton");
            // Without this, a bad file that loads quietly would pass. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("bad.skeleton"), std::string::npos) << error.what();
        }
    }
}

TEST_F(SkeletonTest, ScriptsPlayClipsByName) {
    Ref<SceneObject> body = SceneObject::Create("waver");
    auto* animation = body->AddComponent<SkeletonAnimation>();
    animation->SetSkeletonData(Waver().get());
    // Declared after the body, the VM is destroyed first, while the component that its global
    // refers to still exists.
    LuaVM vm;
    vm.globals()->Set(Value("waver"), Value(animation));
    // The script poses through ApplyPose, without a player step. The numbers are those of the
    // finished "wave", with the hand at (0.25, 1). The last line needs the C++ error to arrive as
    // a Lua error, since pcall can catch nothing else.
    vm.DoString(R"(
        local state = waver.state
        state:ClearTracks()
        local entry = state:SetAnimation(0, "wave", false)
        entry.trackTime = 0.5
        waver:ApplyPose()
        local x, y = waver.skeleton:BoneWorld("hand").x, waver.skeleton:BoneWorld("hand").y
        assert(math.abs(x - 0.25) < 1e-5 and math.abs(y - 1) < 1e-5, x .. "," .. y)
        assert(not pcall(function() state:SetAnimation(0, "dance", false) end))
    )");
}

}  // namespace
}  // namespace Engine::Testing
