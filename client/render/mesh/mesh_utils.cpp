/*
 * Cuts meshes into smaller ones and builds the objects of an explosion. BreakMesh takes runs of
 * consecutive triangles and BreakMeshConnectMesh takes groups that touch; both check the source
 * through Checked, renumber its indices from 0 and copy the vertices with Gather. The explosion is
 * a chain: ExplosionSceneObject validates, CreateDebrisMesh lays a jittered grid,
 * CreateExplosionDebris turns its cells into boxes, and CreateExplosionNewSceneObject gives them
 * bodies and forces. The later steps repeat none of the checks and depend on the index order in
 * which the grid was written.
 */
#include "client/render/mesh/mesh_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"

namespace {

using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// Gather reads four vertex arrays at the same index without a test, so a mesh with, say, 24
// vertices and 20 uv entries has to be refused here. Longer arrays pass. The result refers to the
// caller's own mesh, not to a copy.
const Engine::Mesh& Checked(const Engine::Mesh* mesh, const char* operation) {
    if (!mesh) throw Engine::Error("MeshUtils.{}: no mesh", operation);
    const std::size_t n = std::size_t(mesh->vertexCount());
    if (mesh->normals().size() < n || mesh->uv().size() < n || mesh->tangents().size() < n)
        throw Engine::Error("MeshUtils.{}: the mesh needs normals, uv and tangents for each of its {} vertices",
                            operation, n);
    return *mesh;
}

/// A mesh of the source vertices `order` (new vertex k is source vertex order[k]) and the already mapped indices.
Ref<Engine::Mesh> Gather(const Engine::Mesh& source, const std::vector<int>& order, const std::vector<int>& indices) {
    // The four arrays grow in step, so a new vertex keeps its position, normal, uv and tangent
    // together. Entries of `order` must be valid source vertices, and entries of `indices` must be
    // below order.size().
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<Vector4> tangents;
    for (int v : order) {
        const std::size_t k = std::size_t(v);
        positions.push_back(source.vertices()[k]);
        normals.push_back(source.normals()[k]);
        uv.push_back(source.uv()[k]);
        tangents.push_back(source.tangents()[k]);
    }
    auto mesh = Engine::MakeRef<Engine::Mesh>();
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(0, std::move(uv));
    mesh->SetTangents(std::move(tangents));
    mesh->SetTriangles(indices);
    return mesh;
}

// Compares vertex indices, not positions: triangles that meet at a seam with doubled vertices
// share nothing here.
bool Shares(const MeshUtils::Triangle& t, const MeshUtils::Triangle& u) {
    for (int a : {t.a, t.b, t.c})
        for (int b : {u.a, u.b, u.c})
            if (a == b) return true;
    return false;
}

}  // namespace

std::unordered_map<int, int> MeshUtils::GetIndexMap(const std::vector<int>& indices) {
    std::unordered_map<int, int> map;
    // emplace leaves a key it already holds alone, so the map grows only on a new value and the
    // numbers have no gaps: {7, 3, 7, 9} maps 7 to 0, 3 to 1 and 9 to 2.
    for (int index : indices) map.emplace(index, int(map.size()));
    return map;
}

// `startIndex` counts entries of the index list, not triangles. It has to be a multiple of 3, or
// the run would mix the corners of neighbouring triangles; BreakMesh advances in whole triangles
// and so keeps to that.
Ref<Engine::Mesh> MeshUtils::CreateNewSubMesh(int maxTriCount, int startIndex, const Engine::Mesh& source) {
    const std::vector<int>& indices = source.triangles();
    const std::size_t total = indices.size() / 3 * 3, start = std::size_t(std::max(startIndex, 0));
    // With 30 indices, a start of 24 and a maximum of 4, two triangles are left and n is 6. A
    // start at or past the end gives 0 and so an empty piece; the test also keeps the unsigned
    // total - start from wrapping.
    const std::size_t n = start < total ? std::min((total - start) / 3, std::size_t(std::max(maxTriCount, 0))) * 3 : 0;
    const std::vector<int> run(indices.begin() + long(start), indices.begin() + long(start + n));
    // The piece's vertices are numbered in the order its triangles first use them.
    std::unordered_map<int, int> map = GetIndexMap(run);
    std::vector<int> order(map.size());
    // Turns the map round, from new number to source vertex. The new numbers run from 0 to
    // map.size() - 1, so every slot is filled whatever order the hash map is walked in.
    for (const auto& [from, to] : map) order[std::size_t(to)] = from;
    std::vector<int> mapped;
    mapped.reserve(run.size());
    for (int index : run) mapped.push_back(map.at(index));
    return Gather(source, order, mapped);
}

