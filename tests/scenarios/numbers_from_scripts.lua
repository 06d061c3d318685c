-- Numbers that scripts hand to members which keep them: a NaN, an infinity or a size past what the member can hold
-- is refused where it enters, or clamped there, and the frame goes on with sound state.
local G = Client.GameFrameWork
local nan, inf = 0 / 0, 1 / 0
local function Finite(x) return x == x and x ~= inf and x ~= -inf end
local function FiniteVector(v) return Finite(v.x) and Finite(v.y) and Finite(v.z) end

-- Refused with an error that names what was wrong.
-- A window with one child panel, which it finds when it is made.
local windowObject = Engine.SceneObject("window")
local panelObject = Engine.SceneObject("panel")
panelObject.transform:SetParent(windowObject.transform, false)
panelObject:AddComponent(Client.WidgetPanel)
local window = windowObject:AddComponent(G.Windows)
local quad = Engine.SceneObject("quad")
quad:AddComponent(Engine.MeshFilter).sharedMesh = Client.MeshUtils.CreateUnitMesh(1, 1)
quad:AddComponent(Engine.MeshRenderer).sharedMaterial = Engine.Material(Engine.Shader.Find("Unlit/Color"))
local clock = G.ServerTimeManager.instance
local timers = Client.Timer.Instance()
local Battle = Client.JovScripts.Logic.Battle
local flier = Engine.SceneObject("flier")
flier:AddComponent(Battle.BattleEntity)
local refused = {
    {"an infinite server time", function() clock:UpdateTime(inf) end, "finite"},
    {"a NaN server time", function() clock:UpdateTime(nan) end, "finite"},
    {"a timer without a callback", function() timers:Register(nil, 1) end, "no callback"},
    {"a timer with a NaN interval", function() timers:Register(function() end, nan) end, "interval"},
    {"a timer with a negative interval", function() timers:Register(function() end, -1) end, "interval"},
    {"a timer with an infinite interval", function() timers:Register(function() end, inf) end, "interval"},
    {"a window depth with no room for its panels",
     function() window:SortWin(2147483647) end,
     "no room"},
    {"an explosion of 300 by 300 pieces",
     function() Client.MeshUtils.ExplosionSceneObject(quad, 300, 300, 0.1, 100, true, 1) end, "more than"},
    {"a flight of NaN seconds", function()
        Battle.BattleBezierCurveHelper.SetBezierCurveSpeedRate(flier, nil, 0, 0, 0, {Engine.Vector3(0, 1, 0)}, {}, nan,
            false, false, 0, 0, 0, function() end)
    end, "total time"},
}
local before = clock.curTime
for _, case in ipairs(refused) do
    local ok, message = pcall(case[2])
    assert(not ok, case[1] .. " is refused")
    assert(tostring(message):find(case[3], 1, true), case[1] .. ": " .. tostring(message))
end
assert(clock.curTime == before, "the refused times left the server clock alone")
assert(window.winDepth ~= 2147483647, "the refused depth was not kept")

-- The sound cases still work: a timer of interval 0 fires, a depth with room is taken, a small explosion is made.
local fired = 0
timers:Register(function() fired = fired + 1 end, 0)
Test.Frames(3)
assert(fired == 1, "a timer of interval 0 fires once: " .. fired)
window:SortWin(2147483647 - 10)
assert(window.winDepth == 2147483647 - 10, "a depth with room for its panel is taken")
local debris = Client.MeshUtils.ExplosionSceneObject(quad, 32, 32, 0.1, 100, true, 1)
assert(debris.transform.childCount == 1024, "32 by 32 pieces are made")
Engine.SceneObject.Destroy(debris)
Engine.SceneObject.Destroy(quad)
Engine.SceneObject.Destroy(window.sceneObject)

-- A flight whose stretch has a NaN rate still ends, at the plain rate.
local landed = false
local nanRate = Battle.SpeedRateInfo(0, 0, 1, nan, 0)
Battle.BattleBezierCurveHelper.SetBezierCurveSpeedRate(flier, nil, 0, 0, 0, {Engine.Vector3(0, 1, 0)}, {nanRate}, 0.3,
    false, false, 0, 0, 0, function() landed = true end)
Test.Frames(20)
assert(landed, "the flight with a NaN rate ends")
assert(FiniteVector(flier.transform.position), "on a sound place")
Engine.SceneObject.Destroy(flier)

-- A fill component set up in the frame it is added.
local sprite = Engine.SceneObject("fill")
sprite:AddComponent(Engine.SpriteRenderer)
local fill = sprite:AddComponent(Client.SpriteRendererFillComponent)
fill:SetMaterial("_Arc1", Engine.Material(Engine.Shader.Find("Effects/RadialFill")))
fill:SetFillValue(90)
Test.Frames(1)
Engine.SceneObject.Destroy(sprite)

-- Clamped: the story's car under a NaN input keeps a sound place, and so does the camera that follows it; a NaN
-- light blend leaves the post volume's weight at 0 and the picture drawn.
local Story = require("game.screens.story")
Story.Open()
Test.WaitUntil(function() return Story.phase == "driving" end, 300)
Test.Frames(5)
for _, input in ipairs({Engine.Vector2(nan, 1), Engine.Vector2(1, inf), Engine.Vector2(-inf, nan)}) do
    Story.vehicle.inputDirection = input
    Test.Frames(5)
    assert(FiniteVector(Story.car.transform.position), "the car stays somewhere: " .. tostring(input))
    assert(FiniteVector(Story.camera.transform.position), "so does its camera: " .. tostring(input))
end
Story.vehicle.inputDirection = Engine.Vector2(0, 1)
local env = Story.root.transform:Find("Env").sceneObject:GetComponent(Client.EnvConfigBehaviour)
env.evnLightMapLerp = nan
env:UpdateEvnLightMapLerp()
assert(env.envPostContent.weight == 0, "the volume's weight is 0, not " .. tostring(env.envPostContent.weight))
env.envPostContent.weight = nan  -- Set on the volume itself.
Test.Frames(2)
local lit = 0
for y = 100, 600, 100 do
    for x = 40, 320, 70 do
        local r, g, b = Test.Pixel(x, y)
        if r + g + b > 30 then lit = lit + 1 end
    end
end
Test.Screenshot("build/screenshots/story_after_nan_blend.png")
assert(lit > 20, "the story is drawn, not black: " .. lit .. " of 30 points lit")
Story.Close()
