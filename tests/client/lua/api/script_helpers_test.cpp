/*
 * Drives the script helpers from inside Lua: SetUp boots a VM with a stub main, then each test
 * passes one chunk to Lua() and the asserts in that chunk check the results. A failed assert
 * raises a Lua error, and expected errors are caught inside the chunk with pcall. Within a chunk
 * the steps build on each other, since objects made at the top are moved, relayered or destroyed
 * further down. Logged text is checked from C++ with LogCapture, as a chunk has no view of it.
 */
#include "tests/client/lua/host/host_fixture.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

// The script helpers as scripts reach them: out parameters as extra results, objects as arguments, class tables.
class ScriptHelpers : public Testing::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // The stub main returns an empty table, which is enough because the tests call the helpers
        // directly and use nothing from a game script. The base SetUp has to come first, since
        // Boot belongs to that fixture.
        Boot("function main() return {} end");
    }
};

// The numbers follow from the hierarchy: the parent stands at x 10 and the child at local x 1, so
// world x is 11. A turn of 90 degrees about y has the quaternion y = w = sin 45 = sqrt(0.5). The
// vector (3, 4, 0) has length 5, so a limit of 2.5 halves it to (1.5, 2, 0), while (1, 0, 0) is
// within its limit of 2 and comes back unchanged.
TEST_F(ScriptHelpers, TransformsTakeNumbersAndGiveExtraResults) {
    // Order matters here: the zero direction must leave the 90 degrees set by SetEuler, and the
    // direction +z has no yaw of its own, so the 30 read afterwards comes from the last argument.
    // In the comparison with 1, Lua cuts the three results of ClampMagnitude down to the first,
    // which is why their number is checked separately with select.
    Lua(R"(
        local L, U = Client.LuaManager, Client.GameFrameWork.UtilLua
        local parent = Engine.SceneObject("parent")
        local go = Engine.SceneObject("go")
        parent.transform.position = Engine.Vector3(10, 0, 0)
        L.SetParent(go.transform, parent.transform)
        L.SetLocalPos(go.transform, 1, 2, 3)
        local x, y, z = L.GetPos(go.transform)
        assert(x == 11 and y == 2 and z == 3)
        assert(U.GetSceneObjectPositionX(go) == 11)
        L.SetEuler(go.transform, 0, 90, 0)
        local ex, ey = L.GetEulerAngles(go.transform)
        assert(math.abs(ey - 90) < 1e-3)
        local qx, qy, qz, qw = L.GetRotation(go.transform)
        assert(math.abs(qy - math.sqrt(0.5)) < 1e-4 and math.abs(qw - math.sqrt(0.5)) < 1e-4)
        -- Scene-object extensions give the same as out parameters.
        local px, py, pz = go:GetPositionXYZ()
        assert(px == 11 and py == 2 and pz == 3)
        assert(go:GetPosition() == Engine.Vector3(11, 2, 3))
        -- A zero direction changes nothing; another turns the object towards it.
        L.SetQuaternionByDirection(go.transform, 0, 0, 0, 0)
        assert(math.abs(select(2, L.GetEulerAngles(go.transform)) - 90) < 1e-3)
        L.SetQuaternionByDirection(go.transform, 0, 0, 1, 30)
        assert(math.abs(select(2, L.GetEulerAngles(go.transform)) - 30) < 1e-3)
        assert(U.DistanceXYZ(go, 11, 2, 7) == 4)
        local cx, cy, cz = U.ClampMagnitude(3, 4, 0, 2.5)
        assert(math.abs(cx - 1.5) < 1e-5 and math.abs(cy - 2) < 1e-5 and cz == 0)
        assert(select("#", U.ClampMagnitude(1, 0, 0, 2)) == 3 and U.ClampMagnitude(1, 0, 0, 2) == 1)
        assert(not pcall(L.SetPos, nil, 1, 2, 3), "a missing transform is an error")
    )");
}

