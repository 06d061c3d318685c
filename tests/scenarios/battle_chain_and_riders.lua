-- The lighter battle's moving parts, driven as the battle scripts drive them: a chain of roles on a Bezier path
-- closes ranks after two members leave, and a unit walks by physics with three riders sharing a circle round it.
local Bezier = Client.Logic.BezierCurve
local Vector3 = Engine.Vector3

-- A straight path of 1000 units in 1000 s, its handles a third of the way along: one unit a second.
local path = Bezier.BezierCurve()
local zero = Vector3(0, 0, 0)
local third = Vector3(1000 / 3, 0, 0)
path.points:Add(Bezier.Point(zero, zero, zero, third, {}, {}, false, 0))
path.points:Add(Bezier.Point(Vector3(1000, 0, 0), zero, -third, zero, {}, {}, false, 1000))
path.TotalTime = 1000

local members, roles = {}, {}
for i = 1, 4 do
    members[i] = Engine.SceneObject("member" .. i)
    -- Followers trail the member ahead by half a second of path, catching up at three times the pace.
    roles[i] = path:AddMurrelRole(members[i], nil, true, 0.5, 3)
    Test.Frames(30)
end
assert(path:IsPlaying(), "the chain plays once it has members")
Test.Frames(30)
local function gap(a, b) return roles[a].PathTime - roles[b].PathTime end
for i = 2, 4 do
    assert(math.abs(gap(i - 1, i) - 0.5) < 0.15, string.format("member %d trails by %.3f", i, gap(i - 1, i)))
end

-- The second and third leave, the nearer one to the head last: the fourth must now follow the head.
path:RemoveRole(members[3])
path:RemoveRole(members[2])
assert(gap(1, 4) > 1.3, "a gap is left: " .. gap(1, 4))
Test.Frames(60)
assert(math.abs(gap(1, 4) - 0.5) < 0.15, string.format("ranks closed to %.3f", gap(1, 4)))
local ahead = members[1].transform.position.x - members[4].transform.position.x
assert(math.abs(ahead - 0.5) < 0.2, "the last member walks half a unit behind the head: " .. ahead)
path:ClearRole()
assert(not path:IsPlaying())

-- A unit that walks by its physics body, with three riders on one circle and a fourth on its own.
local Units = Client.JovScripts.Logic.Battle.BattleUnitHelper
local Riders = Client.Vardun.ParasiteHelper
local host = Engine.SceneObject("host")
host:AddComponent(Engine.Rigidbody).useGravity = false
host:AddComponent(Engine.CapsuleCollider)
host:AddComponent(Client.Vardun.Unit)
local riders = {}
for i = 1, 3 do
    riders[i] = Engine.SceneObject("rider" .. i)
    riders[i]:AddComponent(Client.Vardun.Unit)
    assert(Units.InfectBattleObject(riders[i], host, true, 0, 2, 0, 0, 0, 1, 1, 1, 1))
    Riders.AddSynergySurroundBehaviour(riders[i], "ring", 2, 90)
    Test.Frames(1)
end
assert(not Units.InfectBattleObject(host, host, true, 0, 0, 0, 0, 0, 1, 1, 1, 1), "no unit rides itself")

local goal = Engine.SceneObject("goal")
goal.transform.position = Vector3(150, 0, 0)
Units.MoveTo(host, 2, goal)
Test.Frames(90)
local at = host.transform.position
assert(math.abs(at.x - 6) < 0.4 and math.abs(at.z) < 0.01, string.format("walked to %.2f, %.2f", at.x, at.z))
local angles = {}
for i = 1, 3 do
    local p = riders[i].transform.position
    local dx, dy = p.x - at.x, p.y - at.y
    assert(math.abs(math.sqrt(dx * dx + dy * dy) - 2) < 0.3, "rider " .. i .. " keeps to the circle")
    angles[i] = math.deg(math.atan(-dx, dy)) % 360
end
table.sort(angles)
for i = 1, 3 do
    local spread = ((angles[i % 3 + 1] - angles[i]) % 360)
    assert(math.abs(spread - 120) < 10, string.format("riders %.1f degrees apart", spread))
end
Units.StopMove(host)
assert(host:GetComponent(Engine.Rigidbody).mass == 1000, "a stopped unit is heavy")
