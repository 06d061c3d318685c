-- The scripts' "Start" loads a template whose material and picture lie in two other bundles; the frame shows it,
-- and DestroyAsset unloads all three bundles.
local Showcase = require("game.showcase")
Showcase.Open()
local assets, versions = Client.AssetManager, Client.GameVersion.instance
-- The version list keys bundles by bundle path: a file alone is its own, a folder marked "_A" groups its files.
local bundles = {"UI/Crate/Crate.prefab", "Materials_A", "Textures_A"}

local function Loaded(path) return assets.HasAB(versions:GetCurResVO(path)) end
local function AllLoaded()
    for _, path in ipairs(bundles) do if not Loaded(path) then return false end end
    return true
end
local function NoneLoaded()
    for _, path in ipairs(bundles) do if Loaded(path) then return false end end
    return true
end
-- The crate's wood is red above blue; the background is blue above red.
local function Wood(x, y)
    local r, _, b = Test.Pixel(x, y)
    return r > b + 40
end

Test.WaitUntil(function() return Showcase.crate ~= nil end)
assert(AllLoaded(), "the template, its material and its picture each come from a bundle")
Test.Frames(1)
Test.Screenshot("build/screenshots/scenario-crate.png")
-- The crate is 192 pixels wide around (180, 360).
for _, point in ipairs({{180, 360}, {130, 310}, {230, 310}, {130, 410}, {230, 410}}) do
    assert(Wood(point[1], point[2]), "no crate at " .. point[1] .. ", " .. point[2])
end
assert(not Wood(180, 120) and not Wood(20, 620), "the background stays clear")

Showcase.Hide()
Test.WaitUntil(NoneLoaded, 10)
Test.Frames(1)
assert(not Wood(180, 360), "the crate is gone from the frame")