std::vector<Ref<Engine::Mesh>> MeshUtils::BreakMesh(Engine::Mesh* SrcMesh, int BreakTrianglesCount) {
    // Runs before the count is looked at, so a missing or incomplete mesh is an error even for a
    // count of 0.
    const Engine::Mesh& source = Checked(SrcMesh, "BreakMesh");
    std::vector<Ref<Engine::Mesh>> pieces;
    if (BreakTrianglesCount <= 0) return pieces;  // A run of nothing would never advance.
    const std::size_t total = source.triangles().size() / 3 * 3;
    for (std::size_t start = 0; start < total;) {
        pieces.push_back(CreateNewSubMesh(BreakTrianglesCount, int(start), source));
        // Advances by what the piece really took. Ten triangles cut by 4 start at 0, 12 and 24 and
        // give pieces of 4, 4 and 2.
        start += pieces.back()->triangles().size();
    }
    return pieces;
}

Ref<Engine::Mesh> MeshUtils::CreateUnitMesh(int x, int y) {
    // Halving as floats keeps odd sizes: x = 3 puts the sides at -1.5 and 1.5.
    const float w = float(x) / 2, h = float(y) / 2;
    auto mesh = Engine::MakeRef<Engine::Mesh>();
    mesh->SetVertices({{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}});
    const int triangles[] = {0, 1, 3, 3, 1, 2};
    mesh->SetTriangles(triangles);
    mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // These come last because normals are worked out from the triangles, and tangents from the
    // normals and the uv.
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    return mesh;
}

Ref<Engine::SceneObject> MeshUtils::ExplosionSceneObject(Engine::SceneObject* source, int rows, int cols, float thick,
                                                         int forces, bool useGravity, float mass) {
    // Written as !(thick > 0) so that NaN is turned away too; infinity passes and meets the finite
    // test below. This line comes before the source is looked at, so too few rows give null even
    // for a null source.
    if (rows < 2 || cols < 2 || !(thick > 0)) return nullptr;
    // Every piece is an object with a convex collider and a body: a few thousand of them stall the frame for good.
    if (std::int64_t(rows) * std::int64_t(cols) > maxExplosionPieces)
        throw Engine::Error("MeshUtils.ExplosionSceneObject: {} by {} pieces is more than the {} an explosion may have",
                            rows, cols, maxExplosionPieces);
    if (!std::isfinite(thick)) throw Engine::Error("MeshUtils.ExplosionSceneObject: the thickness must be finite");
    if (!source) throw Engine::Error("MeshUtils.ExplosionSceneObject: no source object");
    auto* filter = source->GetComponent<Engine::MeshFilter>();
    auto* renderer = source->GetComponent<Engine::MeshRenderer>();
    Engine::Mesh* quad = filter ? filter->mesh() : nullptr;
    if (!quad || !renderer || quad->vertexCount() < 4 || quad->uv().size() < 4)
        throw Engine::Error("MeshUtils.ExplosionSceneObject: '{}' needs a mesh renderer and a quad mesh with uv",
                            source->name());

    // The grid is a temporary that lives until this statement ends, long enough for the boxes to
    // be cut from it. The source's scale goes into the box vertices, as the root is given none
    // later.
    return CreateExplosionNewSceneObject(
        *source, CreateExplosionDebris(*CreateDebrisMesh(*source, rows, cols), source->transform().localScale(), thick),
        renderer->sharedMaterial(), rows, cols, forces, useGravity, mass);
}

