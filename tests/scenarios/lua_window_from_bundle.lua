-- Two of the sample's Lua windows loaded from their bundles, asked for in the same frame: the queue does one
-- operation a frame, the window events and the Lua hooks come in order, a close waits for the open freeze, a
-- reopen comes from the cache without a load, and disposal reaches the Lua class.
local bus = Client.EventManager.instance
local M = Client.GameFrameWork.WinsManager.instance
local L = Client.GameFrameWork.LayerManager.instance
local NOTICE, LANGUAGE = "UI/Sample/Notice.prefab", "UI/Sample/Language.prefab"
local frame = 0
Client.LuaManager.mainTable.AddUpdateFun(function() frame = frame + 1 end, "frames")

local log, frames = {}, {}
local function Note(what)
    log[#log + 1] = what
    frames[what] = frames[what] or frame
end
for _, name in ipairs({"WINDOW_LIFE_READY_OPEN", "WINDOW_LOAD", "WINDOW_LOAD_COMPLEGE", "WINDOW_OPEN",
                       "WINDOW_LIEF_READY_CLOSE", "WINDOW_CLOSE", "WINDOW_SHOW", "WINDOW_HIDE"}) do
    bus:AddHandler(name, function(_, event, args)
        local subject = args[0]
        local path = type(subject) == "string" and subject or subject.winName
        Note(path:match("(%w+)%.prefab") .. ":" .. event)
    end)
end
-- One logging class for both windows, in place of their own.
local Class = {}
for _, hook in ipairs({"InitWins", "OnBaseEnter", "OnBaseAddEvent", "OnBaseRemoveEvent", "OnBaseOpenForzenComplete",
                       "OnBaseExit", "OnBaseDispose"}) do
    Class[hook] = function(self) Note(self.window.winName:match("(%w+)%.prefab") .. "." .. hook) end
end
function Class:OnBaseStart()
    Note(self.window.winName:match("(%w+)%.prefab") .. ".OnBaseStart")
    return 0
end
local cache = Client.GameFrameWork.LuaManager.DictPathToMetaTable
cache["game.windows.notice"], cache["game.windows.language"] = Class, Class
local function Take()
    local text = table.concat(log, " ")
    log = {}
    return text
end
local function Alive(path) return function() local w = M:GetWin(path); return w and w.isAlive end end

M:OpenWin(NOTICE, L.UI)
M:OpenWin(LANGUAGE, L.UI)
Test.WaitUntil(Alive(LANGUAGE))
Test.WaitUntil(function() return frames["Language.OnBaseOpenForzenComplete"] ~= nil end)
local opened = Take()
local function Opening(name)
    return table.concat({name .. ":WINDOW_LOAD_COMPLEGE", name .. ".InitWins", name .. ":WINDOW_OPEN",
                         name .. ".OnBaseStart", name .. ".OnBaseEnter", name .. ".OnBaseAddEvent"}, " ")
end
local expected = table.concat({"Notice:WINDOW_LIFE_READY_OPEN Notice:WINDOW_LOAD",
                               "Language:WINDOW_LIFE_READY_OPEN Language:WINDOW_LOAD", Opening("Notice"),
                               Opening("Language"), "Notice.OnBaseOpenForzenComplete",
                               "Language.OnBaseOpenForzenComplete"}, " ")
assert(opened == expected, "opening: " .. opened)
assert(frames["Notice:WINDOW_LOAD"] < frames["Language:WINDOW_LIFE_READY_OPEN"] and
       frames["Language:WINDOW_LIFE_READY_OPEN"] < frames["Language:WINDOW_LOAD"], "one queued operation a frame")

M:CloseWin(LANGUAGE, false)
M:CloseWin(NOTICE, false)
Test.WaitUntil(function() return not M:GetWin(NOTICE).isAlive end)
local closed = Take()
assert(closed == "Language.OnBaseRemoveEvent Language.OnBaseExit Language:WINDOW_CLOSE " ..
                 "Notice.OnBaseRemoveEvent Notice.OnBaseExit Notice:WINDOW_CLOSE", "closing: " .. closed)
assert(frames["Language:WINDOW_CLOSE"] < frames["Notice:WINDOW_CLOSE"], "one close a frame")

M:OpenWin(NOTICE, L.UI)
Test.WaitUntil(Alive(NOTICE))
M:KillWin(M:GetWin(NOTICE))
Test.Frames(1)
local again = Take()
assert(again == "Notice:WINDOW_LIFE_READY_OPEN Notice:WINDOW_OPEN Notice.OnBaseEnter Notice.OnBaseAddEvent " ..
                "Notice.OnBaseDispose", "from the cache and disposed: " .. again)
assert(not M:HasInstance(NOTICE) and M:HasInstance(LANGUAGE), "the disposed window is gone, the other cached")
