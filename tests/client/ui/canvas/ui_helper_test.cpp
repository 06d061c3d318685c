/*
 * Checks UI helper calls made from Lua and from C++, and a sprite fill that advances frame by
 * frame and reports its end. Script results come back as one joined string, so a single comparison
 * covers sizes, position, a refused call and a missing material. The grey material needs its
 * shader, so the first test looks for it both before and after adding one.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/canvas/ui_helper.h"
#include "client/ui/toolkit/widget_tweener.h"
#include "engine/canvas/canvas_shaders.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/script/lua_vm.h"

using namespace Engine;
using Script::Game::Utils::UIHelper;

namespace {

class UiHelpers : public ToolkitTest {
public:
    // These are static calls, so what they drop would outlive the fixture: a grey material left
    // over would break the check that GrayMat starts as nil.
    ~UiHelpers() override {
        UIHelper::Clear();
        CanvasMaterials::Release();
    }
    // Hands back the chunk's first result only, or an empty Value when it returns nothing.
    Value Lua(const std::string& code) {
        std::vector<Value> results = vm.DoString(code);
        return results.empty() ? Value() : results[0];
    }
    LuaVM vm;
};

}  // namespace

TEST_F(UiHelpers, ScriptsSizePlaceAndGreyCanvasGraphics) {
    Ref<SceneObject> plain = SceneObject::Create("plain");
    Ref<SceneObject> boxed = SceneObject::Create("boxed");
    boxed->AddComponent<RectTransform>();
    boxed->AddComponent<Image>();
    // The object "plain" has no RectTransform, so SetAnchoredPosition must raise an error there;
    // pcall turns it into false plus a message the script can search.
    EXPECT_EQ(Lua(R"(
        local H = Client.Script.Game.Utils.UIHelper
        local image = Engine.SceneObject.Find("boxed"):GetComponent(Engine.Image)
        H.SetGraphicSize(image, 120, 30)
        local x, y = H.GetGraphicSize(image)
        H.SetAnchoredPosition(image.transform, 5, 6)
        local ok, err = pcall(H.SetAnchoredPosition, Engine.SceneObject.Find("plain").transform, 1, 2)
        return x .. "," .. y .. "," .. tostring(image.rectTransform.anchoredPosition.y) .. "," .. tostring(ok) ..
               "," .. tostring(string.find(err, "invalid cast") ~= nil) .. "," .. tostring(H.GrayMat == nil)
    )")
                  .AsText(),
              "120.0,30.0,6.0,false,true,true");  // No grey shader loaded yet: no material.

    Shader::Add(Shader::Compile("UI/Gray", R"(#pragma shader "UI/Gray"
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _MatrixVP;
uniform mat4 _ObjectToWorld;
in vec3 a_position;
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(0.5); }
#endif
)"));
    Image* image = boxed->GetComponent<Image>();
    UIHelper::SetGraphicGray(image, true);
    ASSERT_NE(image->material(), nullptr);
    EXPECT_EQ(image->material(), UIHelper::GrayMat());
    UIHelper::SetGraphicGray(image, false);
    EXPECT_EQ(image->material(), nullptr);
}

TEST_F(UiHelpers, SpriteFillRunsOnceAFrameAndEndsWithItsCallback) {
    Ref<SceneObject> object = SceneObject::Create("fill");
    object->AddComponent<SpriteRenderer>()->SetSharedMaterial(MakeRef<Material>(Shader::Find("Sprites/Default")).get());
    auto* fill = object->AddComponent<SpriteRendererFilled>();
    Material* material = object->GetComponent<SpriteRenderer>()->material();
    int calls = 0;
    // A frame lasts 1/30 s, so a fill over 2 s gains 1/60 a frame and ends after about 60 frames.
    fill->SetFill(
        0, 2, [&] { ++calls; }, false);
    std::vector<float> amounts;
    // The limit of 70 ends the loop if the callback never comes, and the count of calls then fails
    // the test.
    for (int frame = 0; frame < 70 && calls == 0; ++frame) {
        Frame();
        amounts.push_back(material->GetFloat("_FillAmount"));
    }
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(amounts.front(), 1.0f / 60, 1e-3f);
    EXPECT_GE(amounts.back(), 1.0f);
    EXPECT_NEAR(float(amounts.size()), 60, 1);
    // Already full: one value of at least 1 and the callback at once; a duration of 0 does not divide by zero.
    fill->SetFill(
        3, 0, [&] { ++calls; }, false);
    EXPECT_EQ(calls, 2);
    EXPECT_GE(material->GetFloat("_FillAmount"), 1.0f);
}
