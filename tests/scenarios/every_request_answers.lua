-- Requests with bad input end all the same: each callback runs once, with none and the caller's parameter, never
-- inside the call that made it, and a real request of the same kind works afterwards. A load callback that
-- releases its own path and loads it again gets its new answer, and a soft restart right after waits for nothing.
local A = Client.GameFrameWork.AssetManager
local levels = Client.LevelManagerAddMode.instance
local M = Client.GameFrameWork.WinsManager.instance
local L = Client.GameFrameWork.LayerManager.instance
local manager = Client.GameFrameWork.GameManager.instance
local CRATE = "UI/Crate/Crate.prefab"

if Test.run == 2 then
    assert(manager:useTime() < 1, "the restart waited " .. manager:useTime() .. " s for loads")
    return
end

-- Counts the answers of one request and keeps the last.
local function Answer()
    local answer = {count = 0}
    answer.back = function(asset, parm)
        answer.count, answer.asset, answer.parm = answer.count + 1, asset, parm
    end
    return answer
end
local function Ended(answer, parm, what)
    Test.WaitUntil(function() return answer.count > 0 end, 30)
    Test.Frames(2)
    assert(answer.count == 1, what .. " answered " .. answer.count .. " times")
    assert(answer.asset == nil, what .. " gave an asset")
    assert(answer.parm == parm, what .. " lost its parameter")
end

-- The asset facade.
local one, sprites, background, common = Answer(), Answer(), Answer(), Answer()
A.LoadAsset("UI/NoSuch/NoSuch.prefab", one.back, "one")
A.LoadSpritesAsset("NoSuch_A/none.png", sprites.back, "sprites")
A.LoadAssetBackground("UI/NoSuch/Other.prefab", background.back, "background")
Client.GameFrameWork.CommonAssetManager.LoadCommonAsset("", common.back, "common")
assert(one.count + sprites.count + background.count + common.count == 0, "answered inside the call")
Ended(one, "one", "LoadAsset")
Ended(sprites, "sprites", "LoadSpritesAsset")
Ended(background, "background", "LoadAssetBackground")
Ended(common, "common", "LoadCommonAsset")

local each, all = {}, 0
A.LoadAssets({"UI/NoSuch/NoSuch.prefab", CRATE}, function(parm)
    assert(parm == "batch")
    all = all + 1
end, function(asset, parm) each[#each + 1] = asset ~= nil end, "batch")
Test.WaitUntil(function() return all > 0 end, 60)
Test.Frames(3)
assert(all == 1 and #each == 2, "all-done " .. all .. " times after " .. #each .. " answers")
assert(each[1] ~= each[2], "one asset and one none")

-- Release and reload inside the callback: the new request is answered, and nothing is left loading.
local reloaded
A.LoadAsset(CRATE, function(asset)
    A.DestroyAsset(CRATE)
    A.LoadAsset(CRATE, function(again) reloaded = again end, nil)
end, nil)
Test.WaitUntil(function() return reloaded ~= nil end, 60)
assert(A.GetAssetBundleLoadingCount() == 0, "bundles still loading: " .. A.GetAssetBundleLoadingCount())

-- Windows: an unknown template answers none and blocks nothing; a real one opens after it.
local opened = Answer()
M:OpenWin("UI/NoSuch/NoSuch.prefab", L.UI, nil, opened.back)
Ended(opened, nil, "OpenWin")
assert(not M:isWindowShowing("UI/NoSuch/NoSuch.prefab"), "the unknown window still counts as loading")
local NOTICE, window = "UI/Sample/Notice.prefab", nil
M:OpenWin(NOTICE, L.UI, nil, function(w) window = w end)
Test.WaitUntil(function() return window ~= nil end, 90)
assert(window.winName == NOTICE)
M:CloseWin(NOTICE, true)
-- A second open while the template loads gets the window that load opens.
local LANGUAGE, got = "UI/Sample/Language.prefab", {}
M:RealyOpenWin(LANGUAGE, L.UI, nil, function(w) got[#got + 1] = w end, nil, nil)
M:RealyOpenWin(LANGUAGE, L.UI, nil, function(w) got[#got + 1] = w end, nil, nil)
Test.WaitUntil(function() return #got == 2 end, 90)
assert(got[1] == got[2] and got[1].winName == LANGUAGE, "both opens get the one window")
M:CloseWin(LANGUAGE, true)

-- Scenes: an unknown scene leaves the current one as it was, hooks and frame functions included.
local log, ticks = {}, 0
local city = {}
for _, hook in ipairs({"BeforeInit", "Init", "BeforeDispose", "Dispose", "BeforeReEnter", "ReEnter", "BeforeExit",
                       "Exit"}) do
    city[hook] = function() log[#log + 1] = hook end
end
city.Update = function() ticks = ticks + 1 end
Client.LuaScene(city, "City.scene")
levels:LoadLevel("City.scene")
Test.WaitUntil(function() return levels.curSceneName == "City.scene" and Engine.SceneObject.Find("City") end, 300)
Test.Frames(2)
log = {}
levels:LoadLevel("NoSuch.scene")
assert(levels.curSceneName == "City.scene", "the current scene is " .. tostring(levels.curSceneName))
local before = ticks
Test.Frames(3)
assert(ticks > before, "the city's frame function was removed")
assert(#log == 0, "hooks ran: " .. table.concat(log, " "))
local added = Answer()
levels:LoadAddLevel("NoSuch.scene", added.back)
Ended(added, nil, "LoadAddLevel")
levels:LoadLevel("Harbor.scene")
Test.WaitUntil(function() return Engine.SceneObject.Find("Harbor") ~= nil end, 300)
assert(levels.curSceneName == "Harbor.scene", "the next change was dropped")
assert(table.concat(log, " ") == "BeforeDispose Dispose", "the city left with " .. table.concat(log, " "))

manager:RestartGame()
Test.Frames(600)
error("the soft restart never tore the game down")
