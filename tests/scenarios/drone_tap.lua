-- A tap on the idle battle's drone reaches its click through the pointer events: a ray from the camera meets its
-- collider. A canvas graphic over the drone takes the tap for itself, and a tap beside the drone meets nothing.
local camera = Engine.Camera.main
camera.orthographic = true
camera.orthographicSize = 2
camera.transform.position = Engine.Vector3(0, 0, -10)
camera.transform.eulerAngles = Engine.Vector3(0, 0, 0)

-- A one-unit box at the centre: 160 pixels across on a 360x640 screen, round (180, 320).
local drone = Engine.SceneObject("drone")
drone:AddComponent(Engine.BoxCollider)
drone:AddComponent(Client.JovScripts.Logic.Battle.DroneBehaviour)
local clicks = 0
Client.JovScripts.Logic.Battle.AFKBattleHelper.SetDroneCollectCallback(drone, function() clicks = clicks + 1 end)

Test.Frames(1)
Test.Tap(180, 320)
assert(clicks == 1, "a tap on the drone is its click: " .. clicks)
Test.Tap(180, 500)
assert(clicks == 1, "a tap beside the drone is not")
Test.Tap(200, 300)
assert(clicks == 2, "anywhere on the drone counts: " .. clicks)

-- A panel over the upper half of the screen, which covers the drone's upper half.
local Stages = Test.Require("stages")
local root = Stages.Canvas()
local panel = Stages.Stretched(root, "Panel", 0, 0.5, 1, 1)
panel:AddComponent(Engine.Image).color = Engine.Color(0, 0, 1, 0.5)
Test.Frames(1)
Test.Tap(180, 360)
assert(clicks == 2, "a tap on the panel does not reach the drone behind it: " .. clicks)
Test.Press(180, 280)
Test.Frames(1)
assert(not Engine.EventSystem.IsPointerOverGameObject(), "a pointer over the drone is not over the UI")
Test.Release()
Test.Frames(1)
assert(clicks == 3, "the drone's part below the panel still takes taps: " .. clicks)

-- A drone that has no click callback takes the tap quietly.
Client.JovScripts.Logic.Battle.AFKBattleHelper.SetDroneCollectCallback(drone, nil)
Test.Tap(180, 280)
assert(clicks == 3)
Engine.SceneObject.Destroy(root)
Engine.SceneObject.Destroy(drone)
