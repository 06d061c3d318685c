/*
 * Checks two ways a battle line follows scene objects. Entities aim a line at an object or a fixed
 * position through the helper, and the target's component lists the entities that aim at it, so
 * aiming, re-aiming, clearing and destruction must keep both sides in step. A linker instead
 * copies the places of its two ends into line renderers each time the player steps. Both run on
 * global scene and player state, which the fixture clears after every test.
 */
#include <gtest/gtest.h>

#include "client/battle/entity/battle_entity.h"
#include "client/battle/entity/battle_position_helper.h"
#include "client/battle/fx/line_linker.h"
#include "client/battle/fx/line_renderer_target.h"
#include "engine/graphics/line_renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace BattleTesting {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using JovScripts::Logic::Battle::BattleEntity;
using JovScripts::Logic::Battle::BattlePositionHelper;
using JovScripts::Logic::Battle::LineLinker;
using JovScripts::Logic::Battle::LineRendererTarget;

class LineLinksTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }
    // The local Ref ends with this call, so the returned reference relies on the scene keeping the
    // object until it is destroyed or unloaded.
    static BattleEntity& Entity(const std::string& name) {
        Ref<SceneObject> object = SceneObject::Create(name);
        return *object->AddComponent<BattleEntity>();
    }
};

TEST_F(LineLinksTest, ATargetThatGoesReleasesOnlyTheLinesThatPointAtIt) {
    BattleEntity& a = Entity("a");
    BattleEntity& b = Entity("b");
    BattleEntity& c = Entity("c");
    Ref<SceneObject> first = SceneObject::Create("first");
    Ref<SceneObject> second = SceneObject::Create("second");
    BattlePositionHelper::SetLineRendererTargetEntity(a.object(), first.get());
    BattlePositionHelper::SetLineRendererTargetEntity(a.object(), first.get());  // Listed once.
    BattlePositionHelper::SetLineRendererTargetEntity(b.object(), first.get());
    BattlePositionHelper::SetLineRendererTargetPosition(c.object(), 1, 2, 3);
    auto* firstTarget = first->GetComponent<LineRendererTarget>();
    ASSERT_NE(firstTarget, nullptr);
    // The two entries are a and b; c aims at a plain position, so no target lists it.
    EXPECT_EQ(firstTarget->mainLineRendererEntitys.size(), 2u);
    // Re-aimed at the second target, b leaves the first's list, so the first's end does not clear its new line.
    BattlePositionHelper::SetLineRendererTargetEntity(b.object(), second.get());
    EXPECT_EQ(firstTarget->mainLineRendererEntitys.size(), 1u);
    // Only a is still listed here. The line types then show the three states: 0 for a line that
    // lost its target, 1 for one aimed at an object, 2 for one aimed at a position.
    SceneObject::DestroyImmediate(first.get());
    EXPECT_EQ(a.lineType(), 0);
    EXPECT_EQ(b.lineType(), 1);
    EXPECT_EQ(b.lineTarget(), second->GetComponent<LineRendererTarget>());
    EXPECT_EQ(c.lineType(), 2);
    // Clearing with the target forgets the entity there too.
    BattlePositionHelper::ClearLineRendererTarget(b.object(), true);
    EXPECT_TRUE(second->GetComponent<LineRendererTarget>()->mainLineRendererEntitys.empty());
}

TEST_F(LineLinksTest, ALinkerKeepsItsLinesBetweenItsEnds) {
    Ref<SceneObject> object = SceneObject::Create("link");
    Ref<SceneObject> start = SceneObject::Create("start");
    Ref<SceneObject> end = SceneObject::Create("end");
    start->transform().SetPosition({1, 0, 0});
    auto* line = object->AddComponent<Engine::LineRenderer>();
    auto* linker = object->AddComponent<LineLinker>();
    linker->lineRenders = {line};
    linker->lineStart = &start->transform();
    linker->lineEnd = &end->transform();
    linker->SetLineEndPoint(4, 5, 6);
    // The linker writes the points during a player step, so the renderer is read only after one.
    Engine::Player::Step(0.02f);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->positions()[0], Engine::Vector3(1, 0, 0));
    EXPECT_EQ(line->positions()[1], Engine::Vector3(4, 5, 6));
    SceneObject::DestroyImmediate(end.get());
    Engine::Player::Step(0.02f);  // An end gone: the line keeps its last points.
    EXPECT_EQ(line->positions()[1], Engine::Vector3(4, 5, 6));
}

}  // namespace
}  // namespace BattleTesting
