/*
 * Holds the one active graph and a shared list of handles to the enabled cuts, and joins the two
 * in `Update`: the cuts place themselves first, then the graph rebuilds its tiles. Replacing or
 * dropping the graph raises a generation number, by which cuts and agents notice that what they
 * remember belongs to another graph.
 */
#include "engine/navigation/navigation.h"

#include <vector>

#include "engine/navigation/navmesh_cut.h"
#include "engine/scene/player.h"

namespace Engine {

namespace {

std::vector<Handle<NavmeshCut>>& Cuts() {
    static std::vector<Handle<NavmeshCut>> cuts;
    return cuts;
}

}  // namespace

void Navigation::Load(ByteView bytes) { SetGraph(NavGraph::Load(bytes)); }

void Navigation::SetGraph(Ref<NavGraph> graph) {
    _graph = std::move(graph);
    // Raised before `Update`, so that each cut's `Refresh` forgets its old id and adds itself to
    // the new graph.
    ++_generation;
    // The cuts of the scene stand in the new graph too.
    Update();
}

std::optional<NavNode> Navigation::GetNearest(const Vector3& point) {
    if (!_graph) return std::nullopt;
    return _graph->GetNearest(point);
}

void Navigation::Track(NavmeshCut& cut) {
    for (const Handle<NavmeshCut>& known : Cuts())
        if (known.get() == &cut) return;
    Cuts().emplace_back(&cut);
}

void Navigation::Untrack(NavmeshCut& cut) {
    // Handles whose cut is already gone are swept out as well.
    std::erase_if(Cuts(), [&](const Handle<NavmeshCut>& known) { return !known || known.get() == &cut; });
}

void Navigation::InstallPhase() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Player::AddPhase(Player::Phase::Input, [] { Update(); });
}

void Navigation::Update() {
    // A snapshot: a cut may be destroyed while the others are placed.
    const std::vector<Handle<NavmeshCut>> cuts = Cuts();
    for (const Handle<NavmeshCut>& cut : cuts)
        if (cut) cut->Refresh(false);
    std::erase_if(Cuts(), [](const Handle<NavmeshCut>& cut) { return !cut; });
    if (_graph) _graph->Update();
}

void Navigation::Reset() {
    _graph = nullptr;
    ++_generation;
    Cuts().clear();
}

}  // namespace Engine
