-- The follow camera as the scripts drive it: a target move glides there, and a move to the "no move" point starts
-- nothing.
local target = Engine.SceneObject("target")
local rig = Engine.SceneObject("rig")
rig:SetActive(false)
rig.transform.position = Engine.Vector3(0, 5, -10)
local neck = Engine.SceneObject("CameraNeck")
neck.transform:SetParent(rig.transform, false)
local lens = Engine.SceneObject("lens")
lens.transform:SetParent(neck.transform, false)
lens:AddComponent(Engine.Camera).enabled = false
local control = rig:AddComponent(Client.CameraControler)
control.lookAtTarget = target.transform
control.isAutoRotation = false
rig:SetActive(true)

local none = Client.CameraControler.OUT_POINT
assert(none.x == -1000 and none.y == -1000 and none.z == -1000, "the no-move point")
control:PointToPos(none)
Test.Frames(10)
assert(Engine.Vector3.Distance(target.transform.position, Engine.Vector3(0, 0, 0)) < 1e-5, "no move was started")

control:PointToPos(Engine.Vector3(4, 0, 0))
Test.Frames(10)
local x = target.transform.position.x
assert(x > 0 and x < 4, "the target glides, at " .. x)
control:ForceUpdatePosition()
Test.Frames(1)
assert(target.transform.position.x == 4, "a forced step snaps the move")
assert(Engine.Vector3.Distance(rig.transform.position, Engine.Vector3(4, 5, -10)) < 1e-4, "and the rig")
Engine.SceneObject.Destroy(rig)
Engine.SceneObject.Destroy(target)
