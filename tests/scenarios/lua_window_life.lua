-- A Lua window in the real client: made on the window's object, started before its first frame with the open
-- replayed, hidden, shown, closed into the cache, reopened from it and disposed, items served before the window.
local M = Client.GameFrameWork.WinsManager.instance
local L = Client.GameFrameWork.LayerManager.instance
log = {}
local function Class(prefix, names)
    local class = {}
    for _, name in ipairs(names) do
        class[name] = function(self) log[#log + 1] = prefix .. name end
    end
    return class
end
local W = Class("", {"OnBaseAwake", "InitWins", "OnBaseEnter", "OnBaseAddEvent", "OnBaseRemoveEvent", "OnBasePause",
    "OnBaseResume", "OnBaseExit", "OnBaseDispose"})
function W:OnBaseStart() log[#log + 1] = "OnBaseStart" return 3 end
local I = Class("item:", {"InitWins", "OnBaseEnter", "OnBaseRemove", "OnBaseDispose"})
local cache = Client.GameFrameWork.LuaManager.DictPathToMetaTable
cache["Test.LuaWin"] = W
cache["Test.LuaPart"] = I

local function Take()
    local text = table.concat(log, " ")
    log = {}
    return text
end

local object = Engine.SceneObject("LuaWin")
object:SetActive(false)
local window = object:AddComponent(Client.GameFrameWork.LuaWindows)
window.luaPath = "Test.LuaWin"
local part = Engine.SceneObject("part")
part.transform:SetParent(object.transform, false)
part:SetActive(false)
part:AddComponent(Client.GameFrameWork.LuaItems).luaPath = "Test.LuaPart"
object:SetActive(true)
local path = "UI/Test/LuaWin.prefab"
M:RealyOpenWin(object, path, L.UI, "data", nil)
assert(Take() == "OnBaseAwake item:InitWins InitWins", "created and registered")
assert(not window.isAlive, "open, but not ready for scripts before OnBaseStart")
Test.Frames(1)
local started = Take()
assert(started == "OnBaseStart item:OnBaseEnter OnBaseEnter OnBaseAddEvent", "started: " .. started)
assert(window.isAlive, "ready once started")
assert(window._luaInstance.paramTable == "data" and window.WinUpdateId == 3)
M:HideWin(path, nil)
M:ShowWin(path, nil)
assert(Take() == "OnBasePause OnBaseResume")
M:CloseWin(path, false)
Test.WaitUntil(function() return not window.isAlive end)
assert(Take() == "OnBaseRemoveEvent item:OnBaseRemove OnBaseExit", "closed")
M:RealyOpenWin(nil, path, L.UI, "again", nil)
assert(Take() == "item:OnBaseEnter OnBaseEnter OnBaseAddEvent", "reopened from the cache")
M:KillWin(window)
Test.Frames(1)
assert(Take() == "item:OnBaseDispose OnBaseDispose", "disposed")
assert(not M:HasInstance(path))
