-- Two hundred rounds of a scene change and a window opened and closed, with a soft restart after every fifth: the
-- descriptors, threads, GL objects, scene objects and open bundles of the process stay flat from the third boot
-- on; resident memory and the heap in use grow by no more than a small bound (not compared under a sanitizer).
local boots, rounds = 40, 5
local record = Test.data .. "/resource_counts.txt"
local kinds = {"descriptors", "threads", "glObjects", "objects", "bundles", "residentKiB", "heapKiB"}
-- A leak-free run ends its boots within about 40 KiB of heap of each other (scripts' garbage, telemetry records on
-- their way out) and 700 KiB of resident memory (the allocator's pages); one notice window is about 125 KiB of
-- heap, so a boot that kept its windows fails the heap bound.
local heapSlackKiB, residentSlackKiB = 96, 2048

local levels = Client.LevelManagerAddMode.instance
local windows = Client.GameFrameWork.WinsManager.instance
local notice = require("game.screens.notice")

local sanitized = Test.Resources().sanitized
-- A worker may hold a file open for a moment while it reads a bundle, so descriptors and threads are the fewest seen
-- over a few frames: what leaked is still there on every one of them.
local function Counts()
    -- The error log holds its day file open from the first error a boot records until the restart, and a slow
    -- (sanitized) boot may record one: write it and close it now, as the restart would.
    Client.LogManager.instance:Dispose()
    collectgarbage()  -- The scripts' garbage is no leak, and how much of it waits depends on timing.
    local held = Test.Resources()
    local descriptors, threads = held.descriptors, held.threads
    for _ = 1, 10 do
        Test.Frames(1)
        local now = Test.Resources()
        descriptors, threads = math.min(descriptors, now.descriptors), math.min(threads, now.threads)
    end
    return {descriptors = descriptors, threads = threads, glObjects = held.glObjects,
            objects = #Engine.SceneObject.FindObjectsOfType(Engine.Transform, true), bundles = Test.Bundles(),
            residentKiB = tonumber(held.residentKiB), heapKiB = tonumber(held.heapKiB)}
end
local function Line(counts)
    local parts = {}
    for _, kind in ipairs(kinds) do parts[#parts + 1] = tostring(counts[kind]) end
    return table.concat(parts, " ")
end
local function Parse(line)
    local counts, k = {}, 1
    for number in line:gmatch("%d+") do counts[kinds[k]], k = tonumber(number), k + 1 end
    return counts
end
local function Same(now, before, what)
    for _, kind in ipairs(kinds) do
        local slack = kind == "heapKiB" and heapSlackKiB or kind == "residentKiB" and residentSlackKiB
        if slack then
            assert(sanitized or now[kind] <= before[kind] + slack,
                   string.format("%s: %d KiB %s, %d before", what, now[kind], kind, before[kind]))
        else
            assert(now[kind] == before[kind], string.format("%s: %d %s, %d before", what, now[kind], kind, before[kind]))
        end
    end
end

for _, name in ipairs({"City", "Harbor"}) do Client.LuaScene({}, name .. ".scene") end
local function Round(round)
    local name = round % 2 == 0 and "City" or "Harbor"
    levels:LoadLevel(name .. ".scene")
    Test.WaitUntil(function() return Engine.SceneObject.Find(name) ~= nil end, 300)
    notice.Open()
    Test.WaitUntil(function() local w = windows:GetWin(notice.PATH); return w and w.isAlive end)
    -- Every other window is destroyed; the rest wait hidden in the window cache for the next round.
    windows:CloseWin(notice.PATH, round % 4 < 2)
    Test.WaitUntil(function() local w = windows:GetWin(notice.PATH); return not (w and w.isAlive) end)
end

Test.Frames(5)
for round = 1, rounds do Round(round) end
Test.Frames(5)
local counts = Counts()
local file = io.open(record, "a")
file:write(Line(counts), "\n")
file:close()

if Test.run < boots then
    Client.GameFrameWork.GameManager.instance:RestartGame()
    Test.Frames(600)
    error("restart " .. Test.run .. " never came")
end
local seen = {}
for line in io.lines(record) do seen[#seen + 1] = Parse(line) end
assert(#seen == boots, "boots recorded: " .. #seen)
for boot = 4, #seen do Same(seen[boot], seen[3], "boot " .. boot) end
