-- The game-server window's Lua class: the log-in's state and the synced server time, a button that syncs the
-- clock again and one that closes.
local Backdrop = require("game.windows.backdrop")
local ServerLogin = require("game.server_login")
local Sound = require("game.sound")

local Server = {}

local function Localizer(window, path)
    return window.transform:Find(path):GetComponent(Client.GameFrameWork.XUILocalize)
end

function Server:OnBaseStart()
    self.status = Localizer(self.window, "Dialog/Status")
    self.time = Localizer(self.window, "Dialog/ServerTime")
    self.shown = {}
    Sound.ClickOn(self.window.transform:Find("Dialog/Sync").sceneObject, ServerLogin.SyncClock)
    Sound.ClickOn(self.window.transform:Find("Dialog/Close").sceneObject, function() Backdrop.Close(self.window) end)
    return 0
end

-- Its presence asks for the blurred picture behind the window.
function Server:BackToLastWindow() end

-- Sets a label's text only when it changes, so that an idle frame leaves the widgets alone.
local function Show(self, name, localizer, key, args)
    local text = key .. "|" .. table.concat(args, "|")
    if self.shown[name] == text then return end
    self.shown[name] = text
    localizer:ChangeKeyAndReplace(key, args)
end

function Server:Update()
    Backdrop.Follow(self.window)
    Show(self, "status", self.status, ServerLogin.status.key, ServerLogin.status.args)
    local now = ServerLogin.ServerTime()
    if now then
        Show(self, "time", self.time, "server_time", {now})
    else
        Show(self, "time", self.time, "server_not_synced", {})
    end
end

return Server
