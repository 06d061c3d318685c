-- Calls every member the registry binds with nil, wrong kinds, extreme numbers, structs of hostile numbers, empty
-- collections and destroyed objects, first on new instances, then again on instances that have run frames and
-- whose lists hold an element. Each call gives a result or a Lua error; a crash ends the process and a hang trips
-- the watchdog. A request (a member named like one, given a name and callbacks) that was accepted must answer within
-- a few hundred frames.
-- The data folder's sweep-progress.txt names the last call. To hunt a fault, the environment can narrow the run:
-- SWEEP_START and SWEEP_STOP (member numbers), SWEEP_FRAME_EVERY (frames between calls), SWEEP_SKIP (a file of
-- call labels to leave out, one a line).
local Sweep = Scenario.Sweep

-- Two members make the client load scripts that the sample does not have (the module of the ruv driver and the RPG
-- controller); each of the two passes logs both failed loads. A run narrowed as below may meet fewer of them.
if not (os.getenv("SWEEP_START") or os.getenv("SWEEP_STOP") or os.getenv("SWEEP_SKIP")) then Test.ExpectErrors(4) end

-- Members whose job is to end or restart the run (going back to the boot scene restarts it).
local endsTheRun = {
    Quit = true, QuitGame = true, Exit = true, Restart = true, RestartGame = true, DllUpdateRestartGame = true,
    SendExitGameToIPC = true, DestoryLua = true, ResetLoginScene = true,
}
-- The developer starter opens a VM of its own in place of the running one.
local skippedTypes = {["Scenario.Api"] = true, ["Scenario.Sweep"] = true, ["Client.GameFrameWork.LuaStarter"] = true}

local progress = Test.data .. "/sweep-progress.txt"
if Test.run > 1 then
    local file = io.open(progress)
    local last = file and file:read("a") or "?"
    error("the sweep restarted the client; the last call was " .. last)
end

local function Lookup(path)
    local at = _G
    for part in path:gmatch("[^.]+") do
        if type(at) ~= "table" and type(at) ~= "userdata" then return nil end
        local ok, next = pcall(function() return at[part] end)
        if not ok then return nil end
        at = next
        if at == nil then return nil end
    end
    return at
end

local dead = Engine.SceneObject("sweep dead")
Engine.SceneObject.DestroyImmediate(dead)
local live = Engine.SceneObject("sweep live")

-- One argument list per kind; each is tried in every position at once.
local kinds = {
    {name = "nil"}, {name = "true", value = true}, {name = "text", value = "sweep"}, {name = "empty text", value = ""},
    {name = "0", value = 0}, {name = "-1", value = -1}, {name = "int max", value = 2147483647},
    {name = "int min", value = -2147483648}, {name = "int64 max", value = math.maxinteger},
    {name = "huge", value = 1e308}, {name = "-huge", value = -1e308}, {name = "nan", value = 0 / 0},
    {name = "inf", value = math.huge}, {name = "empty table", value = {}}, {name = "function", callback = true},
    {name = "destroyed object", value = dead}, {name = "object", value = live},
    {name = "nan vector3", value = Engine.Vector3(0 / 0, 0 / 0, 0 / 0)},
    {name = "inf vector3", value = Engine.Vector3(math.huge, -math.huge, math.huge)},
    {name = "zero vector3", value = Engine.Vector3(0, 0, 0)},
    {name = "nan vector2", value = Engine.Vector2(0 / 0, 0 / 0)},
    {name = "inf vector2", value = Engine.Vector2(math.huge, math.huge)},
    {name = "nan quaternion", value = Engine.Quaternion(0 / 0, 0 / 0, 0 / 0, 0 / 0)},
    {name = "zero quaternion", value = Engine.Quaternion(0, 0, 0, 0)},
    {name = "nan color", value = Engine.Color(0 / 0, 0 / 0, 0 / 0, 0 / 0)},
    -- What a request with bad input looks like: an unknown or empty name, then callbacks.
    {name = "text, callbacks", first = "sweep", callback = true},
    {name = "empty text, callbacks", first = "", callback = true},
}
-- What the second pass, on instances in their set-up state, passes.
local setUpKinds = {kinds[1], kinds[3], kinds[5], kinds[7], kinds[12], kinds[17], kinds[18], kinds[26]}

