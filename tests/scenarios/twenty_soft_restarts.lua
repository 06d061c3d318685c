-- Twenty soft restarts, each with the city, its menu and a window open, a timer, handlers, a frame function and a
-- load in flight left behind: every boot comes up, none of the old callbacks runs once the restart has begun, and
-- the numbers of scene objects, open bundles and GL objects stay flat from the third boot on.
local restarts = 20
local record = Test.data .. "/restart_counts.txt"
local stale = Test.data .. "/stale_calls.txt"
local function objects() return #Engine.SceneObject.FindObjectsOfType(Engine.Transform, true) end
local function Append(path, line)
    local file = io.open(path, "a")
    file:write(line, "\n")
    file:close()
end

Test.Frames(5)
Append(record, string.format("%d %d %d", objects(), Test.Bundles(), Test.GlObjects()))
if Test.run <= restarts then
    local bus, windows = Client.EventManager.instance, Client.GameFrameWork.WinsManager.instance
    local gone = false  -- The restart has begun: nothing of this run may be called any more.
    local function Note(what) if gone then Append(stale, Test.run .. " " .. what) end end
    bus:AddHandler("APPLICATION_RESTART", function() gone = true end)
    bus:AddHandler("WINDOW_OPEN", function() Note("handler") end)
    Engine.Timer.Repeat(0.05, function() Note("timer") end, -1, false)
    Client.GameFrameWork.GameAlert.CallAlertWindowTwo("Left open", "OK", function() Note("alert") end)
    require("game.city").Open()
    require("game.screens.notice").Open()
    Test.WaitUntil(function() local w = windows:GetWin("UI/Sample/Notice.prefab"); return w and w.isAlive end)
    Client.LuaManager.mainTable.AddUpdateFun(function() Note("update") end, "left behind")
    Client.AssetManager.LoadAsset("UI/Crate/Crate.prefab", function() Note("load") end, nil)
    Client.GameFrameWork.GameManager.instance:RestartGame()
    Test.Frames(600)
    error("restart " .. Test.run .. " never came")
end
local file = io.open(stale)
assert(not file, "an old callback ran: " .. (file and file:read("a") or ""))
local counts = {}
for line in io.lines(record) do
    local o, b, g = line:match("(%d+) (%d+) (%d+)")
    counts[#counts + 1] = {objects = tonumber(o), bundles = tonumber(b), gl = tonumber(g)}
end
assert(#counts == restarts + 1, "boots recorded: " .. #counts)
for run = 3, #counts do
    for _, what in ipairs({"objects", "bundles", "gl"}) do
        assert(counts[run][what] == counts[3][what],
               string.format("boot %d has %d %s, boot 3 had %d", run, counts[run][what], what, counts[3][what]))
    end
end