// Relies on the caller's checks for the filter, the mesh and four vertices with uv. Vertex 2 must
// be the neighbour of vertex 0 along x and vertex 3 its neighbour along y; vertex 1 is not read.
Ref<Engine::Mesh> MeshUtils::CreateDebrisMesh(Engine::SceneObject& source, int rows, int cols) {
    const Engine::Mesh& quad = *source.GetComponent<Engine::MeshFilter>()->mesh();
    // The grid: along +x and +y from vertex 0, sized by the quad's edges.
    const Vector3 p = quad.vertices()[0];
    const float w = (quad.vertices()[0] - quad.vertices()[2]).magnitude() / float(cols);
    const float h = (quad.vertices()[0] - quad.vertices()[3]).magnitude() / float(rows);
    const Vector2 uv0 = quad.uv()[0];
    const float du = quad.uv()[2].x - uv0.x, dv = quad.uv()[3].y - uv0.y;
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    for (int j = 0; j <= rows; ++j)
        for (int k = 0; k <= cols; ++k) {
            Vector3 at{p.x + w * float(k), p.y + h * float(j), 0};
            Vector2 t{uv0.x + du * float(k) / float(cols), uv0.y + dv * float(j) / float(rows)};
            const bool rowEdge = j == 0 || j == rows, colEdge = k == 0 || k == cols;
            // Inner edges wander a little so the pieces look broken, not cut; the corners stay.
            if (!colEdge) {
                // A fifth of a cell either way leaves neighbouring grid lines at least 0.6 of a
                // cell apart, so points never swap order. The uv moves by the same share of the
                // full width, which keeps the picture in place: with a quad 2 wide and 4 columns,
                // w is 0.5 and a shift of 0.1 moves u by 0.05 * du.
                const float a = Engine::Random::Range(-0.2f * w, 0.2f * w);
                at.x += a, t.x += du * a / (w * float(cols));
            }
            if (!rowEdge) {
                const float b = Engine::Random::Range(-0.2f * h, 0.2f * h);
                at.y += b, t.y += dv * b / (h * float(rows));
            }
            positions.push_back(at);
            uv.push_back(t);
        }
    std::vector<int> cells;
    for (int j = 0; j < rows; ++j)
        for (int k = 0; k < cols; ++k) {
            // A row has cols + 1 points. With 3 columns, the cell j = 1, k = 2 has i = 6 and the
            // triangles 6, 11, 7 and 6, 10, 11. CreateExplosionDebris picks corners by their place
            // in this list, so the two must change together.
            const int i = j * (cols + 1) + k;
            cells.insert(cells.end(), {i, i + cols + 2, i + 1, i, i + cols + 1, i + cols + 2});
        }
    auto grid = Engine::MakeRef<Engine::Mesh>();
    grid->SetVertices(std::move(positions));
    grid->SetUVs(0, std::move(uv));
    grid->SetTriangles(cells);
    return grid;
}