-- Requests: members that load, fetch or open something and answer through a callback.
local requestPatterns = {"^Load", "^GetRes", "^GetWith", "^OpenWin$", "^RealyOpenWin$", "Download", "Request", "Fetch",
                         "Async"}
-- Named like requests but not ones: a window's own open hook takes its data, and a handler receives what loaded.
local notRequests = {OpenWins = true}
local function LooksLikeARequest(name)
    if notRequests[name] or name:find("Handler$") then return false end
    for _, pattern in ipairs(requestPatterns) do
        if name:find(pattern) then return true end
    end
    return false
end
local waiting = {}  -- label -> true while a request's callbacks have not run

local members = {}
local makes = {}
for line in Sweep.Members():gmatch("[^\n]+") do
    local fields = {}
    for part in line:gmatch("[^\t]+") do fields[#fields + 1] = part end
    if fields[1] == "T" then
        makes[fields[2]] = fields[4]
    elseif not skippedTypes[fields[2]] and not endsTheRun[fields[3]] then
        members[#members + 1] = fields
    end
end

local instances = {}
local function InstanceOf(typeName)
    if instances[typeName] == nil then
        local ok, made = false, nil
        if makes[typeName] and makes[typeName] ~= "none" then
            Sweep.Calling("making " .. typeName)
            ok, made = pcall(Sweep.Make, typeName)
        end
        instances[typeName] = ok and made or false
    end
    return instances[typeName] or nil
end

local known = {}  -- Labels to leave out.
local skipFile = os.getenv("SWEEP_SKIP") and io.open(os.getenv("SWEEP_SKIP"))
if skipFile then for line in skipFile:lines() do known[line] = true end skipFile:close() end
local start = tonumber(os.getenv("SWEEP_START") or "1")
local stop = tonumber(os.getenv("SWEEP_STOP") or "1e9")
local frameEvery = tonumber(os.getenv("SWEEP_FRAME_EVERY") or "500")
local current = 0
local calls, errors = 0, 0
local lastFailed = false
local function Try(label, f, ...)
    if known[label] then return end
    Sweep.Calling(label)
    local out = io.open(progress, "w")
    if out then out:write(current, "\t", label); out:close() end
    calls = calls + 1
    lastFailed = not pcall(f, ...)
    if lastFailed then errors = errors + 1 end
end

-- One argument list for a kind. Callbacks are new functions each time; for a request, running any of them is its
-- answer.
local function Arguments(count, kind, label)
    local args = {}
    local answer
    if kind.callback then
        answer = function() waiting[label] = nil end
    end
    for i = 1, count do
        if i == 1 and kind.first ~= nil then
            args[i] = kind.first
        elseif kind.callback then
            args[i] = answer
        else
            args[i] = kind.value
        end
    end
    return args
end

-- Calls a method with every kind; a request that was accepted waits for its answer.
local function TryMethod(label, call, most, kindList, isRequest)
    for _, kind in ipairs(kindList) do
        local callLabel = label .. "(" .. kind.name .. ")"
        local args = Arguments(most, kind, callLabel)
        if isRequest and kind.callback and most >= 2 and not known[callLabel] then waiting[callLabel] = true end
        Try(callLabel, call, args)
        if waiting[callLabel] and lastFailed then waiting[callLabel] = nil end  -- Refused at once: no request made.
    end
end

local function SweepMembers(pass, kindList, instanceOf)
    for index, m in ipairs(members) do
        current = index
        local typeName, name = m[2], m[3]
        local class = index >= start and index <= stop and Lookup(typeName)
        if class then
            local label = pass .. typeName .. "." .. name
            if m[1] == "M" then
                local static, most = m[4] == "1", tonumber(m[6])
                if most < 0 then most = 4 end
                local target = static and nil or instanceOf(typeName)
                local function Call(args)
                    if static then return class[name](table.unpack(args, 1, most)) end
                    return target[name](target, table.unpack(args, 1, most))
                end
                if static or target then
                    Try(label .. "()", function() if static then return class[name]() end
                        return target[name](target) end)
                    TryMethod(label, Call, most, kindList, LooksLikeARequest(name))
                end
            else
                local static, writable = m[4] == "1", m[5] == "1"
                local target = static and class or instanceOf(typeName)
                if target then
                    Try(label .. " read", function() return target[name] end)
                    -- Writes with every kind are the first pass's; the set-up pass reads and calls.
                    if writable and pass == "" then
                        for _, kind in ipairs(kindList) do
                            local value = kind.callback and function() end or kind.value
                            Try(label .. " = " .. kind.name, function() target[name] = value end)
                        end
                    end
                end
            end
        end
        -- Let frames run now and then: what the calls started (routines, destruction, loads) runs too.
        if index % frameEvery == 0 then
            Sweep.Calling("the frame after member " .. index)
            Test.Frames(1)
        end
    end
end

SweepMembers("", kinds, InstanceOf)
Sweep.Calling("")

-- Instances in their set-up state: made anew, started by a few frames, and with one element in each list member.
local setUp = {}
local function SetUpInstanceOf(typeName)
    return setUp[typeName] or nil
end
-- A second root component or boot window, once started, boots the game again in a new VM.
local bootsTheGame = {["Client.GameFrameWork.GameStart"] = true, ["Client.GameFrameWork.GameStartProgress"] = true}
for typeName, kind in pairs(makes) do
    if (kind == "component" or kind == "create") and not skippedTypes[typeName] and not bootsTheGame[typeName] then
        Sweep.Calling("setting up " .. typeName)
        local ok, made = pcall(Sweep.Make, typeName)
        if ok and made then setUp[typeName] = made end
    end
end
Test.Frames(3)
local fillers = {0, 1, "sweep", Engine.Vector3(1, 2, 3), Engine.Vector2(1, 2), live, true}
for _, m in ipairs(members) do
    local instance = setUp[m[2]]
    if m[1] == "F" and instance then
        Sweep.Calling("filling " .. m[2] .. "." .. m[3])
        local ok, list = pcall(function() return instance[m[3]] end)
        if ok and type(list) == "userdata" and pcall(function() return list.Count end) then
            for _, filler in ipairs(fillers) do
                local before = list.Count
                if pcall(list.Add, list, filler) and list.Count > before then break end
            end
        end
    end
end
SweepMembers("set up: ", setUpKinds, SetUpInstanceOf)
Sweep.Calling("")

-- Every accepted request answers within a few hundred frames.
for _ = 1, 300 do
    if next(waiting) == nil then break end
    Test.Frames(1)
end
local unanswered = {}
for label in pairs(waiting) do unanswered[#unanswered + 1] = label end
table.sort(unanswered)
assert(#unanswered == 0, #unanswered .. " requests never answered: " .. table.concat(unanswered, "; "))
Sweep.Calling("")

-- The same members on objects destroyed under them: every instance call must be a Lua error.
for typeName, instance in pairs(instances) do
    if instance and makes[typeName] == "component" then
        -- A scene change among the calls may have destroyed it already.
        pcall(function() Engine.SceneObject.DestroyImmediate(instance.sceneObject) end)
    end
end
-- The object helpers that are meant for destroyed objects too.
local forDestroyed = {is_nil = true, SetActiveEx = true, Destroy = true}
for _, m in ipairs(members) do
    local typeName, name = m[2], m[3]
    local instance = instances[typeName]
    if m[1] == "M" and m[4] == "0" and instance and makes[typeName] == "component" and not forDestroyed[name] then
        Sweep.Calling(typeName .. "." .. name .. " on a destroyed component")
        local ok = pcall(function() return instance[name](instance) end)
        assert(not ok, typeName .. "." .. name .. " ran on a destroyed component")
    end
end
Sweep.Calling("")
Test.Frames(2)
print(string.format("sweep: %d calls, %d Lua errors", calls, errors))
