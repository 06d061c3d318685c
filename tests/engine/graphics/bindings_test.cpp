/*
 * Registers the reflect, math, scene and graphics types, seals the registry, then drives materials
 * and property blocks from a Lua script. The steps must run in that order, since lookups and the
 * script use the finished registry.
 */
#include "engine/graphics/graphics_types.h"
#include "engine/graphics/material.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_types.h"
#include "engine/script/lua_vm.h"

#include "engine/base/error.h"

#include <gtest/gtest.h>

using namespace Engine;

// Every described member must survive registration: a bad signature throws when the registry builds the type.
TEST(GraphicsBindingsTest, TypesRegisterUnderTheirScriptNames) {
    Registry& registry = Registry::instance();
    // The registry is one per process and sealing is final, so this test can only do its own
    // registration when it comes first.
    if (registry.sealed()) GTEST_SKIP() << "the registry was sealed by another suite in this process";
    RegisterReflectTypes(registry);
    RegisterMathTypes(registry);
    RegisterSceneTypes(registry);
    RegisterGraphicsTypes(registry);
    registry.Seal();
    for (const char* name : {"Engine.Texture2D", "Engine.RenderTexture", "Engine.Mesh", "Engine.Sprite",
                             "Engine.Shader", "Engine.Material", "Engine.MaterialPropertyBlock", "Engine.MeshRenderer",
                             "Engine.SpriteRenderer", "Engine.LineRenderer", "Engine.TextMesh", "Engine.Camera",
                             "Engine.CommandBuffer", "Engine.GL", "Engine.SortingLayer", "Engine.TextureFormat"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    // The C++ type and the script name must lead to the same entry.
    EXPECT_EQ(TypeOf<Material>(), registry.Find("Engine.Material"));

    // Without a GL context nothing compiles yet: scripts can still build materials and blocks.
    LuaVM vm;
    // The copy takes over the colour but is independent afterwards: setting _Amount to 2 on it
    // leaves the original without one. A float that was not set reads as 0, in a material as in a
    // block. The render queue is only counted among the results.
    const std::vector<Value> results = vm.DoString(R"(
        local material = Engine.Material(Engine.Shader.Find("Unlit/Color"))
        material:SetColor("_Tint", Engine.Color(1, 0, 0, 1))
        local copy = Engine.Material(material)
        copy:SetFloat("_Amount", 2)
        local block = Engine.MaterialPropertyBlock()
        return material:GetColor("_Tint").r, copy:GetFloat("_Amount"), material:GetFloat("_Amount"),
               block:GetFloat("_Nothing"), material.renderQueue
    )");
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[0].AsFloat(), 1);
    EXPECT_EQ(results[1].AsFloat(), 2);
    EXPECT_EQ(results[2].AsFloat(), 0);
    EXPECT_EQ(results[3].AsFloat(), 0);
    // An error raised by the binding has to come out of DoString() as an Error.
    EXPECT_THROW(vm.DoString("Engine.Material(nil)"), Error);
}
