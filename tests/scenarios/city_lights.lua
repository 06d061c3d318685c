-- The sample's city at dusk: its sprites lit through the 2D light map, lamps at the towers, and fog over the far
-- side that the fog system reports. Screen pixels from the bottom left of the 360x640 frame: the city camera shows
-- 100 pixels a unit with the origin at the centre.
local City = require("game.city")
local CityLights = require("game.city_lights")
local G = Client.GameFrameWork

City.Open()
Test.WaitUntil(function() return City.shown end)
Test.Frames(3)
Test.Screenshot("build/screenshots/city-lights.png")

local function Brightness(x, y)
    local r, g, b = Test.Pixel(math.floor(180 + x * 100), math.floor(320 + y * 100))
    return r + g + b, r, g, b
end

-- The far side lies under the fog, the city itself is explored, and the picture agrees; opened, the far side
-- shows through once the fog has faded.
assert(CityLights.IsFogged(-1.5, 2.4) and not CityLights.IsFogged(-1.5, 1), "the fog areas")
local _, r, g, b = Brightness(-1.5, 2.4)
assert(r > 170 and g > 170 and b > 180, string.format("fog over the far side: %d %d %d", r, g, b))
CityLights.fog:OpenFog(2)
Test.Frames(45)  -- the fade takes a second
assert(not CityLights.IsFogged(-1.5, 2.4), "explored once opened")
_, r, g, b = Brightness(-1.5, 2.4)
assert(math.max(r, g, b) - math.min(r, g, b) > 60, string.format("the city's colours once the fog has gone: %d %d %d", r, g, b))
Test.Screenshot("build/screenshots/city-lights-opened.png")

-- The lamps brighten the street under the towers; without them it falls to the ambient light.
local lit = Brightness(-1.45, 1.4)
for _, lamp in ipairs(CityLights.lamps) do lamp:GetComponent(G.Light2D_Point).mIntensity = 0 end
Test.Frames(2)
local unlit = Brightness(-1.45, 1.4)
assert(lit > unlit + 30, string.format("a lamp lights the street: %d against %d", lit, unlit))

-- The ambient light lights everything else: without it the city goes dark.
-- The east house, above the menu.
local before = Brightness(1.2, 0.15)
Engine.SceneObject.Find("Dusk"):GetComponent(G.Light2D_Global).Intensity = 0
Test.Frames(2)
local after = Brightness(1.2, 0.15)
assert(before > 150 and after < 30, string.format("the ambient light: %d, then %d", before, after))
