-- The sample's story: the car at the gate plays the cut-scene bound there, which takes the main camera and gives it
-- back. Meanwhile the label follows the car, and a path and the visibility changes reach the script.
local Story = require("game.screens.story")
Story.Open()
Test.WaitUntil(function() return Story.phase == "driving" end, 300)
local camera = Story.camera
local rest = camera.transform.localPosition

-- The label rides over the car and follows it on screen; a path is kept; watched objects report coming into view.
Test.Frames(2)
local labelAt = Story.label.anchoredPosition
assert(Story.label.sceneObject.activeSelf, "the label shows")
Story.rig.pause = true  -- Hold the camera still, so that the car moves on screen.
Story.car.transform.position = Story.car.transform.position + Engine.Vector3(1.5, 0, 0)
Test.Frames(2)
assert((Story.label.anchoredPosition - labelAt).magnitude > 1, "the label follows the car on screen")
Story.rig.pause = false
Test.WaitUntil(function() return Story.seeker.ResultPath ~= nil end, 60)
assert(Story.seeker.ResultPath.vectorPath.Count >= 2, "a path reached the script")
assert(#Story.seen >= 1, "objects coming into view reached the script")

Test.Frames(1)
Test.Screenshot("build/screenshots/story_drive.png")

-- The gate: the cut-scene takes the camera, shows its shots and gives the camera back.
local gate = Story.root.transform:Find("Gate").position
Story.car.transform.position = Engine.Vector3(gate.x, Story.car.transform.position.y, gate.z)
Test.WaitUntil(function() return Story.phase ~= "driving" end, 60)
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
