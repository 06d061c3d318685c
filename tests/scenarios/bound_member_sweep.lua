-- Calls every member the registry binds with nil, wrong kinds, extreme numbers, empty collections and destroyed
-- objects. Each call gives a result or a Lua error; a crash ends the process and a hang trips the watchdog.
-- The data folder's sweep-progress.txt names the last call. To hunt a fault, the environment can narrow the run:
-- SWEEP_START and SWEEP_STOP (member numbers), SWEEP_FRAME_EVERY (frames between calls), SWEEP_SKIP (a file of
-- call labels to leave out, one a line).
local Sweep = Scenario.Sweep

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
    {name = "inf", value = math.huge}, {name = "empty table", value = {}}, {name = "function", value = function() end},
    {name = "destroyed object", value = dead}, {name = "object", value = live},
}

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
local function Try(label, f, ...)
    if known[label] then return end
    Sweep.Calling(label)
    local out = io.open(progress, "w")
    if out then out:write(current, "\t", label); out:close() end
    calls = calls + 1
    if not pcall(f, ...) then errors = errors + 1 end
end

local function Arguments(count, value)
    local args = {}
    for i = 1, count do args[i] = value end
    return args
end

for index, m in ipairs(members) do
    current = index
    local typeName, name = m[2], m[3]
    local class = index >= start and index <= stop and Lookup(typeName)
    if class then
        if m[1] == "M" then
            local static, most = m[4] == "1", tonumber(m[6])
            if most < 0 then most = 4 end
            local target = static and nil or InstanceOf(typeName)
            local function Call(args)
                if static then return class[name](table.unpack(args, 1, most)) end
                return target[name](target, table.unpack(args, 1, most))
            end
            if static or target then
                Try(typeName .. "." .. name .. "()", function() if static then return class[name]() end
                    return target[name](target) end)
                for _, kind in ipairs(kinds) do
                    Try(typeName .. "." .. name .. "(" .. kind.name .. ")", Call, Arguments(most, kind.value))
                end
            end
        else
            local static, writable = m[4] == "1", m[5] == "1"
            local target = static and class or InstanceOf(typeName)
            if target then
                Try(typeName .. "." .. name .. " read", function() return target[name] end)
                if writable then
                    for _, kind in ipairs(kinds) do
                        Try(typeName .. "." .. name .. " = " .. kind.name, function() target[name] = kind.value end)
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
Sweep.Calling("")

-- The same members on objects destroyed under them: every instance call must be a Lua error.
for typeName, instance in pairs(instances) do
    if instance and makes[typeName] == "component" then
        -- A scene change among the calls may have destroyed it already.
        pcall(function() Engine.SceneObject.DestroyImmediate(instance.sceneObject) end)
    end
end
for _, m in ipairs(members) do
    local typeName, name = m[2], m[3]
    local instance = instances[typeName]
    if m[1] == "M" and m[4] == "0" and instance and makes[typeName] == "component" then
        Sweep.Calling(typeName .. "." .. name .. " on a destroyed component")
        local ok = pcall(function() return instance[name](instance) end)
        assert(not ok, typeName .. "." .. name .. " ran on a destroyed component")
    end
end
Sweep.Calling("")
Test.Frames(2)
print(string.format("sweep: %d calls, %d Lua errors", calls, errors))
