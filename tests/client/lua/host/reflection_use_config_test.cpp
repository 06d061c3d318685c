/*
 * Checks which client types the reflection-use list admits. Both tests register the client types
 * first, because Named looks a type up in the shared registry and throws when the name is unknown.
 * One test compares the listed names with the set built from them, the other asks
 * IsReflectionUseAttribute about listed and unlisted types.
 */
#include <gtest/gtest.h>

#include <set>

#include "client/lua/host/oqam_reflection_use_config.h"
#include "engine/reflect/registry.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

const Engine::Type& Named(std::string_view name) {
    const Engine::Type* type = Engine::Registry::instance().Find(name);
    if (!type) throw std::runtime_error(std::string(name) + " is not registered");
    return *type;
}

TEST(ReflectionUseConfig, EveryListedNameIsRegisteredAndDuplicatesCollapse) {
    RegisterClientTypesForTests();
    const auto& set = OqamReflectionUseConfig::GetReflectionUseHashSet();
    const auto names = OqamReflectionUseConfig::reflectionUseClass();
    const std::set<std::string_view> distinct(names.begin(), names.end());
    EXPECT_EQ(set.size(), distinct.size());
    EXPECT_LT(set.size(), names.size());  // Some types are listed twice.
    // Addresses are compared, not contents: a second call must hand back the same set object.
    EXPECT_EQ(&set, &OqamReflectionUseConfig::GetReflectionUseHashSet());
}

TEST(ReflectionUseConfig, AnswersForExactTypesOnly) {
    RegisterClientTypesForTests();
    for (const char* listed : {"Client.GameFrameWork.GameGlobalData", "Client.GameFrameWork.LuaBuildItems",
                               "Client.SkinnedMaterialList", "Client.PostEffectBase"}) {
        EXPECT_TRUE(IsReflectionUseAttribute(Named(listed))) << listed;
    }
    // A class with members written for scripts, a class derived from a listed one, and a list.
    const Engine::Type& sceneObject = Named("Engine.SceneObject");
    // The premise of the derived case: only if SceneObject really is an Object does its refusal
    // below show that being listed isn't inherited.
    ASSERT_TRUE(sceneObject.IsA(Named("Engine.Object")));
    for (const Engine::Type* other :
         {&Named("Client.GameFrameWork.ObjectExtention"), &sceneObject, &Named("Engine.List")})
        EXPECT_FALSE(IsReflectionUseAttribute(*other)) << other->fullName();
}

}  // namespace
}  // namespace GameFrameWork
