#include <cmath>
#include <vector>

#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/battle/entity/battle_entity.h"
#include "client/battle/move/battle_parasite_helper.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using JovScripts::Logic::Battle::BattleEntity;

constexpr float frame = 1.0f / 30;

/// `count` shown entities, moving the ways a battle moves them: walking, hopping, flying a Bezier curve and
/// circling a walking host as riders.
struct Crowd {
    std::vector<Ref<SceneObject>> objects;
    std::vector<BattleEntity*> entities;

    void Grow(int count) {
        const auto points =
            Engine::MakeRef<Engine::List<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {0, 3, 5}, {0, 0, 10}});
        for (int i = 0; i < count; ++i) {
            const int id = int(entities.size());
            objects.push_back(SceneObject::Create("Soldier"));
            objects.back()->transform().SetPosition({float(id % 100), 0, float(id / 100)});
            BattleEntity& entity = *objects.back()->AddComponent<BattleEntity>();
            entity.Show(id, 0);
            entities.push_back(&entity);
            const float angle = float(id) * 0.1f;
            switch (id % 4) {
                case 0:
                    entity.movement().MoveToDirXZ(2, std::cos(angle), std::sin(angle), true);
                    break;
                case 1:
                    entity.movement().MoveBySpeed(1);
                    entity.movement().MoveToHeight(2, 1);  // Hops never end by themselves.
                    break;
                case 2:
                    entity.movement().MoveByBezierCurve(1e6f, points, angle, nullptr);
                    break;
                case 3:  // Rides on the walker three before it.
                    entities[std::size_t(id - 3)]->InfectEntity(&entity);
                    JovScripts::Logic::Battle::BattleParasiteHelper::AddTurningBehaviour(1, entity.object(), 0, 90, 0,
                                                                                         0);
                    break;
            }
        }
    }

    /// The entities' own frame work, without the rest of the frame.
    Bench::Work Update(std::size_t first, std::size_t count) const {
        return [this, first, count] {
            for (std::size_t i = first; i < first + count; ++i) entities[i]->CallUpdate();
        };
    }
};

}  // namespace

BENCH(battle_entities) {
    Bench::RegisterGameTypes();
    Crowd crowd;
    const Bench::Work step = [] { Engine::Player::Step(frame); };
    // Whole frames of a crowd as it grows: ten times the entities may cost at most eleven times as long.
    crowd.Grow(10);
    Engine::Player::Step(frame);  // Starts them.
    const double ten = Bench::Seconds(step);
    crowd.Grow(990);
    Engine::Player::Step(frame);
    const double thousand = Bench::Seconds(step);
    Bench::Milliseconds("frame of 1,000 moving battle entities", step, 1);
    Bench::Allocations("steady frame of 1,000 moving battle entities", step);
    // A hundred times the entities: eleven times twice over.
    Bench::Report("a whole frame of 1,000 moving battle entities / of 10", thousand / ten, 121, "x");

    crowd.Grow(9000);
    Engine::Player::Step(frame);
    const double tenThousand = Bench::Seconds(step);
    Bench::Report("a whole frame of 10,000 moving battle entities / of 1,000", tenThousand / thousand, 11, "x");
    Bench::Ratio("10,000 moving battle entities / 1,000", crowd.Update(0, 10'000), crowd.Update(0, 1000), 11);
}
