-- The sample's world map from the city's menu: territories show their owners' fills and borders and reset, the
-- route's dots vanish one after another, the bubble over a town shows for 500 frames, the sea goes on however far
-- the camera glides, and the banner's late material comes without the waiting indicator flashing, while a sprite
-- whose material never comes gets the indicator once the wait is long enough. Then the city comes back.
local City = require("game.city")
local WorldMap = require("game.screens.world_map")
local Entries = require("game.menu_entries")
local windows = Client.GameFrameWork.WinsManager.instance
local cameras = Client.GameFrameWork.CameraManager.instance
local tools = Client.GameFrameWork.MechaCityColorTools

local Click = Test.Tap
local function Rgb(x, y) return {Test.Pixel(x, y)} end
local function Near(a, b, tolerance)
    for i = 1, 3 do
        if math.abs(a[i] - b[i]) > tolerance then return false end
    end
    return true
end
local function Text(c) return string.format("(%.0f %.0f %.0f)", c[1], c[2], c[3]) end
-- The screen pixel of a point of the map's ground (x east, z north).
local function Ground(x, z)
    local p = cameras.main_camera:WorldToScreenPoint(Engine.Vector3(x, 0, z))
    return math.floor(p.x), math.floor(p.y)
end
-- Whether a row of the screen, from x0 to x1, has a pixel near `colour`.
local function RowHas(y, x0, x1, colour, tolerance)
    for x = x0, x1 do
        if Near(Rgb(x, y), colour, tolerance) then return true end
    end
    return false
end
local function BoxHas(cx, cy, half, test)
    for y = cy - half, cy + half do
        for x = cx - half, cx + half do
            if test(Rgb(x, y)) then return true end
        end
    end
    return false
end
local function Hex(text)
    return {tonumber(text:sub(2, 3), 16), tonumber(text:sub(4, 5), 16), tonumber(text:sub(6, 7), 16)}
end

Client.GameFrameWork.XLocalizationManager.instance:ChangeLg("en")
City.Open()
Test.WaitUntil(function() return City.shown end)
Test.Frames(3)
-- The map's button, in the menu's rows of three from the bottom up, 112 pixels apart.
local index
for i, entry in ipairs(Entries) do
    if entry.module == "game.screens.world_map" then index = i end
