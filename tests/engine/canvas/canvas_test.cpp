/*
 * Draws canvases on a 32x32 screen through whole player frames, then checks pixels, values and
 * events. Tests build objects with MakeCanvas and Box, feed input, and call Frame so that the next
 * step acts on it. Pixel and pointer coordinates both start at the lower left, so y 24 lies in the
 * upper half. Player, input and event state is shared by the process, so the fixture resets it
 * after each test.
 */
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/scene/scene_registry.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_shaders.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_types.h"
#include "engine/input/input.h"
#include "engine/input/input_types.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using namespace Engine;

namespace {

class CanvasTest : public GraphicsTest {
protected:
    static void SetUpTestSuite() {
        Testing::RegisterSceneTestTypes([](Registry& registry) {
            RegisterInputTypes(registry);
            RegisterGraphicsTypes(registry);
            RegisterCanvasTypes(registry);
        });
    }
    CanvasTest() {
        Camera::InstallPhase();
        Canvas::InstallPhase();
        EventSystem::InstallPhase();
    }
    // These systems keep their state outside the fixture. Without the resets, a held press, a
    // focused field or a leftover object could reach the next test.
    void TearDown() override {
        GraphicsTest::TearDown();
        Player::Shutdown();
        Input::Reset();
        EventSystem::Reset();
        CanvasMaterials::Release();
    }

    // An overlay canvas over the whole 32x32 screen.
    SceneObject* MakeCanvas() {
        // The local Ref ends with the function, so callers hold a plain pointer that is valid only
        // as long as the scene keeps the object.
        Ref<SceneObject> root = SceneObject::Create("canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        return root.get();
    }

    // A child filling the part of its parent from `low` to `high` (fractions).
    template <class G = Image>
    G* Box(SceneObject* parent, Vector2 low, Vector2 high, Color color, const char* name = "box") {
        Ref<SceneObject> child = SceneObject::Create(name);
        child->transform().SetParent(&parent->transform(), false);
        // With a zero size delta the rectangle is exactly the anchored share of the parent. On the
        // 32x32 canvas, low {0.5, 0.5} and high {1, 1} cover pixels 16 to 32 on both axes.
        RectTransform* rect = child->AddComponent<RectTransform>();
        rect->SetAnchorMin(low);
        rect->SetAnchorMax(high);
        rect->SetSizeDelta({0, 0});
        G* graphic = child->AddComponent<G>();
        graphic->color = color;
        return graphic;
    }

    // Input fed before the call is what this step sees, so a test must call Frame after each
    // change it wants handled on its own. The screen is cleared first, so pixels from the frame
    // before cannot satisfy a check.
    void Frame() {
        Clear();
        Input::BeginFrame();
        Player::Step(1.0f / 30);
    }
    // Press and release go into separate frames, so the event system sees the pointer go down and
    // then up. A click is counted only after the second frame.
    void Tap(float x, float y) {
        Input::Press(x, y);
        Frame();
        Input::Release();
        Frame();
    }
};

}  // namespace

TEST_F(CanvasTest, RectanglesFollowAnchorsOffsetsAndPivot) {
    SceneObject* canvas = MakeCanvas();
    Frame();  // The canvas takes the screen's 32x32.
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored, size;
        Vector2 local;  // Expected pivot position in the parent.
        Vector2 rectSize;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-4, -8}, {0, 0}, {28, 24}},
        {{0, 0}, {0, 0}, {0, 0}, {2, 3}, {10, 5}, {-14, -13}, {10, 5}},
        {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {6, 6}, {16, 16}, {6, 6}},
        {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, -2}, {0, 4}, {0, -2}, {32, 4}},
    };
    for (const Case& c : cases) {
        Ref<SceneObject> child = SceneObject::Create("child");
        child->transform().SetParent(&canvas->transform(), false);
        RectTransform* rect = child->AddComponent<RectTransform>();
        rect->SetPivot(c.pivot);
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetSizeDelta(c.size);
        rect->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(child->transform().localPosition().x, c.local.x);
        EXPECT_EQ(child->transform().localPosition().y, c.local.y);
        EXPECT_EQ(rect->rect().size(), c.rectSize);
        // The offsets describe the same rectangle; writing them back changes nothing.
        const Vector2 low = rect->offsetMin(), high = rect->offsetMax();
        rect->SetOffsetMin(low);
        rect->SetOffsetMax(high);
        EXPECT_EQ(rect->sizeDelta(), c.size);
        EXPECT_EQ(rect->anchoredPosition(), c.anchored);
    }
    // Moving the edges by offsets.
    Ref<SceneObject> child = SceneObject::Create("edges");
    child->transform().SetParent(&canvas->transform(), false);
    RectTransform* rect = child->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // Offsets are measured from the anchored corners. The lower left moves to (2, 4) and the upper
    // right to (32 - 6, 32 - 8) = (26, 24), which leaves 24x20.
    rect->SetOffsetMin({2, 4});
    rect->SetOffsetMax({-6, -8});
    EXPECT_EQ(rect->rect().size(), Vector2(24, 20));
    const std::array<Vector3, 4> corners = rect->GetWorldCorners();
    // On an overlay canvas world positions match screen pixels. Corner 0 is the lower left and
    // corner 2 the one diagonally opposite.
    EXPECT_EQ(corners[0], Vector3(2, 4, 0));
    EXPECT_EQ(corners[2], Vector3(26, 24, 0));
}

