-- The sample's log-in to the game server its settings name: it connects, logs in with a "pb" message and syncs the
-- server's clock from the answer. `status` says where it stands, as a key of "Sample.txt" and its arguments.
local pb = require("pb")

local ServerLogin = {}

ServerLogin.SCHEMA = "Proto_A/game.bytes"

ServerLogin.state = "idle"     -- idle, connecting, logging in, logged in, failed
ServerLogin.status = {key = "server_connecting", args = {""}}
ServerLogin.player = nil       -- The name the server logged us in as.
ServerLogin.result = nil       -- The log-in answer's result: 0 when logged in.
ServerLogin.syncs = 0          -- Clock syncs from the server so far.

local commands  -- The handlers of the server's answers, kept while the scripts run.

local function Connection() return Client.GameFrameWork.Tolvik.SocketConnection.instance end
local function Clock() return Client.GameFrameWork.ServerTimeManager.instance end
local function Send(cmd, data) Client.GameFrameWork.AppFrame.instance:SimpleInstrSend(cmd, data) end

local function Status(key, ...)
    ServerLogin.status = {key = key, args = {...}}
end

local function Fail(key, ...)
    ServerLogin.state = "failed"
    Status(key, ...)
end

local function Sync(serverMs)
    Clock():UpdateTime(tonumber(serverMs))
    ServerLogin.syncs = ServerLogin.syncs + 1
end

local function OnEvent(event)
    if event.type == "CONNECT" then
        ServerLogin.state = "logging in"
        Status("server_logging_in")
        local account = require("game.login").user or "guest"
        Send("login", pb.encode("game.LoginRequest", {account = account, token = "local"}))
    elseif event:IsDisconnect() then
        Fail("server_ended", event.type .. " " .. event.errorCodeId)
    end
end

local function Listen()
    if commands then return end
    commands = Client.GameLuaCommand()
    commands:LuaRegisterHandler("login", function(instruction)
        local answer = pb.decode("game.LoginResponse", instruction.serverData)
        ServerLogin.result = answer.result or 0
        if ServerLogin.result ~= 0 then return Fail("server_refused", ServerLogin.result) end
        ServerLogin.state = "logged in"
        ServerLogin.player = answer.playerName
        Status("server_logged_in", answer.playerName)
        Sync(answer.serverTime)
    end)
    commands:LuaRegisterHandler("time", function(instruction)
        Sync(pb.decode("game.ServerTime", instruction.serverData).serverTime)
    end)
end

local function Connect(schema)
    local host = Engine.Settings.GetString("gameServerHost", "127.0.0.1")
    local port = tonumber(Engine.Settings.GetInt("gameServerPort", 0))
    if port <= 0 then return Fail("server_none") end
    if not schema or not pb.load(schema.bytes) then return Fail("server_no_schema") end
    Listen()
    Connection().socketEventHandler = OnEvent
    Status("server_connecting", host .. ":" .. port)
    Connection():Connect(host, port)
end

-- Logs in, unless that is under way or done; after a failure it tries again.
function ServerLogin.Start()
    if ServerLogin.state ~= "idle" and ServerLogin.state ~= "failed" then return end
    ServerLogin.state = "connecting"
    Status("server_connecting", "")
    Client.AssetManager.LoadAsset(ServerLogin.SCHEMA, Connect, nil)
end

-- Asks the server for its clock again.
function ServerLogin.SyncClock()
    if ServerLogin.state == "logged in" then Send("time", "") end
end

-- The synced server time as "YYYY-MM-DD hh:mm:ss" (UTC), or nil before the first sync.
function ServerLogin.ServerTime()
    local now = Clock().curTime
    if now <= 0 then return nil end
    return os.date("!%Y-%m-%d %H:%M:%S", math.floor(now / 1000))
end

return ServerLogin
