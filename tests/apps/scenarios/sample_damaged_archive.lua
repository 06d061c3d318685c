-- scenario: from the boot
-- A first start whose shipped archives are damaged: the unpacking fails behind its alert, and the scripts never
-- start on the broken install, though the player has logged in.
Test.WaitUntil(function() return Test.LogIn ~= nil end)
Test.LogIn()
local Alert = Client.GameFrameWork.GameAlert
-- The unpacker tries each archive again on the clock (ten tries, 200 ms apart), not on frames, so give it time.
Test.WaitUntil(function()
    local object = Alert.alertObject()
    return object ~= nil and object:GetComponent(Alert).isShow
end, 20000)
Test.Frames(30)
for _, event in ipairs(Test.Events()) do
    assert(event.name ~= "START_GAME_LUA_MAIN", "the scripts were started on a failed install")
end
local StartUp = require("game.start_up")
assert(StartUp.state == "unpacking" and not StartUp.unpacked, "the start-up: " .. StartUp.state)
assert(not Client.PersistentFileUtil.IsExistFile("ABAsset/PackageVersion.txt"), "no install is recorded as whole")
