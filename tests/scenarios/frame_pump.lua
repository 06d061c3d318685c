-- Every frame the client calls the main table: "Update" with the frame's whole milliseconds, whether Escape was
-- released and the server time; then "LateUpdate"; "FixedUpdate" on every physics step; "OnRenderObject" after the
-- camera has drawn.
local game = Client.LuaManager.mainTable
local calls = {update = 0, late = 0, fixed = 0, render = 0}
-- The sample's main table calls what joins its lists from its own frame functions.
game.AddUpdateFun(function() calls.update = calls.update + 1 end, "u")
game.AddLateUpdateFun(function() calls.late = calls.late + 1 end, "l")
game.AddFixedUpdateFun(function() calls.fixed = calls.fixed + 1 end, "f")
game.AddOnRenderFun(function() calls.render = calls.render + 1 end, "r")

Test.Frames(10)
-- "OnRenderObject" follows each camera: the scene's and the UI's.
local cameras = 0
local found = Engine.SceneObject.FindObjectsOfType(Engine.Camera)
for i = 0, #found - 1 do
    if found[i].isActiveAndEnabled then cameras = cameras + 1 end
end
assert(calls.update == 10 and calls.late == 10 and calls.render == 10 * cameras, string.format(
    "update %d, late %d, render %d in 10 frames with %d cameras", calls.update, calls.late, calls.render, cameras))
-- 1/30 s a frame over fixed steps of 0.02 s.
assert(calls.fixed >= 15 and calls.fixed <= 17, "fixed steps: " .. calls.fixed)
-- 33.3 ms arrives truncated; no server time before the first sync.
assert(game.frameMs == 33, "frame time " .. game.frameMs)
assert(game.serverMs == 0 and game.escapePressed == false)

Test.Key("escape")
Test.Frames(1)
assert(game.escapePressed == true, "Escape released reaches Update")
Test.Frames(1)
assert(game.escapePressed == false)
