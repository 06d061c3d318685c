-- The hotel lobby from its template: the guest sets off along a straight line to the desk; a wall put up across its
-- way after it left makes the line bend and the guest go round, never through the wall; the desk's trigger reaches
-- Lua and a crate is delivered. The furniture along the walls is drawn from its merged mesh.
local Hotel = require("game.screens.hotel")
Hotel.Open()
Test.WaitUntil(function() return Hotel.phase == "walking" end, 300)

local function Screen(p)
    local s = Hotel.camera:WorldToScreenPoint(p)
    return math.floor(s.x), math.floor(s.y)
end
local function Yellow(p)
    local r, g, b = Test.Pixel(Screen(p))
    return r > 200 and g > 170 and b < 120
end

Test.WaitUntil(function() return Hotel.line.positionCount >= 2 end, 30)
assert(not Hotel.wall.activeSelf and Hotel.line.positionCount == 2, "a straight way at first")
Test.Frames(1)
assert(Yellow(Engine.Vector3(0, 0, 0)), "the line is drawn down the middle of the lobby")

-- The wall goes up across the middle; the line bends round its open end on the right.
local crossed = false
local function Watch()
    local p = Hotel.guest.transform.position
    if p.x > -3 and p.x < 1.8 and math.abs(p.z) < 0.15 then crossed = true end
end
Test.WaitUntil(function() Watch(); return Hotel.line.positionCount > 2 end, 60)
assert(Hotel.wall.activeSelf, "the wall is up")
Test.Frames(1)
local bend = Hotel.line:GetPosition(1)
assert(bend.x > 1.8, "the line turns past the wall's end: " .. bend.x)
assert(not Yellow(Engine.Vector3(-1, 0.05, 0)), "no line across the wall")
Test.Screenshot("build/screenshots/hotel.png")

Test.WaitUntil(function() Watch(); return Hotel.phase == "arrived" end, 400)
assert(not crossed, "the guest went round the wall")
assert(Hotel.arrivals[1] == "Guest", "the desk's trigger reached Lua: " .. tostring(Hotel.arrivals[1]))
Test.WaitUntil(function() return Hotel.deliveries == 1 end, 10)
assert(Hotel.loader.LoadingCount == 0)

-- The merged furniture shows where its parts stood: wooden crates and green leaves.
local r, g, b = Test.Pixel(Screen(Engine.Vector3(-2.5, 0.3, -3.6)))
assert(r > g and g > b and r > 60, "a crate: " .. r .. "," .. g .. "," .. b)
r, g, b = Test.Pixel(Screen(Engine.Vector3(-2.5, 0.9, 2.4)))
assert(g > r and g > b, "a plant's leaves: " .. r .. "," .. g .. "," .. b)
