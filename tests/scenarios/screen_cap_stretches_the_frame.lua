-- scenario: size 1920x1080
-- A cap on the screen's long side draws the frame at the capped size and stretches it over the window, as a phone
-- does below its screen's resolution; touches on the window reach the frame at the stretched place.
local platform = Client.GameFrameWork.PlatformManager.instance
assert(platform.screenWidth == 1920 and platform.screenHeight == 1080, "Init took the window's size")
assert(Engine.Screen.width == 1920 and Engine.Screen.height == 1080)

local camera = Engine.Camera.main
camera.backgroundColor = Engine.Color(1, 1, 1, 1)
camera.clearFlags = Engine.CameraClearFlags.SolidColor

-- A red panel of 500x281 frame pixels in the bottom left corner, with a button on it.
local root = Test.Require("stages").Canvas()
local panel = Engine.SceneObject("Panel")
panel.transform:SetParent(root.transform, false)
local rect = panel:AddComponent(Engine.RectTransform)
rect.anchorMin = Engine.Vector2(0, 0)
rect.anchorMax = Engine.Vector2(0, 0)
rect.pivot = Engine.Vector2(0, 0)
rect.anchoredPosition = Engine.Vector2(0, 0)
rect.sizeDelta = Engine.Vector2(500, 281)
panel:AddComponent(Engine.Image).color = Engine.Color(1, 0, 0, 1)
local clicks = 0
panel:AddComponent(Client.ButtonEx).onClick:Add(function() clicks = clicks + 1 end)

local function Red(x, y)
    local r, g, b = Test.Pixel(x, y)
    return r > 200 and g < 60 and b < 60
end
local function White(x, y)
    local r, g, b = Test.Pixel(x, y)
    return r > 200 and g > 200 and b > 200
end

Test.Frames(2)
assert(Red(400, 200) and White(600, 400), "uncapped, the panel covers 500x281 of the window")

platform.curMaxScreenSize = 1000
Test.Frames(2)
assert(Engine.Screen.width == 1000 and Engine.Screen.height == 562,
    string.format("the frame is drawn at the capped size: %dx%d", Engine.Screen.width, Engine.Screen.height))
assert(platform.screenWidth == 1920 and platform.screenHeight == 1080, "the stored screen size stays")
Test.Screenshot("build/screenshots/screen_cap_stretches_the_frame.png")
-- The frame fills the window: the panel now covers nearly half of it each way, and the far corner is drawn.
assert(Red(2, 2) and Red(900, 500), "the panel is stretched with the frame")
assert(White(1000, 580) and White(1917, 1077) and White(2, 1077), "the rest of the window shows the frame's background")

Test.Tap(900, 500)
assert(clicks == 1, "a touch on the stretched panel reaches it: " .. clicks)
Test.Tap(1000, 580)
assert(clicks == 1, "a touch beside it does not")

platform.curMaxScreenSize = 1000  -- The same cap again does nothing.
platform.curMaxScreenSize = 2400  -- A cap above the long side changes nothing either.
Test.Frames(1)
assert(Engine.Screen.width == 1000 and Engine.Screen.height == 562)
Engine.SceneObject.Destroy(root)
