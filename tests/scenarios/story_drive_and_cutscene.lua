-- The sample's story: the script drives the car, with the rig following, into the gate; the cut-scene bound there
-- takes the main camera and gives it back; held against the wall, the car frees itself. On the way the label
-- follows the car, a path and the visibility changes reach the script, and the attack shapes draw round the car.
local Story = require("game.screens.story")
Story.Open()
Test.WaitUntil(function() return Story.phase == "driving" end, 300)
local camera = Story.camera
local rest = camera.transform.localPosition
local rig = Story.rig

-- Driving: the car goes forward under the script's input and the rig follows it.
local startZ = Story.car.transform.position.z
local rigZ = rig.transform.position.z
Test.Frames(30)
assert(Story.car.transform.position.z > startZ + 0.5, "the script drives the car forward")
assert(rig.transform.position.z > rigZ + 0.3, "the rig follows the car")
assert(rig.transform.position.z < Story.car.transform.position.z - 5, "from behind")

-- The label rides over the car and follows it on screen; a path is kept; watched objects report coming into view.
assert(Story.label.sceneObject.activeSelf, "the label shows")
local labelAt = Story.label.anchoredPosition
rig.pause = true  -- Hold the camera still while the car moves on.
Test.Frames(10)
assert((Story.label.anchoredPosition - labelAt).magnitude > 1, "the label follows the car on screen")
-- The label belongs to the story's picture: a window opened over the story covers it.
local function LabelColour()
    local canvas = Story.hud.sceneObject:GetComponent(Engine.Canvas)
    local at = Story.label.transform.position  -- Pixels on an overlay canvas.
    if canvas.renderMode ~= Engine.RenderMode.ScreenSpaceOverlay then at = camera:WorldToScreenPoint(at) end
    local r, g, b = Test.Pixel(math.floor(at.x), math.floor(at.y))
    return r > 200 and g > 180 and b < 100, string.format("%d,%d,%d", r, g, b)
end
local yellow, seen = LabelColour()
assert(yellow, "the label shows yellow: " .. seen)
local windows = Client.GameFrameWork.WinsManager.instance
local NOTICE = "UI/Sample/Notice.prefab"
windows:OpenWin(NOTICE, Client.GameFrameWork.LayerManager.instance.UI)
Test.WaitUntil(function() local w = windows:GetWin(NOTICE); return w and w.isAlive end)
Test.Frames(2)
yellow, seen = LabelColour()
assert(not yellow, "the window covers the label: " .. seen)
windows:CloseWin(NOTICE, false)
Test.WaitUntil(function() local w = windows:GetWin(NOTICE); return not (w and w.isAlive) end)
rig.pause = false
Test.WaitUntil(function() return Story.seeker.ResultPath ~= nil end, 60)
assert(Story.seeker.ResultPath.vectorPath.Count >= 2, "a path reached the script")
assert(#Story.seen >= 1, "objects coming into view reached the script")
-- The attack shapes draw round the car, on the plane at its height: the circle's edge beside it changes colour.
local function Beside()
    local car = Story.car.transform.position
    local p = camera:WorldToScreenPoint(Engine.Vector3(car.x - 2, car.y, car.z))
    return Test.Pixel(math.floor(p.x), math.floor(p.y))
end
rig.pause = true
Test.Frames(1)
local r1, g1, b1 = Beside()
Story.shapes.enabled = false
Test.Frames(1)
local r0, g0, b0 = Beside()
Story.shapes.enabled = true
rig.pause = false
assert(math.abs(r1 - r0) + math.abs(g1 - g0) + math.abs(b1 - b0) > 20,
       string.format("the shapes draw: %d,%d,%d over %d,%d,%d", r1, g1, b1, r0, g0, b0))
Test.Screenshot("build/screenshots/story_drive.png")

-- The gate: the cut-scene takes the camera, shows its shots and gives the camera back.
Test.WaitUntil(function() return Story.phase ~= "driving" end, 600)
local carHit = false
for _, name in ipairs(Story.gateHits) do carHit = carHit or name == "Car" end
assert(carHit, "the gate tells the script: " .. table.concat(Story.gateHits, ", "))
Test.Frames(2)
assert(Story.brain.enabled, "the cut-scene switched the camera's brain on")
local wide = Story.root.transform:Find("CutScene/Wide").position
assert((camera.transform.position - wide).magnitude < 0.5, "the camera shows the wide shot")
Test.Screenshot("build/screenshots/story_cut.png")
Test.WaitUntil(function() return Story.phase == "pushing" end, 300)
Test.Frames(1)
assert(not Story.brain.enabled, "the brain is off again")
assert((camera.transform.localPosition - rest).magnitude < 1e-3, "the camera is back on its rig")

-- Against the wall, asked to turn round: the car turns itself away and drives off.
Test.WaitUntil(function() return Story.phase == "freed" end, 900)
assert(Story.pressed, "the car stood against the wall before it got away")
local heading = Story.car.transform.forward
assert(heading.z < -0.5, "it faces away from the wall: " .. tostring(heading))
Test.Screenshot("build/screenshots/story_freed.png")
