-- A Lua error in the main table's "Update" is logged with the locals and upvalues of the failing function, and the
-- frames go on.
local game = Client.LuaManager.mainTable
local reports = Test.data .. "/services/crash_reports.jsonl"
local upvalueCrates = 3
local frames, failed = 0, false

-- Registered functions run inside the main table's "Update".
local function Broken()
    if failed then return end
    failed = true
    local localGold = 17
    error("the gold ran out with " .. upvalueCrates .. " crates and " .. localGold .. " gold")
end
local function Counter() frames = frames + 1 end
Test.ExpectErrors(1)  -- Broken's, logged once.
game.AddUpdateFun(Broken, "broken")

Test.Frames(2)
game.RemoveUpdateFun("broken")
game.AddUpdateFun(Counter, "counter")
Test.Frames(3)
assert(frames >= 2, "frames go on after the error: " .. frames)

-- Every engine error line is also a crash-report record.
local file = assert(io.open(reports), "no crash report was written")
local text = file:read("a")
file:close()
assert(text:find("the gold ran out with 3 crates and 17 gold", 1, true), "the error is logged")
assert(text:find("localGold", 1, true), "the failing function's locals are logged")
assert(text:find("upvalueCrates", 1, true), "its upvalues are logged")
