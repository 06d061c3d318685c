-- A trail drawn behind a moving object fades out through FadeTrailRenderer: half way through the fade it shows at
-- half alpha, at the end not at all, while its points stay until ClearTrailRenderer. 100 pixels a unit, the origin
-- at the screen centre.

local go = Engine.SceneObject("arrow")
local trail = go:AddComponent(Engine.TrailRenderer)
trail.time = 10
trail.startWidth, trail.endWidth = 0.2, 0.2
trail.startColor, trail.endColor = Engine.Color(0, 1, 0, 1), Engine.Color(0, 1, 0, 1)
for i = 0, 15 do
    go:SetPosition(-1.5 + 0.2 * i, -1, 0)
    Test.Frames(1)
end
local background = {Test.Pixel(10, 10)}
local function Green() return select(2, Test.Pixel(180, 220)) end
assert(Green() > 200, "the ribbon is drawn: " .. Green())

go:FadeTrailRenderer(1)
go:KillTweens()  -- The fade has no target: it goes on.
Test.Frames(15)
Test.Screenshot("build/screenshots/script_helpers_trail.png")
local g = Green()
assert(g > background[2] + 40 and g < 215, "half way: " .. g)
Test.Frames(16)
assert(math.abs(Green() - background[2]) <= 3, "faded out: " .. Green())
local alphas = go:GetTrailRendererAlphas()
for i = 0, #alphas - 1 do assert(alphas[i] == 0) end
assert(trail.positionCount > 10)
go:ClearTrailRenderer()
assert(trail.positionCount == 0)
