-- The city's camera under real input: a press on a menu button moves nothing and reaches no touch handler; a drag
-- on the city pans the frame, glides on after the release and stops at the bound; two fingers and the wheel zoom
-- within their limits; a tap on the city reaches the scripts' handler.
local City = require("game.city")
local windows = Client.GameFrameWork.WinsManager.instance
local Kind = Client.TouchManager.eTouchEventType

City.Open()
Test.WaitUntil(function() local w = windows:GetWin("UI/Sample/Menu.prefab"); return w and w.isAlive end)
Test.WaitUntil(function() return City.shown end)
Test.Frames(3)

local camera = Engine.SceneObject.Find("MainCity")
local view = camera:GetComponent(Engine.Camera)
local move = camera:GetComponent(Client.SceneMove)
assert(move, "the city's camera pans and zooms")
assert(view.depthTextureMode == Engine.DepthTextureMode.Depth, "the sample's device can afford the city a depth texture")
local function X() return camera.transform.localPosition.x end
local function Y() return camera.transform.localPosition.y end
local function Row(y)
    local values = {}
    for x = 0, 359, 4 do
        local r, g, b = Test.Pixel(x, y)
        values[#values + 1] = r * 65536 + g * 256 + b
    end
    return table.concat(values, ",")
end

-- Every finger event the touch root hands out, counted.
local reached = 0
local manager = Client.TouchManager.Instance
assert(manager, "the city made the touch root")
for _, kind in ipairs({Kind.Down, Kind.Up, Kind.Update, Kind.Swipe}) do
    manager:AddEventLua(kind, function() reached = reached + 1 end)
end

-- The crate's button, nudged so that it drags rather than clicks.
local x0, y0 = X(), Y()
Test.Press(292, 160)
Test.Frames(1)
Test.Move(304, 160)
Test.Frames(1)
Test.Release()
Test.Frames(10)
assert(X() == x0 and Y() == y0, string.format("a press on a widget moved the city to %f, %f", X(), Y()))
assert(reached == 0, "a press on a widget reached a touch handler")
assert(City.taps == 0)

-- A drag to the left moves the view to the right, and it glides on.
local before = Row(400)
Test.Screenshot("build/screenshots/scenario-city-pan-before.png")
Test.Press(200, 400)
Test.Frames(1)
for step = 1, 3 do
    Test.Move(200 - 6 * step, 400)
    Test.Frames(1)
end
assert(X() > x0, "the drag pans the view")
assert(reached > 0, "fingers on the city reach the handlers")
Test.Move(170, 400)
Test.Release()
Test.Frames(1)
local released = X()
Test.Frames(3)
assert(X() > released, "it glides on after the release")
Test.Frames(60)
assert(move.isMoveEnd, "the glide stops")
local stopped = X()
Test.Frames(5)
assert(math.abs(X() - stopped) < 1e-3, "and stays stopped")
Test.Screenshot("build/screenshots/scenario-city-pan-after.png")
assert(Row(400) ~= before, "the frame shows the city moved")

-- Far to the left: the view stops at the bound for its size (maxX + (maxField - size) / 1.5).
for _ = 1, 4 do
    Test.Press(300, 400)
    Test.Frames(1)
    for step = 1, 8 do
        Test.Move(300 - 30 * step, 400)
        Test.Frames(1)
    end
    Test.Release()
    Test.Frames(20)
end
local bound = move.maxX + (move.maxField - view.orthographicSize) / 1.5
assert(math.abs(X() - bound) < 0.01, string.format("stopped at %f, the bound is %f", X(), bound))

-- Two fingers spreading zoom in, a step a frame; the wheel zooms out, up to the largest size.
local size = view.orthographicSize
Test.Press(150, 400, 0)
Test.Press(210, 400, 1)
Test.Frames(1)
for step = 1, 5 do
    Test.Move(150 - 10 * step, 400, 0)
    Test.Move(210 + 10 * step, 400, 1)
    Test.Frames(1)
end
assert(math.abs(view.orthographicSize - (size - 0.5)) < 1e-4,
    string.format("five spreading frames: %f from %f", view.orthographicSize, size))
assert(Client.SceneMove.isTouchTwo)
Test.Release(0)
Test.Release(1)
Test.Frames(2)
Test.Screenshot("build/screenshots/scenario-city-zoomed.png")
size = view.orthographicSize
Test.Wheel(0, 1)
Test.Frames(1)
assert(math.abs(view.orthographicSize - (size + 0.2)) < 1e-4, "a notch of the wheel")
Test.Wheel(0, 20)
Test.Frames(1)
assert(view.orthographicSize == move.maxFov, "no further out than the largest size")

-- A tap on the city reaches the scripts.
local taps = City.taps
Test.Press(180, 420)
Test.Frames(1)
Test.Release()
Test.Frames(1)
assert(City.taps == taps + 1, "the tap reached the city's handler")
