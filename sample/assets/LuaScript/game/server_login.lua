-- The game-server screen: it connects to the server the package's settings name, logs in with a "pb" message and
-- shows the answer and the server's clock, synced from the answer. Its button syncs the clock again.
local pb = require("pb")
local Login = require("game.login")
local Sound = require("game.sound")

local ServerLogin = {}

ServerLogin.PATH = "UI/ServerLogin/ServerLogin.prefab"
ServerLogin.SCHEMA = "Proto_A/game.bytes"

ServerLogin.screen = nil
ServerLogin.state = "closed"  -- closed, connecting, logging in, logged in, failed
ServerLogin.player = nil      -- The name the server logged us in as.
ServerLogin.result = nil      -- The login answer's result: 0 when logged in.
ServerLogin.syncs = 0         -- Clock syncs from the server so far.

local labels = {}
local commands  -- The handlers of the server's answers; kept for as long as the screen lives.

local function Connection() return Client.GameFrameWork.Tolvik.SocketConnection.instance end
local function Clock() return Client.GameFrameWork.ServerTimeManager.instance end
local function Send(cmd, data) Client.GameFrameWork.AppFrame.instance:SimpleInstrSend(cmd, data) end

local function Show(status)
    if labels.status then labels.status.text = status end
end

local function ShowTime()
    if not labels.time then return end
    local now = Clock().curTime
    labels.time.text = now > 0 and ("Server time " .. os.date("!%Y-%m-%d %H:%M:%S", math.floor(now / 1000)) .. " UTC")
        or "Server time not synced"
end

local function Fail(text)
    ServerLogin.state = "failed"
    Show(text)
end

local function OnEvent(event)
    if event.type == "CONNECT" then
        ServerLogin.state = "logging in"
        Show("Logging in...")
        Send("login", pb.encode("game.LoginRequest", {account = Login.user or "guest", token = "local"}))
    elseif event:IsDisconnect() then
        Fail(string.format("Connection ended: %s (%d)", event.type, event.errorCodeId))
    end
end

local function Sync(serverMs)
    Clock():UpdateTime(tonumber(serverMs))
    ServerLogin.syncs = ServerLogin.syncs + 1
    ShowTime()
end

local function Listen()
    commands = Client.GameLuaCommand()
    commands:LuaRegisterHandler("login", function(instruction)
        local answer = pb.decode("game.LoginResponse", instruction.serverData)
        ServerLogin.result = answer.result or 0
        if ServerLogin.result ~= 0 then return Fail("Login refused: " .. ServerLogin.result) end
        ServerLogin.state = "logged in"
        ServerLogin.player = answer.playerName
        Show("Logged in as " .. answer.playerName)
        Sync(answer.serverTime)
    end)
    commands:LuaRegisterHandler("time", function(instruction)
        Sync(pb.decode("game.ServerTime", instruction.serverData).serverTime)
    end)
end

-- Asks the server for its clock again.
function ServerLogin.SyncClock()
    if ServerLogin.state == "logged in" then Send("time", "") end
end

local function Connect(schema)
    local host = Engine.Settings.GetString("gameServerHost", "127.0.0.1")
    local port = tonumber(Engine.Settings.GetInt("gameServerPort", 0))
    if port <= 0 then return Fail("No game server is set") end
    if not schema or not pb.load(schema.bytes) then return Fail("The game protocol does not load") end
    Listen()
    local connection = Connection()
    connection.socketEventHandler = OnEvent
    ServerLogin.state = "connecting"
    Show("Connecting to " .. host .. ":" .. port .. "...")
    connection:Connect(host, port)
end

local function Update()
    ShowTime()
end

local function Label(name)
    return ServerLogin.screen.transform:Find(name).sceneObject:GetComponent(Client.WidgetLabel)
end

-- Opens the screen, a widget root with a camera of its own, and logs in; `game` is the main table, whose frames keep the clock shown.
function ServerLogin.Open(game)
    if ServerLogin.screen then return end
    ServerLogin.state = "connecting"
    Client.AssetManager.LoadAsset(ServerLogin.PATH, function(template)
        if not template then return Fail("The screen does not load") end
        ServerLogin.screen = Engine.SceneObject.Instantiate(template)
        labels.status, labels.time = Label("Box/Status"), Label("Box/ServerTime")
        Sound.ClickOn(ServerLogin.screen.transform:Find("Box/Sync").sceneObject, ServerLogin.SyncClock)
        ShowTime()
        game.AddUpdateFun(Update, ServerLogin)
        Client.AssetManager.LoadAsset(ServerLogin.SCHEMA, Connect, nil)
    end, nil)
end

-- Takes the screen away; for a soft restart, which ends the connection itself.
function ServerLogin.Close()
    if not ServerLogin.screen then return end
    Engine.SceneObject.Destroy(ServerLogin.screen)
    ServerLogin.screen = nil
    Client.AssetManager.DestroyAsset(ServerLogin.PATH)
    ServerLogin.state = "closed"
end

return ServerLogin
