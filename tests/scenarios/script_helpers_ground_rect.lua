-- DrawRect fills a rectangle on the ground from a render callback, and the ground-plane ray of a viewport point
-- lands where the rectangle is drawn.
local L = Client.LuaManager

-- A perspective camera looking down at the ground from the south.
local camera = Engine.Camera.main
camera.orthographic = false
camera.fieldOfView = 60
camera.transform.position = Engine.Vector3(0, 8, -6)
camera.transform.eulerAngles = Engine.Vector3(50, 0, 0)

local hit, hx, hy, hz = L.ViewportPosPlaneRaycast(0.7, 0.35, 0, camera)
assert(hit and math.abs(hy) < 1e-4, "the ray reaches the ground")
-- The ground point seen again through the camera is the same viewport point.
local marker = Engine.SceneObject("marker")
marker.transform.position = Engine.Vector3(hx, hy, hz)
local vx, vy = L.GetViewportPoint(camera, marker.transform)
assert(math.abs(vx - 0.7) < 1e-3 and math.abs(vy - 0.35) < 1e-3, string.format("%.4f, %.4f", vx, vy))

local half = 0.3
Client.LuaManager.mainTable.AddOnRenderFun(function()
    L.DrawRect(hx - half, hz - half, 2 * half, 2 * half, Engine.Color(0, 1, 0, 1))
end, "rect")
Test.Frames(2)
Test.Screenshot("build/screenshots/script_helpers_ground_rect.png")
local r, g, b = Test.Pixel(math.floor(0.7 * 360), math.floor(0.35 * 640))
assert(g > 200 and r < 60 and b < 60, string.format("the rectangle is under the ray's point: %d, %d, %d", r, g, b))
r, g, b = Test.Pixel(math.floor(0.3 * 360), math.floor(0.35 * 640))
assert(g < 100, "and not elsewhere")

-- Half transparent: blended over the ground's colour.
Client.LuaManager.mainTable.RemoveOnRenderFun("rect")
Client.LuaManager.mainTable.AddOnRenderFun(function()
    L.DrawRect(hx - half, hz - half, 2 * half, 2 * half, Engine.Color(0, 1, 0, 0.5))
end, "rect")
local background = {Test.Pixel(10, 10)}
Test.Frames(1)
r, g = Test.Pixel(math.floor(0.7 * 360), math.floor(0.35 * 640))
assert(math.abs(g - (255 + background[2]) / 2) < 12 and math.abs(r - background[1] / 2) < 12, r .. ", " .. g)

-- The pointer in screen pixels, and no widget under it.
Test.Move(100, 200)
Test.Frames(1)
local mx, my = L.GetMousePos()
assert(mx == 100 and my == 200, mx .. ", " .. my)
assert(not L.IsOverUI() and not L.IsOverCanvas())

-- Looking up, the ray never meets the ground.
camera.transform.eulerAngles = Engine.Vector3(-30, 0, 0)
hit, hx, hy, hz = L.ViewportPosPlaneRaycast(0.5, 0.5, 0, camera)
assert(not hit and hx == 0 and hy == 0 and hz == 0)