end
assert(index, "the menu has the world map")
local rows = math.ceil(#Entries / 3)
Click(180 + ((index - 1) % 3 - 1) * 112, 40 + (rows - 1 - (index - 1) // 3) * 60)
Test.WaitUntil(function() return WorldMap.shown end)
Test.WaitUntil(function() local w = windows:GetWin(WorldMap.WINDOW); return w and w.isAlive end)
WorldMap.glide = false
local window = windows:GetWin(WorldMap.WINDOW)
assert(not windows:GetWin(City.MENU).sceneObject.activeSelf, "the menu steps aside")

-- The waiting indicator never flashes on the banner, whose material comes at once.
local banner = window.transform:Find("TopBar/Banner")
local function Orange(c) return c[1] > 200 and c[2] > 100 and c[2] < 170 and c[3] < 60 end
local function Red(c) return c[1] > 150 and c[2] < 80 and c[3] < 80 end
local function BannerAt()
    local p = cameras.ui_camera:WorldToScreenPoint(banner.position)
    return math.floor(p.x), math.floor(p.y)
end
for _ = 1, 10 do
    Test.Frames(1)
    local bx, by = BannerAt()
    assert(not BoxHas(bx, by, 14, Orange), "no indicator for a short load")
end
local bx, by = BannerAt()
assert(BoxHas(bx, by, 14, Red), "the banner drawn from its late material")

-- Territories: an opaque fill shows its palette colour; a half fill lies half way between the ground and it.
local points = {{-0.8, 1.3}, {1.0, 1.0}, {-1.2, -0.5}, {0.4, -0.5}, {-0.6, -2.1}, {0.9, -1.2}}
local coloured = {}
for city, point in ipairs(points) do coloured[city] = Rgb(Ground(point[1], point[2])) end
Test.Screenshot("build/screenshots/scenario-world-map.png")
local _, y4 = Ground(0, -0.5)
local x4a, x4b = Ground(-0.2, 0), Ground(1.7, 0)
local orange, white = Hex("#f88b60"), {255, 255, 255}
assert(RowHas(y4, x4a, x4b, orange, 10), "city 4's border in its owner's colour")
local _, y6 = Ground(0, -1.2)
local x6a, x6b = Ground(0, 0), Ground(1.7, 0)
assert(RowHas(y6, x6a, x6b, white, 8), "city 6 has no owner: a white border")

tools.ResetCity()
Test.Frames(1)
local bare = {}
for city, point in ipairs(points) do bare[city] = Rgb(Ground(point[1], point[2])) end
assert(not RowHas(y4, x4a, x4b, orange, 10) and RowHas(y4, x4a, x4b, white, 8), "reset: white borders")
local palette = {Hex("#dbb011"), Hex("#dc96ee"), Hex("#f88b60"), Hex("#8dbdee"), Hex("#66cb8f"), Hex("#b8d926")}
local function Half(c, ground) return {(c[1] + ground[1]) / 2, (c[2] + ground[2]) / 2, (c[3] + ground[3]) / 2} end
local want = {Half(palette[1], bare[1]), Half(palette[4], bare[2]), palette[2], Half(palette[3], bare[4]), palette[1],
              bare[6]}
for city = 1, 6 do
    assert(Near(coloured[city], want[city], 8),
           string.format("city %d: %s, want %s", city, Text(coloured[city]), Text(want[city])))
    assert(bare[city][2] > bare[city][3], "unfilled ground is green")
end
WorldMap.Colour()
Test.Frames(1)
assert(Near(Rgb(Ground(points[3][1], points[3][2])), palette[2], 8), "coloured again after the reset")

-- The route's dots vanish one after another, and the route goes with the last.
local route = Engine.SceneObject.Find("WorldMap/Route")
assert(route and route.transform.childCount == 8)
Test.WaitUntil(function() return route.transform:Find("dian1") == nil end)
assert(route.transform:Find("dian8") ~= nil, "the last dot outlives the first")
Test.WaitUntil(function() return Engine.SceneObject.Find("WorldMap/Route") == nil end)

-- The speech bubble over the town, up for 500 frames from its start.
local bubble = window.transform:Find("Bubble")
local talk = bubble:GetComponent(Client.HUDTalk)
assert(bubble.sceneObject.activeSelf, "the bubble is up")
local function Cream(c) return c[1] > 245 and c[2] > 235 and c[3] > 205 and c[3] < 235 end
local p = cameras.ui_camera:WorldToScreenPoint(bubble.position)
assert(BoxHas(math.floor(p.x) + 60, math.floor(p.y), 4, Cream), "the bubble's paper")
Test.WaitUntil(function() return not bubble.sceneObject.activeSelf end)
assert(not BoxHas(math.floor(p.x) + 60, math.floor(p.y), 4, Cream), "gone")

-- The sea: whatever the focus's distance north, the screen's top and bottom show it.
local camera = cameras.main_camera
camera.backgroundColor = Engine.Color(0, 0, 0, 1)
local function Sea(c) return c[3] > 140 and c[3] > c[1] + 60 end
local focus = WorldMap.focus.transform
-- The strip has three segments of 8 units; by 30 units north the rear ones have jumped ahead three times.
local covered = true
local function Watch()
    covered = covered and Sea(Rgb(20, 70)) and Sea(Rgb(20, 585))
end
local function GlideTo(z, step)
    while (step > 0 and focus.position.z < z) or (step < 0 and focus.position.z > z) do
        focus.position = Engine.Vector3(0, 0, focus.position.z + step)
        Test.Frames(1)
        Watch()
    end
end
GlideTo(30, 0.25)
assert(WorldMap.sea.firstIndex == 3, "segments leapfrogged ahead: " .. WorldMap.sea.firstIndex)
GlideTo(-2, -0.25)
assert(WorldMap.sea.firstIndex < 0, "and back behind the start: " .. WorldMap.sea.firstIndex)
assert(covered, "sea at the top and the bottom of every frame of the glide")

-- A sprite whose material never comes gets the indicator once the wait passes its 500 ms of server time.
Client.GameFrameWork.ServerTimeManager.instance:UpdateTime(1000000)
local pending = Engine.SceneObject("Pending")
pending.transform:SetParent(window.transform, false)
pending.transform.localPosition = Engine.Vector3(0, 150, 0)
local sprite = pending:AddComponent(Client.WidgetSprite)
sprite.depth = 40
sprite.width, sprite.height = 40, 40
local texture = banner:GetComponent(Client.WidgetSprite).atlas.texture
sprite.atlas = Client.WidgetAtlas.Parse([[{"sprites": [{"name": "red", "x": 0, "y": 0, "width": 32, "height": 32}],
                                           "materialPath": "WorldFlags_A/Absent.mat"}]], texture, "Absent")
sprite.spriteName = "red"
local px, py = (function()
    local at = cameras.ui_camera:WorldToScreenPoint(pending.transform.position)
    return math.floor(at.x), math.floor(at.y)
end)()
Test.Frames(3)
assert(not BoxHas(px, py, 8, Orange), "not yet")
Test.Frames(45)
assert(BoxHas(px, py, 8, Orange), "the indicator's sign after the wait")
Test.Screenshot("build/screenshots/scenario-world-map-waiting.png")
Engine.SceneObject.Destroy(pending)

-- Back to the city and its menu.
Click(180, 28)
Test.WaitUntil(function() return City.root ~= nil and not WorldMap.shown end)
Test.Frames(5)
assert(windows:GetWin(City.MENU).sceneObject.activeSelf, "the menu is back")
local r, g, b = Test.Pixel(20, 330)
assert(g > r + 30 and g > b + 30, string.format("the city's grass again: %d %d %d", r, g, b))
