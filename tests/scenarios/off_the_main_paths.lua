-- What a real game's scripts do off the main paths, in one run: a download that fails and whose error record the
-- script drops, an unknown scene and then a real change, an unknown window and then a real one, `:Add` on list
-- members of three kinds, a callback kept across a soft restart, and nil for texts that may be missing. Nothing
-- crashes, waits for ever or is lost.
local levels = Client.LevelManagerAddMode.instance
local M = Client.GameFrameWork.WinsManager.instance
local L = Client.GameFrameWork.LayerManager.instance
local Move = Client.JovScripts.Logic.Battle.BattleMoveHelper

if Test.run == 2 then
    -- The old VM's callback is gone, not a function of a closed VM that raises when read.
    assert(Move.OnMovePathEnd == nil, "the path-end callback outlived the restart")
    Move.OnMovePathEnd = function() end
    assert(type(Move.OnMovePathEnd) == "function", "the new scripts can set it again")
    return
end

-- A download that cannot connect: its error callback runs once, and the record it was given outlives nothing.
Client.GameFrameWork.ResManager.instance:InitCDNList({"http://127.0.0.1:9/"})
local failures = 0
Client.GameFrameWork.EngineWebRequestManager.instance:GetWithNormal("x.txt", function() error("it succeeded") end,
    function() failures = failures + 1 end, nil)
Test.WaitUntil(function() return failures > 0 end, 6000)
collectgarbage()
Test.Frames(5)
collectgarbage()
assert(failures == 1, "the error callback ran " .. failures .. " times")

-- An unknown scene leaves the current one; the next change works.
local function Scene(name) Client.LuaScene({Init = function() end}, name .. ".scene") end
Scene("City")
Scene("Harbor")
levels:LoadLevel("City.scene")
Test.WaitUntil(function() return Engine.SceneObject.Find("City") ~= nil end, 300)
levels:LoadLevel("NoSuch.scene")
Test.Frames(3)
assert(levels.curSceneName == "City.scene", "the unknown scene replaced " .. tostring(levels.curSceneName))
levels:LoadLevel("Harbor.scene")
Test.WaitUntil(function() return Engine.SceneObject.Find("Harbor") ~= nil end, 300)
assert(levels.curSceneName == "Harbor.scene", "the change after the unknown scene was dropped")

-- An unknown window answers none; a real one opens after it.
local unknown, answered = "UI/NoSuch/NoSuch.prefab", false
M:OpenWin(unknown, L.UI, nil, function(window) answered = window == nil end)
Test.WaitUntil(function() return answered end, 90)
local NOTICE, window = "UI/Sample/Notice.prefab", nil
M:OpenWin(NOTICE, L.UI, nil, function(w) window = w end)
Test.WaitUntil(function() return window ~= nil end, 90)
assert(window.winName == NOTICE)
M:CloseWin(NOTICE, true)

-- List members are the objects' own lists: texts, numbers and records.
local residents = levels.addModeSceneName
residents:Add("Harbor.scene")
assert(levels.addModeSceneName[levels.addModeSceneName.Count - 1] == "Harbor.scene", "a text added")
local grid = Engine.SceneObject("Grid"):AddComponent(Client.UITableSimple)
grid.sizeList:Add(1.5)
assert(grid.sizeList.Count == 1 and grid.sizeList[0] == 1.5, "a number added")
local hotel = Engine.SceneObject("Hotel"):AddComponent(Client.GameFrameWork.HotelDrawRender)
hotel.AddOtherPoints:Add(Engine.Vector3(1, 2, 3))
assert(hotel.AddOtherPoints[0] == Engine.Vector3(1, 2, 3), "a vector added")

-- nil for a text that may be missing reaches the member as missing.
local LuaManager = Client.GameFrameWork.LuaManager
local nils = {
    {"CheckSSLError", function() return LuaManager.CheckSSLError(nil) end},
    {"ReduceHttps", function() return LuaManager.ReduceHttps(nil) end},
    {"StopLoadAsset", function() return Client.GameFrameWork.AssetManager.StopLoadAsset(nil) end},
    {"GetStringForBytes", function() return Client.GameFrameWork.StringUtil.GetStringForBytes(nil) end},
    {"IsBracketsAndArab", function() return Client.GameFrameWork.StringUtil.IsBracketsAndArab(nil) end},
}
for _, case in ipairs(nils) do
    local ok, e = pcall(case[2])
    assert(ok, case[1] .. "(nil) raised: " .. tostring(e))
end

-- A callback kept by the client across a soft restart.
Move.OnMovePathEnd = function() end
Client.GameFrameWork.GameManager.instance:RestartGame()
Test.Frames(600)
error("the soft restart never tore the game down")