// Takes six indices per cell and keeps the cells in grid order, which the force table of the next
// step looks pieces up by.
std::vector<Ref<Engine::Mesh>> MeshUtils::CreateExplosionDebris(const Engine::Mesh& grid, Vector3 s, float thick) {
    // One box per cell: the cell's corners in front, the same again `thick` behind.
    static constexpr int box[] = {0, 1, 2, 0, 3, 1, 4, 3, 0, 4, 7, 3, 6, 7, 4, 6, 5, 7,
                                  2, 5, 6, 2, 1, 5, 3, 5, 1, 3, 7, 5, 4, 2, 6, 4, 0, 2};
    const std::vector<int>& cells = grid.triangles();
    const std::vector<Vector3>& positions = grid.vertices();
    const std::vector<Vector2>& uv = grid.uv();
    const int count = int(cells.size() / 6);
    std::vector<Ref<Engine::Mesh>> pieces;
    for (int piece = 0; piece < count; ++piece) {
        const int* t = &cells[std::size_t(piece * 6)];
        // Entries 3 and 5 repeat 0 and 1, so these are the four distinct corners: the first, the
        // one diagonally opposite, the next along x and the next along y. `box` counts on that
        // order, with 4 to 7 as the same corners at the back.
        const int corners[4] = {t[0], t[1], t[2], t[4]};
        std::vector<Vector3> boxPositions(8);
        std::vector<Vector2> boxUv(8);
        for (int c = 0; c < 4; ++c) {
            const Vector3 v = positions[std::size_t(corners[c])];
            boxPositions[std::size_t(c)] = {v.x * s.x, v.y * s.y, v.z * s.z};
            // `thick` is added after scaling, so the source's z scale does not change the depth.
            boxPositions[std::size_t(c + 4)] = {v.x * s.x, v.y * s.y, v.z * s.z + thick};
            // Front and back share a uv, so the side faces stretch the picture's edge along the
            // depth.
            boxUv[std::size_t(c)] = boxUv[std::size_t(c + 4)] = uv[std::size_t(corners[c])];
        }
        auto mesh = Engine::MakeRef<Engine::Mesh>();
        mesh->SetVertices(std::move(boxPositions));
        mesh->SetUVs(0, std::move(boxUv));
        mesh->SetTriangles(box);
        pieces.push_back(mesh);
    }
    return pieces;
}

Ref<Engine::SceneObject> MeshUtils::CreateExplosionNewSceneObject(Engine::SceneObject& source,
                                                                  const std::vector<Ref<Engine::Mesh>>& pieces,
                                                                  Engine::Material* material, int rows, int cols,
                                                                  int forces, bool useGravity, float mass) {
    const int count = int(pieces.size());
    Ref<Engine::SceneObject> root = Engine::SceneObject::Create("Explosion");
    // The lower right of the four cells round the middle. For 4 rows by 6 columns it is 6 * 1 + 3
    // = 9, and the table holds 8, 9, 14 and 15, each driven away from the middle. Fewer than 2
    // rows would make the index wrong, and a single column would make two keys equal.
    const int centre = cols * (rows / 2 - 1) + cols / 2;
    // forces / 30 divides integers: 100 gives a push of 3, and 29 gives 0.
    const float f = float(forces), push = float(forces / 30);
    const std::map<int, Vector2> sideways{
        {centre - 1, {-f, -f}}, {centre, {f, -f}}, {centre + cols - 1, {-f, f}}, {centre + cols, {f, f}}};
    for (int i = 0; i < count; ++i) {
        Ref<Engine::SceneObject> debris = Engine::SceneObject::Create("Debris");
        debris->AddComponent<Engine::MeshFilter>()->SetSharedMesh(pieces[std::size_t(i)].get());
        debris->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        // The pieces get no position of their own, because their vertices already hold grid
        // coordinates.
        debris->transform().SetParent(&root->transform());
        debris->SetLayer(source.layer());
        debris->AddComponent<Engine::MeshCollider>()->SetConvex(true);
        auto* body = debris->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(useGravity);
        body->SetMass(mass / float(count));
        const auto side = sideways.find(i);
        const Vector2 xy = side == sideways.end() ? Vector2{0, 0} : side->second;
        // Every piece is pushed along -z, towards its front face; the four middle ones also get
        // the sideways force.
        body->AddForce({xy.x, xy.y, -push});
    }
    root->transform().SetPosition(source.transform().position());
    root->transform().SetParent(source.transform().parent(), true);
    root->SetLayer(source.layer());
    return root;
}

std::vector<MeshUtils::Triangle> MeshUtils::CreatTrisPointIndexList(const std::vector<int>& indices) {
    std::vector<Triangle> triangles;
    // Testing i + 2 drops an incomplete last triangle and holds for an empty list, where size() -
    // 2 would wrap.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    return triangles;
}

