-- The battle screen's duel: the archer walks and attacks, its arrow leaves the hand on an arc with a trail, the
-- arrow's trigger names the soldier it meets and the camera shakes.
local Battle = require("game.screens.battle")
local Position = Client.JovScripts.Logic.Battle.BattlePositionHelper
Battle.Open()
Test.WaitUntil(function() return Battle.phase == "walking" end)

local x0 = Position.GetInstancePositionAndDir(Battle.archer)
Test.Frames(6)
local x1 = Position.GetInstancePositionAndDir(Battle.archer)
assert(x1 > x0 + 0.2, "the archer walks: " .. x0 .. " to " .. x1)
local animation = Battle.archer:GetComponent(Engine.Animation)
assert(animation:IsPlaying("walk"), "to the walk clip")

Test.WaitUntil(function() return Battle.phase == "flying" end, 200)
assert(animation:IsPlaying("attack"), "it attacks")
local _, hx, hy = Position.GetInstanceBone(Battle.archer, "hand.R")
local ax, ay = Position.GetInstancePositionAndDir(Battle.arrow)
assert(math.abs(ax - hx) < 0.3 and math.abs(ay - hy) < 0.3, "the arrow leaves the hand")

local camera = Battle.camera.transform
local rest = camera.localPosition
local highest, shaken = ay, false
local trail = Battle.arrow:GetComponent(Engine.TrailRenderer)
local trailPoints = 0
Test.WaitUntil(function()
    local _, y = Position.GetInstancePositionAndDir(Battle.arrow)
    if Battle.phase == "flying" then
        highest = math.max(highest, y)
        trailPoints = math.max(trailPoints, trail.positionCount)
    end
    return Battle.phase == "done"
end, 120)
assert(highest > ay + 0.3, "the arrow flies an arc")
assert(trailPoints >= 3, "with a trail")
assert(#Battle.hits == 1 and Battle.hits[1] == Battle.VICTIM, "its trigger names the soldier")
for _ = 1, 3 do
    Test.Frames(1)
    if (camera.localPosition - rest).magnitude > 0.01 then shaken = true end
end
assert(shaken, "the camera shakes")
Test.Frames(20)
assert((camera.localPosition - rest).magnitude < 1e-4, "and comes back to rest")