// The chain is root, a, a1, with the sprite on a1. Child paths start below the object passed in,
// so "a/a1" does not name root. Lookup by type name accepts a base type ("Renderer" finds the
// sprite), whereas CheckObjectType wants the exact type.
TEST_F(ScriptHelpers, ComponentsChildrenAndLayers) {
    // GetComponentsInChildren writes into the caller's table from index 1 and leaves other keys
    // alone, which the "keep" entry shows. SetUIActive(false) hides by setting the scale to zero,
    // so activeSelf stays true. The copy is destroyed just before the IsNull checks because its
    // Lua variable still holds a value then, and that value must count as null.
    Lua(R"(
        local L = Client.LuaManager
        local root = Engine.SceneObject("root")
        local a = Engine.SceneObject("a")
        local a1 = Engine.SceneObject("a1")
        a.transform:SetParent(root.transform, false)
        a1.transform:SetParent(a.transform, false)
        local sprite = a1:AddComponent(Engine.SpriteRenderer)

        assert(L.GetComponentViaChildPath(root.transform, "a/a1", Engine.SpriteRenderer) == sprite)
        assert(L.GetComponentViaChildPath(root.transform, "a/none", Engine.SpriteRenderer) == nil)
        assert(L.GetComponentStr(a1, "SpriteRenderer") == sprite and L.GetComponentStr(a1, "Renderer") == sprite)
        assert(L.GetComponentStr(a1, "NoSuchType") == nil)
        local found = {keep = true}
        L.GetComponentsInChildren(root, Engine.SpriteRenderer, false, found)
        assert(found[1] == sprite and found[2] == nil and found.keep)

        -- Without recursion the object and its direct children only.
        L.ChangeLayer(root, "UI", false)
        assert(root.layer == 5 and a.layer == 5 and a1.layer == 0)
        L.ChangeLayer(root, "Water", true)
        assert(a1.layer == 4)

        local copy = L.InitWithPos(a, 1, 2, 3)
        assert(copy.transform.position == Engine.Vector3(1, 2, 3) and copy.transform.parent == nil)
        L.SetUIActive(copy, false)
        assert(copy.activeSelf and copy.transform.localScale == Engine.Vector3(0, 0, 0))

        -- Exact types: a subclass does not count; a plain table stands for no type.
        assert(L.CheckObjectType(sprite, Engine.SpriteRenderer))
        assert(not L.CheckObjectType(sprite, Engine.Renderer))
        assert(not L.CheckObjectType(sprite, {}))
        assert(L.GetObjectTypeName(sprite) == "SpriteRenderer")
        assert(L.isEqual(root, root) and not L.isEqual(root, a))
        local t = {}
        assert(L.CheckLuaTableSame(t, t) and not L.CheckLuaTableSame(t, {}))

        local h = Engine.Hashtable()
        h:setItem("item", a1)
        h:setItem("text", "x")
        assert(L.GetHashCom(h, "item", Engine.SpriteRenderer) == sprite)
        assert(L.GetHashComStr(h, "item", "SpriteRenderer") == sprite)
        assert(not pcall(L.GetHashCom, h, "text", Engine.SpriteRenderer), "a value that is no scene object")
        assert(L.GetHashCom(h, "item", {}) == nil)

        Engine.SceneObject.DestroyImmediate(copy)
        assert(L.IsNull(copy) and L.IsNull(nil) and not L.IsNull(root))
        assert(Client.GameFrameWork.LuaShim.IsNull(copy) and not Client.GameFrameWork.LuaShim.IsNull(5))
        assert(Client.GameFrameWork.ObjectExtention.IsNull(copy))
    )");
    // The capture starts after the long chunk, so the count below covers the single call that
    // follows.
    LogCapture log;
    Lua(R"(assert(Client.LuaManager.GetHashCom(Engine.Hashtable(), "k", {}) == nil))");
    // The message names the key that was asked for, "k", because a plain table has no type name to
    // report.
    EXPECT_EQ(log.Count("Can't find type:k"), 1u);
}

// The first ray is cast before the ground exists, so it must miss. The box is 1 high and centred
// at y -5, which puts its top face at -4.5, and a ray going down from the origin travels 4.5 to
// reach it.
TEST_F(ScriptHelpers, RaysAndColliders) {
    Lua(R"(
        local L = Client.LuaManager
        local miss = L.GetRaycaseHitInfo(Engine.Vector3(0, 0, 0), Engine.Vector3(0, -1, 0))
        assert(miss.collider == nil, "an empty record when nothing is hit")
        local ground = Engine.SceneObject("ground")
        ground.transform.position = Engine.Vector3(0, -5, 0)
        local box = ground:AddBoxCollider(10, 1, 10, 0, 0, 0)
        Engine.Physics.SyncTransforms()
        local hit = L.GetRaycaseHitInfo(Engine.Vector3(0, 0, 0), Engine.Vector3(0, -1, 0))
        assert(hit.collider == box and math.abs(hit.distance - 4.5) < 1e-3, tostring(hit.distance))
        local c = ground:GetCenter()
        assert(c == Engine.Vector3(0, -5, 0))
        ground:SetColliderTrigger(true)
        assert(box.isTrigger)
    )");
}

// Indexes are zero-based as in the host, not one-based as in Lua tables: array[2] is the last of
// three items and index 3 is already an error. New number arrays hold 0 and new object arrays hold
// nil. GetVectorArray fails as a whole on one wrong item, even though the vector before it is
// valid.
TEST_F(ScriptHelpers, CollectionsMadeAtRunTime) {
    Lua(R"(
        local L = Client.LuaManager
        local list = L.GetNewList(Engine.Vector3)
        list:Add(Engine.Vector3(1, 2, 3))
        assert(#list == 1 and list[0] == Engine.Vector3(1, 2, 3))
        local array = L.GetNewArry(Engine.Int32, 3)
        assert(#array == 3 and array[2] == 0)
        local objects = L.GetNewArry(Engine.SceneObject, 2)
        assert(#objects == 2 and objects[1] == nil)
        local map = L.GetNewDic(Engine.String, Engine.Int32)
        map:Add("a", 1)
        assert(map.Count == 1)
        assert(L.GetArrayItem(array, 0) == 0 and not pcall(L.GetArrayItem, array, 3))
        local vectors = Engine.ArrayList()
        vectors:Add(Engine.Vector3(1, 2, 3))
        assert(L.GetVectorArray(vectors)[0] == Engine.Vector3(1, 2, 3))
        vectors:Add(5)
        assert(not pcall(L.GetVectorArray, vectors), "an item that is no vector is an error")
    )");
}

}  // namespace
}  // namespace GameFrameWork
