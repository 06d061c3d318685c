// How the navigation module's classes appear to scripts, templates and clones.
#include "engine/navigation/nav_graph.h"
#include "engine/navigation/nav_path.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_types.h"
#include "engine/navigation/navmesh_cut.h"
#include "engine/navigation/path_agent.h"
#include "engine/navigation/seeker.h"
#include "engine/reflect/registry.h"

namespace Engine {

// Lambdas stand in where the C++ signature doesn't suit a binding. Calling graph.GetNearest(point)
// inside one lets the compiler fill in the default search extents, which a member pointer would
// not carry.
void NavGraph::Reflect(TypeBuilder<NavGraph>& type) {
    type.Base<Object>()
        .Static(
            "Load", +[](const Bytes& bytes) { return NavGraph::Load(bytes); })
        .Property("version", &NavGraph::version)
        .Property("bounds", &NavGraph::bounds)
        .Method(
            "GetNearest", +[](const NavGraph& graph, const Vector3& point) -> std::optional<Vector3> {
                // Scripts receive a bare position, or nothing when no node is found. The node
                // itself, with its polygon reference, stays on the C++ side.
                auto node = graph.GetNearest(point);
                if (!node) return std::nullopt;
                return node->position;
            });
}

// The vectorPath lambda has no reference in its return type, so each read yields its own copy and
// changing that copy leaves the path as it was.
void NavPath::Reflect(TypeBuilder<NavPath>& type) {
    type.Base<Object>()
        .Field("startPoint", &NavPath::startPoint)
        .Field("endPoint", &NavPath::endPoint)
        .Property(
            "vectorPath", +[](const NavPath& path) { return path.vectorPath; })
        .ReadOnly("error", &NavPath::error)
        .ReadOnly("errorLog", &NavPath::errorLog);
}

// A member pointer carries no default arguments, so Defaults(Value()) supplies one for StartPath.
// The lambda for lastCompletedVectorPath returns by value even if the method hands out a
// reference.
void Seeker::Reflect(TypeBuilder<Seeker>& type) {
    type.Base<Behaviour>()
        .Field("pathCallback", &Seeker::pathCallback)
        .Method("StartPath", &Seeker::StartPath, Defaults(Value()))
        .Method("GetCurrentPath", &Seeker::GetCurrentPath)
        .Method("ClearPaths", &Seeker::ClearPaths)
        .Property(
            "lastCompletedVectorPath", +[](const Seeker& seeker) { return seeker.lastCompletedVectorPath(); });
}

// Writing destination goes through SetDestination, so an assignment runs the same code as a C++
// call. The other properties here are given a getter and no setter.
void PathAgent::Reflect(TypeBuilder<PathAgent>& type) {
    type.Base<Behaviour>()
        .Field("maxSpeed", &PathAgent::maxSpeed)
        .Field("rotationSpeed", &PathAgent::rotationSpeed)
        .Field("endReachedDistance", &PathAgent::endReachedDistance)
        .Field("repathRate", &PathAgent::repathRate)
        .Field("canSearch", &PathAgent::canSearch)
        .Field("canMove", &PathAgent::canMove)
        .Property("destination", &PathAgent::destination, &PathAgent::SetDestination)
        .Property("hasDestination", &PathAgent::hasDestination)
        .Property("reachedEndOfPath", &PathAgent::reachedEndOfPath)
        .Property("hasPath", &PathAgent::hasPath)
        .Property("velocity", &PathAgent::velocity)
        .Method("SearchPath", &PathAgent::SearchPath)
        .Method("RemainingPath", &PathAgent::remainingPath);
}

// The shape settings are bound as plain members, so a write to one calls no method of the cut.
// ForceUpdate is bound beside them as an explicit call.
void NavmeshCut::Reflect(TypeBuilder<NavmeshCut>& type) {
    type.Base<Behaviour>()
        .Field("center", &NavmeshCut::center)
        .Field("rectangleSize", &NavmeshCut::rectangleSize)
        .Field("height", &NavmeshCut::height)
        .Field("useRotationAndScale", &NavmeshCut::useRotationAndScale)
        .Field("updateDistance", &NavmeshCut::updateDistance)
        .Property("placed", &NavmeshCut::placed)
        .Method("ForceUpdate", &NavmeshCut::ForceUpdate);
}

// Everything here is static and no Base is named, so no instance is involved. The Load lambda
// returns nothing, whatever Navigation::Load gives back.
void Navigation::Reflect(TypeBuilder<Navigation>& type) {
    type.StaticProperty(
            "graph", +[] { return Navigation::graph(); })
        .Static(
            "Load", +[](const Bytes& bytes) { Navigation::Load(bytes); })
        .Static(
            "GetNearest", +[](const Vector3& point) -> std::optional<Vector3> {
                // Same conversion as in NavGraph's binding, but on the graph that Navigation
                // holds.
                auto node = Navigation::GetNearest(point);
                if (!node) return std::nullopt;
                return node->position;
            });
}

// The strings are given separately from the C++ names, so renaming a class does not rename its
// entry.
void RegisterNavigationTypes(Registry& registry) {
    registry.Add<NavGraph>("Engine.NavGraph");
    registry.Add<NavPath>("Engine.NavPath");
    registry.Add<Seeker>("Engine.Seeker");
    registry.Add<PathAgent>("Engine.PathAgent");
    registry.Add<NavmeshCut>("Engine.NavmeshCut");
    registry.Add<Navigation>("Engine.Navigation");
}

}  // namespace Engine