TEST_F(CanvasTest, ImagesDrawInOrderAndFilledImagesCut) {
    SceneObject* canvas = MakeCanvas();
    // Red covers pixels 0 to 16 and blue 8 to 24 on both axes, so (12, 12) lies in both and (2, 2)
    // only in red. The green bar fills y 24 to 32 and is cut at x 16 by its fill amount of 0.5.
    Box(canvas, {0, 0}, {0.5f, 0.5f}, {1, 0, 0, 1});
    Image* cover = Box(canvas, {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0, 1, 1});
    Image* filled = Box(canvas, {0, 0.75f}, {1, 1}, {0, 1, 0, 1});
    filled->type = Image::Type::Filled;
    filled->SetFillAmount(0.5f);
    Frame();
    EXPECT_EQ(Pixel(2, 2), (Rgba{255, 0, 0, 255}));    // Only the red one.
    EXPECT_EQ(Pixel(12, 12), (Rgba{0, 0, 255, 255}));  // The later one covers it.
    EXPECT_EQ(Pixel(4, 28), (Rgba{0, 255, 0, 255}));   // Left half of the filled bar.
    EXPECT_EQ(Pixel(28, 28), (Rgba{0, 0, 0, 255}));    // Its right half is cut.
    // A half transparent group lets the red through.
    cover->object()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frame();
    // Blue at alpha 0.5 over red gives 255 * 0.5 = 127.5 in both channels; the tolerance of 2
    // leaves room for rounding.
    const Rgba mixed = Pixel(12, 12);
    EXPECT_NEAR(mixed[0], 128, 2);
    EXPECT_NEAR(mixed[2], 128, 2);
}

TEST_F(CanvasTest, TextDrawsInsideItsRectangle) {
    SceneObject* canvas = MakeCanvas();
    Text* text = Box<Text>(canvas, {0, 0}, {1, 0.5f}, {1, 1, 1, 1});
    text->text = "HH";
    text->fontSize = 14;
    text->alignment = 4;
    Frame();
    // Each pixel with a red value above 128 adds one to its half, so faint glyph edges do not
    // count. The text box ends at y 16, so nothing may be lit from there up.
    int top = 0, bottom = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) (y < 16 ? bottom : top) += Pixel(x, y)[0] > 128;
    EXPECT_GT(bottom, 10);
    EXPECT_EQ(top, 0);
}

