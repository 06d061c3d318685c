-- Twenty soft restarts, each with a timer, a handler and an open window left behind: every boot comes up, and the
-- number of scene objects stays flat from the third boot on.
local restarts = 20
local record = Test.data .. "/restart_counts.txt"
local function objects() return #Engine.SceneObject.FindObjectsOfType(Engine.Transform, true) end

Test.Frames(5)
local file = io.open(record, "a")
file:write(objects(), "\n")
file:close()
if Test.run <= restarts then
    Engine.Timer.Repeat(0.05, function() end, -1, false)
    Client.EventManager.instance:AddHandler("APPLICATION_RESTART", function() end)
    Client.GameFrameWork.GameAlert.CallAlertWindowTwo("Left open", "OK", function() end)
    Test.Frames(2)
    Client.GameFrameWork.GameManager.instance:RestartGame()
    Test.Frames(600)
    error("restart " .. Test.run .. " never came")
end
local counts = {}
for line in io.lines(record) do counts[#counts + 1] = tonumber(line) end
assert(#counts == restarts + 1, "boots recorded: " .. #counts)
for run = 3, #counts do
    assert(counts[run] == counts[3], string.format("boot %d has %d objects, boot 3 had %d", run, counts[run], counts[3]))
end
