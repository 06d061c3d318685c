-- The battle screen's duel: the archer walks and attacks, its arrow leaves the hand on an arc with a trail, the
-- arrow's trigger names the soldier it meets, the soldier glitters, the camera shakes, and a number and a draining
-- bar show the loss.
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
local view = Battle.camera:GetComponent(Engine.Camera)
local function Brightness(object, height)
    local x, y, z = Position.GetInstancePositionAndDir(object)
    local p = view:WorldToScreenPoint(Engine.Vector3(x, y + height, z))
    local r, g, b = Test.Pixel(math.floor(p.x), math.floor(p.y))
    return r + g + b
end
local before
local flightShot = false
Test.WaitUntil(function()
    local _, y = Position.GetInstancePositionAndDir(Battle.arrow)
    if Battle.phase == "flying" then
        highest = math.max(highest, y)
        trailPoints = math.max(trailPoints, trail.positionCount)
        before = Brightness(Battle.victim, 1.2)
        if not flightShot and y > ay + 0.3 then
            Test.Screenshot("build/screenshots/scenario-battle-arrow.png")
            flightShot = true
        end
    end
    return Battle.phase == "done"
end, 120)
Test.Frames(1)
Test.Screenshot("build/screenshots/scenario-battle-hit.png")
assert(Brightness(Battle.victim, 1.2) > before + 60, "the soldier glitters")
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

-- The soldier shows its loss: a number over it and a bar drained from the right.
local function PixelAt(object, dx, dy)
    local p = view:WorldToScreenPoint(object.transform.position + Engine.Vector3(dx, dy, 0))
    return Test.Pixel(math.floor(p.x), math.floor(p.y))
end
local function Same(a, b) return math.abs(a[1] - b[1]) + math.abs(a[2] - b[2]) + math.abs(a[3] - b[3]) < 12 end
local ground = {Test.Pixel(4, 4)}
local inked = 0
for dx = -0.4, 0.4, 0.05 do
    for dy = -0.2, 0.2, 0.05 do
        if not Same({PixelAt(Battle.number, dx, dy)}, ground) then inked = inked + 1 end
    end
end
assert(inked > 10, "a number is drawn over the soldier")
local full, drained = {PixelAt(Battle.bar, -0.4, 0)}, {PixelAt(Battle.bar, 0.4, 0)}
assert(full[2] > full[1] + 40, "the bar's left part is still full")
assert(not Same(drained, full) and not Same(drained, ground), "its right end has drained")
