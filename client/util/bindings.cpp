#include "client/util/scene/scene_util.h"
#include "client/util/scene/string_query.h"
#include "client/util/util_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace GameTools::Utils {

void StringQuery::Reflect(Engine::TypeBuilder<StringQuery>& type) {
    type.Static("Register", &StringQuery::Register).Static("Get", &StringQuery::Get);
}

void FollowRotation::Reflect(Engine::TypeBuilder<FollowRotation>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("target", &FollowRotation::target)
        .Field("follower", &FollowRotation::follower)
        .Field("offsetEulerAngle", &FollowRotation::offsetEulerAngle)
        .Property("curWeight", &FollowRotation::curWeight)
        .Method("SetWeight", &FollowRotation::SetWeight);
}

}  // namespace GameTools::Utils

void RegisterUtilTypes(Engine::Registry& registry) {
    registry.Add<GameTools::Utils::StringQuery>("Client.GameTools.Utils.StringQuery");
    // Components need the scene module's types; without them (a registry for scripts alone) they are left out.
    if (Engine::TypeOf<Engine::Behaviour>()) registry.Add<GameTools::Utils::FollowRotation>("Client.GameTools.Utils.FollowRotation");
}
