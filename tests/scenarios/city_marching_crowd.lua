-- The sample's city has a column of soldiers marching along its road, drawn by one instanced crowd.
local City = require("game.city")
local Crowd = require("game.city_crowd")
City.Open()
Test.WaitUntil(function() return City.shown and Crowd.crowd and Crowd.crowd.inited end)
Test.Frames(2)
assert(Crowd.crowd.total_count == 20, "two files of ten")

local camera = Engine.Camera.main
-- Whether a soldier is drawn around its feet: its pale blue is bluer than the road, the grass and the keep.
local function OnScreen(soldier)
    local x = camera:WorldToScreenPoint(soldier.transform.position).x
    return x > 8 and x < 352
end
local function Drawn(soldier)
    local p = camera:WorldToScreenPoint(soldier.transform.position)
    for dy = 2, 24, 2 do
        for dx = -3, 3 do
            local r, g, b = Test.Pixel(math.floor(p.x) + dx, math.floor(p.y) + dy)
            if b > r + 40 and b > g + 25 then return true end
        end
    end
    return false
end
local drawn, shown = 0, 0
for _, soldier in ipairs(Crowd.soldiers) do
    if OnScreen(soldier) then
        shown = shown + 1
        if Drawn(soldier) then drawn = drawn + 1 end
    end
end
assert(shown >= 14 and drawn >= shown - 2, "the soldiers are on the road: " .. drawn .. " of " .. shown)

local first = Crowd.soldiers[5]
local before = first.transform.position.x
Test.Frames(30)
local moved = first.transform.position.x - before
assert(moved > 0.2 and moved < 0.5, "a second of marching: " .. moved)
assert(Drawn(first), "the marching soldier is drawn where it now is")
Test.Screenshot("build/screenshots/scenario-city-crowd.png")