std::vector<std::vector<MeshUtils::Triangle>> MeshUtils::ConnectedGroups(const std::vector<int>& indices) {
    return CreatTrisConnentGroup(CreatTrisPointIndexList(indices));
}

// Each triangle without an owner becomes a seed and is compared with the later ones only. The
// chain {0,1,2}, {2,3,4}, {4,5,6} gives two groups: the first seed takes the second triangle but
// not the third, and the second, now owned, never acts as a seed. Comparing pairs makes the cost
// quadratic when few triangles touch.
std::vector<std::vector<MeshUtils::Triangle>> MeshUtils::CreatTrisConnentGroup(const std::vector<Triangle>& triangles) {
    using Group = std::shared_ptr<std::vector<int>>;
    std::vector<Group> owner(triangles.size());
    std::vector<Group> groups;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        if (owner[t]) continue;
        Group list = std::make_shared<std::vector<int>>(std::vector<int>{int(t)});
        bool merged = false;
        for (std::size_t u = t + 1; u < triangles.size(); ++u) {
            if (!Shares(triangles[t], triangles[u])) continue;
            // The first match that already has a group draws the seed into it. `list` then points
            // at that group, so later matches extend it, and u is not added because it is a member
            // already. For {0,1,2}, {3,4,5}, {2,3,6} the second triangle joins the group {0, 2},
            // giving {0, 2, 1}.
            if (!merged && owner[u]) {
                Group into = owner[u];
                into->insert(into->end(), list->begin(), list->end());
                list = into;
                merged = true;
            } else {
                // After a merge this also takes triangles that have an owner: they are appended
                // and re-owned without leaving their earlier group.
                list->push_back(int(u));
                owner[u] = list;
            }
        }
        if (!merged) {
            groups.push_back(list);
            owner[t] = list;
        }
    }
    std::vector<std::vector<Triangle>> result;
    for (const Group& group : groups) {
        std::vector<Triangle> members;
        for (int t : *group) members.push_back(triangles[std::size_t(t)]);
        result.push_back(std::move(members));
    }
    return result;
}

std::vector<std::vector<int>> MeshUtils::BreakMeshConnectData(Engine::Mesh* source) {
    if (!source) throw Engine::Error("MeshUtils.BreakMeshConnectData: no mesh");
    std::vector<std::vector<int>> result;
    for (const auto& group : ConnectedGroups(source->triangles())) {
        std::vector<int> seen;
        // A triangle listed twice in a group adds nothing new here, since its vertices are already
        // in `seen`.
        for (const Triangle& t : group)
            for (int v : {t.a, t.b, t.c})
                if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
        result.push_back(std::move(seen));
    }
    return result;
}

std::vector<Ref<Engine::Mesh>> MeshUtils::BreakMeshConnectMesh(Engine::Mesh* source) {
    const Engine::Mesh& mesh = Checked(source, "BreakMeshConnectMesh");
    std::vector<Ref<Engine::Mesh>> result;
    for (const auto& group : ConnectedGroups(mesh.triangles())) {
        std::vector<int> flat;
        for (const Triangle& t : group) flat.insert(flat.end(), {t.a, t.b, t.c});
        // Sorted and without repeats, `order` doubles as the lookup table: a vertex's new number
        // is its position there. For the triangles 9, 4, 7 and 7, 4, 2 it becomes 2, 4, 7, 9 and
        // the mapped indices are 3, 1, 2, 2, 1, 0.
        std::vector<int> order = flat;
        std::sort(order.begin(), order.end());
        order.erase(std::unique(order.begin(), order.end()), order.end());
        std::vector<int> mapped;
        for (int v : flat) mapped.push_back(int(std::lower_bound(order.begin(), order.end(), v) - order.begin()));
        result.push_back(Gather(mesh, order, mapped));
    }
    return result;
}
