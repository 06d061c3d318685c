-- One of two soldiers paused: its pose and its sparks stay the same on the screen while the archer walks on, and once
-- resumed at half speed it covers half the ground the same order would.
require("game.showcase").Hide()
local Battle = require("game.screens.battle")
local Battles = Client.JovScripts.Logic.Battle
local Position, Move, Time = Battles.BattlePositionHelper, Battles.BattleMoveHelper, Battles.BattleTimeHelper
Battle.Open()
Test.WaitUntil(function() return Battle.phase == "walking" end)
local statue = Battle.statue:GetComponent(Battles.BattleEntity)
Test.WaitUntil(function() return statue.Pause end, 60)
Test.Frames(1)

-- The soldier and its sparks on the screen: a grid of pixels over them.
local camera = Battle.camera:GetComponent(Engine.Camera)
local function Picture(object, top)
    local x, y, z = Position.GetInstancePositionAndDir(object)
    local pixels = {}
    for height = 0.2, top, 0.2 do
        for side = -0.4, 0.4, 0.2 do
            local p = camera:WorldToScreenPoint(Engine.Vector3(x + side, y + height, z))
            local r, g, b = Test.Pixel(math.floor(p.x), math.floor(p.y))
            pixels[#pixels + 1] = r .. "," .. g .. "," .. b
        end
    end
    return table.concat(pixels, " ")
end

local still = Picture(Battle.statue, 2.6)
local colours = {}
for colour in still:gmatch("%S+") do colours[colour] = true end
assert(next(colours, next(colours)), "the grid lies over the soldier, not only the background")
local walker = Picture(Battle.archer, 1.8)
local sparks = Battle.statue:GetComponentInChildren(Engine.ParticleSystem).particleCount
Test.Frames(8)
assert(Picture(Battle.statue, 2.6) == still, "the paused soldier and its sparks stay as they were")
assert(Picture(Battle.archer, 1.8) ~= walker, "while the archer walks on")
assert(Battle.statue:GetComponentInChildren(Engine.ParticleSystem).particleCount == sparks, "no spark is born")

-- Resumed at half speed, the same order moves it half as far as at full speed.
Move.MoveToDirXZ(Battle.statue, 2, 0, -1, true)
Test.Frames(5)
local x0, _, z0 = Position.GetInstancePositionAndDir(Battle.statue)
assert(z0 == 0, "a paused soldier does not move")
Time.SetEntityTimeScale(Battle.statue, 0.5)
Time.DoEntityTimeOperate(Battle.statue, 1)
Test.Frames(30)
local _, _, z1 = Position.GetInstancePositionAndDir(Battle.statue)
assert(math.abs((z0 - z1) - 2 * 0.5 * 30 / 30) < 0.05, "half speed: " .. (z0 - z1))
assert(Battle.statue:GetComponentInChildren(Engine.ParticleSystem).isPlaying, "its sparks run again")
