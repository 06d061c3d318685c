-- The player's log-in through the publisher's kit. When the kit has answered and the install is whole, the scripts
-- tell the client they are ready, and the client starts the main table.
local Login = {}

local LOGIN_EVENT = "SDK_Event_Type"
local FORWARD = "LUA_EVENT_ALL_FORWARD"

Login.user = nil
Login.state = 0
Login.onReady = nil  -- Called once, when the boot bar stands full.

local loggedIn, installed = false, false

-- Tells the client once both halves are there.
local function StartScripts()
    if loggedIn and installed then Client.EventManager.instance:SendEvent("START_GAME_LUA_MAIN") end
end

-- Called when the install's archives are on the device (or the unpacking waits on the player for them).
function Login.Installed()
    installed = true
    StartScripts()
end

-- The boot bar calls this every frame while it stands full.
function Login:SetLoginState(state)
    local changed = self.state ~= state
    self.state = state
    if changed and state == 1 and self.onReady then self.onReady() end
end

-- Logs in; `install(ready)` starts what must be on the device first and calls `ready` once it is.
function Login.Run(install)
    local bus = Client.EventManager.instance
    local token
    token = bus:AddHandler(FORWARD, function(_, name, args)
        if name ~= LOGIN_EVENT or args[0] ~= "Login" then return end
        Login.user = args[1]
        token:Clear()
        bus:Del_LuaHandler(LOGIN_EVENT)
        loggedIn = true
        StartScripts()
    end, nil, {})
    bus:Add_LuaHandler(LOGIN_EVENT)
    -- The kit answers between frames, never inside the call.
    local function LogIn()
        install(Login.Installed)
        Client.GameFrameWork.AndroidBright.instance:CallSDKHandler("Login", "player_1")
    end
    -- A test that starts during the boot logs in when it has done what it does in the boot's last phase.
    if rawget(_G, "Test") and Test.booting then
        Test.LogIn = LogIn
        return
    end
    LogIn()
end

return Login
