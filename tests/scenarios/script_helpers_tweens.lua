-- The tween helpers of the script API run real tweens on the scene: moves, callbacks with a parameter, updates,
-- stops that complete or not, a changed end, an end that follows a target, and material colours.
local L = Client.LuaManager
local function Near(a, b) return math.abs(a - b) < 1e-3 end

local go = Engine.SceneObject("mover")
local tween = L.TweenMove(go.transform, 3, 0, 0, 1)
L.SetTweenEase(tween, Engine.Ease.Linear)
local got, updates = nil, 0
L.SetTweenOnComplete(tween, function(parameter) got = parameter end, "done")
L.TweenOnUpdate(tween, function() updates = updates + 1 end)
Test.Frames(15)  -- Half a second at 1/30 s a frame.
local x = L.GetPos(go.transform)
assert(x > 1 and x < 2, "half way: " .. x)
assert(updates > 0 and got == nil)
-- A new end and a longer time, from where it is.
L.TweenChangeVector3EndValue(tween, 0, 6, 0, 2, true)
L.StopTween(tween, true)
local sx, sy = L.GetPos(go.transform)
assert(Near(sx, 0) and Near(sy, 6) and got == "done", string.format("completed at %g, %g", sx, sy))

-- Stopped without completing: it stays where it was.
local other = L.TweenMove(go.transform, 9, 9, 9, 1)
Test.Frames(3)
L.StopTween(other, false)
local px, py, pz = L.GetPos(go.transform)
Test.Frames(3)
local qx, qy, qz = L.GetPos(go.transform)
assert(px == qx and py == qy and pz == qz and px < 9)

-- Following a target that moves, until the target is gone.
local target = Engine.SceneObject("target")
target.transform.position = Engine.Vector3(-4, 0, 0)
local follow = L.TweenMove(go.transform, 0, 0, 0, 0.5)
L.SetTweenEase(follow, Engine.Ease.Linear)
L.TweenUpdateFollowTarget(follow, target.transform, false)
Test.Frames(3)
target.transform.position = Engine.Vector3(5, 5, 0)
Test.Frames(20)
local fx, fy = L.GetPos(go.transform)
assert(Near(fx, 5) and Near(fy, 5), string.format("followed to %g, %g", fx, fy))

-- Material colours, as floats and as bytes.
local material = Engine.Material(Engine.Shader.Find("Sprites/Default"))
local id = Engine.Shader.PropertyToID("_Color")
L.MatSetColor32(material, id, 255, 0, 51, 255)
local c = material:GetColor("_Color")
assert(c.r == 1 and c.g == 0 and Near(c.b, 0.2))
L.MatTweenColor(material, id, 0.2, 0, 1, 0, 1)
Test.Frames(8)
c = material:GetColor("_Color")
assert(Near(c.g, 1) and Near(c.r, 0), string.format("%g %g", c.r, c.g))
