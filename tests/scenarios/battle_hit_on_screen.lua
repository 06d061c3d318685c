-- The duel's hit on screen: the soldier glitters, a damage number rises that reads as the damage, and the health bar
-- drains from its old fill to the new one.
local Battle = require("game.screens.battle")
Battle.Open()
Test.WaitUntil(function() return Battle.phase == "done" end, 400)
assert(Battle.number and Battle.bar, "the battle shaders are known by name")
local camera = Battle.camera:GetComponent(Engine.Camera)

-- Red, green and blue of a pixel of the frame, bottom left first.
local function Rgb(x, y)
    local r, g, b = Test.Pixel(x, y)
    return r, g, b
end

local function Screen(p)
    local s = camera:WorldToScreenPoint(p)
    return s.x, s.y
end
local function Brightness(p)
    local x, y = Screen(p)
    local r, g, b = Rgb(math.floor(x), math.floor(y))
    return r + g + b
end

-- The glitter: the soldier just hit outshines the same model standing still.
Test.Frames(1)
local glow = Brightness(Battle.victim.transform.position + Engine.Vector3(0, 1.2, 0))
local still = Brightness(Battle.statue.transform.position + Engine.Vector3(0, 1.2, 0))
assert(glow > still + 90, "the soldier glitters: " .. glow .. " against " .. still)

-- The bar: red where health was lost, shrinking to nothing once the change has run.
local function RedColumns()
    local p = Battle.bar.transform.position
    local x0 = Screen(p - Engine.Vector3(0.5, 0, 0))
    local x1, y = Screen(p + Engine.Vector3(0.5, 0, 0))
    local red = 0
    for x = math.ceil(x0), math.floor(x1) - 1 do
        local r, g = Rgb(x, math.floor(y))
        if r > 150 and g < 100 then red = red + 1 end
    end
    return red, x1 - x0
end
local red, width = RedColumns()
assert(red > width * 0.2, "the lost health shows red: " .. red .. " of " .. width)
Test.Frames(30)  -- A second: past the change and its delay.
assert(RedColumns() == 0, "and drains away")

-- The number, read back from its seven segments once it has risen.
local glyphs = {[0x3F] = "0", [0x06] = "1", [0x5B] = "2", [0x4F] = "3", [0x66] = "4", [0x6D] = "5", [0x7D] = "6",
                [0x07] = "7", [0x7F] = "8", [0x6F] = "9"}
-- Each segment's centre in its cell, and whether it stands upright (then its width is the thin side).
local centres = {{0.5, 0.81, false}, {0.75, 0.69, true}, {0.75, 0.31, true}, {0.5, 0.19, false},
                 {0.25, 0.31, true}, {0.25, 0.69, true}, {0.5, 0.5, false}}
local expected = tostring(Battle.DAMAGE)
local cells = #expected
local cell = math.min(1 / cells, 0.25)
local p = Battle.number.transform.position
local left, bottom = Screen(p - Engine.Vector3(0.5, 0.25, 0))
local right, top = Screen(p + Engine.Vector3(0.5, 0.25, 0))
-- Thin segments are a pixel or two across at this size: look one pixel either way across the segment only.
local function White(u, v, upright)
    local x, y = math.floor(left + u * (right - left)), math.floor(bottom + v * (top - bottom))
    for d = -1, 1 do
        local r, g, b = Rgb(upright and x + d or x, upright and y or y + d)
        if math.min(r, g, b) > 200 then return true end
    end
    return false
end
local text = ""
for i = 0, cells - 1 do
    local bits = 0
    for s, c in ipairs(centres) do
        if White(0.5 - cell * cells / 2 + (i + c[1]) * cell, c[2], c[3]) then bits = bits | (1 << (s - 1)) end
    end
    text = text .. (glyphs[bits] or "?")
end
assert(text == expected, "the number reads " .. text .. ", not " .. expected)
