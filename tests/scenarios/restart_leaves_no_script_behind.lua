-- A soft restart leaves no function of the old scripts behind. Before it, this run puts a Lua function into every
-- bound member that keeps one for the process (the static members of every class and the members of every class's
-- `instance`) and a handler on every static event. After it, each of those members reads as nothing or as a
-- function of the new VM; a scene load, a tap and a press on the widgets call no handler of the old VM; and the
-- daily error log, whose engine hook the old root component removed when it went, records the engine's errors
-- again.
local Sweep = Scenario.Sweep
local held = Test.data .. "/restart_held_members.txt"
local logMark = Test.data .. "/restart_log_mark.txt"
local log = Client.GameFrameWork.LogManager.instance

-- The scenario's own types, and members whose job is to end the run or that the start-up sets for itself.
local skippedTypes = {["Scenario.Api"] = true, ["Scenario.Sweep"] = true}

local function Lookup(path)
    local at = _G
    for part in path:gmatch("[^.]+") do
        local ok, next = pcall(function() return at[part] end)
        if not ok or next == nil then return nil end
        at = next
    end
    return at
end

-- The static members through which classes give their one instance, spellings of the code included.
local singletonNames = {instance = true, Instance = true, _instance = true, intance = true, current = true}

-- Every bound member that scripts may write, with what it is written on: the class, or the class's one instance.
local function WritableMembers()
    local found, singleton = {}, {}
    local lines = {}
    for line in Sweep.Members():gmatch("[^\n]+") do
        local f = {}
        for part in line:gmatch("[^\t]+") do f[#f + 1] = part end
        lines[#lines + 1] = f
        if f[1] == "F" and singletonNames[f[3]] and f[4] == "1" then singleton[f[2]] = f[3] end
    end
    for _, f in ipairs(lines) do
        if f[1] == "F" and not skippedTypes[f[2]] then
            local static = f[4] == "1"
            if static or singleton[f[2]] then
                found[#found + 1] = {type = f[2], name = f[3], static = static, writable = f[5] == "1",
                                     singleton = singleton[f[2]]}
            end
        end
    end
    return found
end

local function Target(member)
    local class = Lookup(member.type)
    if not class or member.static then return class end
    local ok, single = pcall(function() return class[member.singleton] end)
    return ok and single or nil
end

local function Today()
    local days = log.logDataList
    return days.Count > 0 and days[days.Count - 1] or nil
end
local function LogText()
    local day = Today()
    return day and log:GetLogByDataKey(day) or ""
end

if Test.run == 1 then
    local function Kept() end
    local names = {}
    for _, member in ipairs(WritableMembers()) do
        local target = Target(member)
        if target then
            local label = member.type .. "." .. member.name
            local ok, value = pcall(function() return target[member.name] end)
            if ok and type(value) == "userdata" and tostring(value):find("^Engine%.Event") then
                -- A process-wide event: it must not call this handler again after the restart.
                if pcall(value.Add, value, Kept) then names[#names + 1] = "event " .. label end
            elseif member.writable and pcall(function() target[member.name] = Kept end) then
                names[#names + 1] = "member " .. label .. (member.static and "" or " " .. member.singleton)
            end
        end
    end
    local file = assert(io.open(held, "w"))
    file:write(table.concat(names, "\n"), "\n")
    file:close()
    -- The members and events the restart is known to leave behind are among them.
    local list = table.concat(names, " ")
    for _, expected in ipairs({"member Client.JovScripts.Logic.Battle.BattleMoveHelper.OnMovePathEnd",
                               "member Client.GameFrameWork.BigDataManager.cdnReportHandler",
                               "event Engine.SceneManager.sceneLoaded", "event Client.WidgetCamera.onPress",
                               "event Engine.TouchGestures.onFingerDown"}) do
        assert(list:find(expected, 1, true), "the sweep missed " .. expected)
    end
    -- Scripts' values kept by command name outlive a run as well.
    Client.GameFrameWork.CommandBase.SetCustomDecompress("restart.cmd", {1}, {2})
    local mark = assert(io.open(logMark, "w"))
    mark:write(#LogText())
    mark:close()
    Client.GameFrameWork.GameManager.instance:RestartGame()
    Test.Frames(600)
    error("the soft restart never tore the game down")
end

assert(Test.run == 2)
for name in io.lines(held) do
    local kind, path, singleton = name:match("^(%a+) (%S+) ?(%S*)$")
    if kind == "member" then
        local typeName, member = path:match("^(.+)%.([^.]+)$")
        local class = Lookup(typeName)
        -- Nothing, or what this run's start-up put there: a function of the old VM fails to be read.
        local ok, problem = pcall(function()
            local target = singleton ~= "" and class[singleton] or class
            return target[member]
        end)
        assert(ok, path .. " still holds a function of the old VM: " .. tostring(problem))
    end
end
assert(Client.GameFrameWork.CommandBase.getCustomDecompress("restart.cmd") == nil, "the command's values are gone")

-- The boot scene's load was the first scene load after the restart; another one, a tap and a press follow.
Client.LevelManagerAddMode.instance:LoadLevel("City.scene")
Test.WaitUntil(function() return Engine.SceneObject.Find("City") ~= nil end, 300)
Test.Press(180, 320)
Test.Frames(2)
Test.Release()
Test.Frames(5)
Test.ExpectErrors(1)  -- The one below, on purpose.
Engine.Timer.Delay(0, function() error("an error after the restart") end, true)
Test.Frames(3)

local mark = tonumber(assert(io.open(logMark)):read("a"))
local since = LogText():sub(mark + 1)
assert(since:find("an error after the restart", 1, true), "the engine's error is not in the daily log: " .. since)
assert(not since:find("closed VM", 1, true), "a handler of the old VM ran: " .. since)