TEST_F(CanvasTest, ButtonsClickAndADisabledOneGreysAndRefuses) {
    SceneObject* canvas = MakeCanvas();
    Image* image = Box(canvas, {0.5f, 0.5f}, {1, 1}, {1, 1, 1, 1});
    Button* button = image->object()->AddComponent<Button>();
    // The image itself is white, so the colour of the button's state shows unchanged in the
    // pixels.
    button->normalColor = {1, 0, 0, 1};
    button->disabledColor = {0.5f, 0.5f, 0.5f, 1};
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Frame();
    EXPECT_EQ(Pixel(24, 24), (Rgba{255, 0, 0, 255}));
    Tap(24, 24);
    EXPECT_EQ(clicks, 1);
    Tap(8, 8);  // Outside.
    EXPECT_EQ(clicks, 1);
    // A press that leaves the button and is released elsewhere is no click.
    Input::Press(24, 24);
    Frame();
    Input::Move(4, 4);
    Frame();
    Input::Release();
    Frame();
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Frame();
    // 0.5 * 255 = 127.5, which is stored as 128.
    EXPECT_EQ(Pixel(24, 24), (Rgba{128, 128, 128, 255}));
    Tap(24, 24);
    EXPECT_EQ(clicks, 1);
    // A group that is not interactable refuses the same way.
    button->SetInteractable(true);
    // The group sits on the canvas and not on the button, so the refusal has to come down from an
    // ancestor. The button is made interactable again first, as otherwise its own flag would
    // explain the missing click.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Tap(24, 24);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, ToggleSliderAndInputFieldTakeInput) {
    SceneObject* canvas = MakeCanvas();
    Image* toggleBack = Box(canvas, {0, 0.75f}, {0.25f, 1}, {0.2f, 0.2f, 0.2f, 1});
    Toggle* toggle = toggleBack->object()->AddComponent<Toggle>();
    Image* check = Box(toggleBack->object(), {0, 0}, {1, 1}, {0, 1, 0, 1});
    // The check mark lies over the whole toggle. Taking it out of raycasts lets the tap reach the
    // image that carries the Toggle.
    check->raycastTarget = false;
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    Frame();
    // The toggle starts switched on, so the green mark shows, and the first tap reports false.
    EXPECT_EQ(Pixel(4, 28)[1], 255);
    Tap(4, 28);
    EXPECT_EQ(changes, std::vector<bool>{false});
    // What remains is the background, 0.2 * 255 = 51.
    EXPECT_EQ(Pixel(4, 28)[1], 51);  // The check mark is hidden.

    Image* bar = Box(canvas, {0, 0.25f}, {1, 0.5f}, {0.2f, 0.2f, 0.2f, 1});
    Slider* slider = bar->object()->AddComponent<Slider>();
    Image* fill = Box(bar->object(), {0, 0}, {1, 1}, {0, 0, 1, 1});
    fill->raycastTarget = false;
    // The slider resizes this rectangle to show its value, so the blue part ends where the value
    // lies.
    slider->fillRect = RectOf(*fill);
    slider->maxValue = 8;
    slider->wholeNumbers = true;
    // The bar is 32 pixels wide, so x 24 is 24 / 32 = 0.75 of the range, and 0.75 * 8 = 6. The
    // fill then ends at x 24: pixel 20 is blue and pixel 28 shows the background.
    Tap(24, 12);
    EXPECT_EQ(slider->value(), 6);
    EXPECT_EQ(Pixel(20, 12)[2], 255);
    EXPECT_EQ(Pixel(28, 12)[2], 51);
    Input::Press(24, 12);  // Dragging drags the value.
    Frame();
    // The move happens while the pointer is still down. At x 4 the value becomes 4 / 32 * 8 = 1.
    Input::Move(4, 12);
    Frame();
    Input::Release();
    Frame();
    EXPECT_EQ(slider->value(), 1);

    Image* box = Box(canvas, {0, 0}, {1, 0.25f}, {1, 1, 1, 1});
    InputField* field = box->object()->AddComponent<InputField>();
    field->characterLimit = 3;
    std::string ended;
    field->onEndEdit.Add([&](std::string text) { ended = text; });
    // Text typed without focus must be dropped and not saved up, or it would use up the limit of
    // three characters before "abcd" arrives.
    Input::Type("ignored");  // Not focused yet.
    Frame();
    Tap(16, 4);
    EXPECT_TRUE(field->isFocused());
    Input::Type("abcd");
    Frame();
    EXPECT_EQ(field->text(), "abc");
    Input::Key("backspace", true);
    Frame();
    Input::Key("backspace", false);
    // Backspace goes up and return goes down before the same frame, so that step sees only one new
    // key press. Return ends the edit, which hands over "ab" and gives up the focus.
    Input::Key("return", true);
    Frame();
    Input::Key("return", false);
    EXPECT_EQ(ended, "ab");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(CanvasTest, WorldCanvasTakesRaysFromItsCamera) {
    Ref<SceneObject> eye = SceneObject::Create("camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 0, -10});
    Camera* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    // This is half the height of the view, so 2 world units span 32 pixels, 16 pixels each. The
    // canvas is 100 * 0.01 = 1 unit wide and covers pixels 8 to 24, which puts (16, 16) inside and
    // (2, 2) outside.
    camera->orthographicSize = 1;
    camera->backgroundColor = {0, 0, 0, 1};
    Ref<SceneObject> root = SceneObject::Create("world");
    RectTransform* rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta({100, 100});
    root->transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 1x1 world units in the middle of a 2x2 view.
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    Image* image = root->AddComponent<Image>();
    image->color = {1, 1, 0, 1};
    Button* button = root->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Frame();
    EXPECT_EQ(Pixel(16, 16), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(Pixel(2, 2), (Rgba{0, 0, 0, 255}));
    Tap(16, 16);
    Tap(2, 2);
    EXPECT_EQ(clicks, 1);
    // Screen points map into the rectangle through the camera: the top right corner of the view is (100, 100).
    Vector2 local;
    Vector3 world;
    // The mapping also succeeds outside the rectangle, whose own corner is at (50, 50). The screen
    // corner is 1 world unit from the centre, and 1 / 0.01 = 100.
    ASSERT_TRUE(rect->ScreenPointToLocal({32, 32}, camera, local, world));
    EXPECT_NEAR(local.x, 100, 1e-3f);
    EXPECT_NEAR(local.y, 100, 1e-3f);
    // Pixel 31 is 15 / 16 = 0.9375 units from the centre, or 93.75 in local units, well past the
    // edge at 50.
    EXPECT_FALSE(rect->ContainsScreenPoint({31, 31}, camera));
}

TEST_F(CanvasTest, AClickThatDestroysItsButtonAndABadTextLeaveTheRestWorking) {
    SceneObject* canvas = MakeCanvas();
    Image* image = Box(canvas, {0, 0}, {1, 0.5f}, {1, 0, 0, 1});
    Button* button = image->object()->AddComponent<Button>();
    SceneObject* owner = image->object();
    // The callback destroys the button that is still handling the click, so the event code has to
    // cope with its target vanishing during the call. The captured plain pointer is good for one
    // call only.
    button->onClick.Add([owner] { SceneObject::DestroyImmediate(owner); });
    Text* bad = Box<Text>(canvas, {0, 0.5f}, {1, 1}, {1, 1, 1, 1});
    bad->text = "x";
    bad->fontSize = 0;  // Out of range: logged, not drawn.
    // Added after the bad text and over the same area, so its blue pixels show that the failing
    // graphic did not stop those behind it in the order.
    Box(canvas, {0, 0.5f}, {1, 1}, {0, 0, 1, 1});
    Frame();
    EXPECT_EQ(Pixel(16, 24), (Rgba{0, 0, 255, 255}));
    Tap(16, 8);
    Frame();
    EXPECT_EQ(Pixel(16, 8), (Rgba{0, 0, 0, 255}));  // The button is gone.
    EXPECT_EQ(Pixel(16, 24), (Rgba{0, 0, 255, 255}));
    Tap(16, 8);  // Nothing there any more.
}

// A camera canvas belongs to its camera's picture: a camera of greater depth draws over it, an overlay over both.
TEST_F(CanvasTest, ACameraCanvasLiesUnderTheCamerasDrawnAfterItsOwn) {
    // The returned pointer stays valid because the scene holds the object. The rectangle is given
    // in fractions of the screen, so a width of 0.5 is 16 pixels.
    const auto makeCamera = [](const char* name, float depth, Rect rect, Color background) {
        Ref<SceneObject> eye = SceneObject::Create(name);
        eye->transform().SetPosition({0, 0, -10});
        Camera* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->depth = depth;
        camera->rect = rect;
        camera->backgroundColor = background;
        return camera;
    };
    Camera* world = makeCamera("world", 0, {0, 0, 1, 1}, {0, 0, 0, 1});
    // It has nothing of its own to show, so its blue background alone is what hides the label in
    // the left half.
    makeCamera("window", 1, {0, 0, 0.5f, 1}, {0, 0, 1, 1});  // The left half, drawn after the world.
    SceneObject* labels = MakeCanvas();
    Canvas* canvas = labels->GetComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    // The label joins the picture of the camera of depth 0, so the camera of depth 1 is drawn
    // after it.
    canvas->worldCamera = world;
    Box(labels, {0, 0}, {1, 0.5f}, {1, 1, 0, 1});
    Box(MakeCanvas(), {0, 0.5f}, {1, 1}, {1, 0, 0, 1});  // An overlay over the top half.
    Frame();
    EXPECT_EQ(Pixel(8, 8), (Rgba{0, 0, 255, 255}));     // The later camera covers the label.
    EXPECT_EQ(Pixel(24, 8), (Rgba{255, 255, 0, 255}));  // Where it does not, the label shows.
    EXPECT_EQ(Pixel(8, 24), (Rgba{255, 0, 0, 255}));    // The overlay is over every camera.
    EXPECT_EQ(Pixel(24, 24), (Rgba{255, 0, 0, 255}));
}
