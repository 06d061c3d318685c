-- The sample against the local server: the menu's server screen connects, logs in with a "pb" message, syncs the
-- server's clock and shows both; its button clicks and syncs the clock again, and the other closes it.
local Player = Test.Require("player")
local ServerLogin = require("game.server_login")
local Sound = require("game.sound")
local windows = Client.GameFrameWork.WinsManager.instance
local SCREEN = "UI/Sample/Server.prefab"

local Click = Test.Tap

Player.ShowCity()
Player.PressMenu("game.screens.server")
Test.WaitUntil(Player.Alive(SCREEN))
Player.LogIn()
local window = windows:GetWin(SCREEN)
local function Text(name)
    return window.transform:Find("Dialog/" .. name):GetComponent(Client.WidgetLabel).text
end
Test.Frames(2)
assert(ServerLogin.result == 0 and ServerLogin.player == "player-player_1", "the server's answer")
assert(Text("Status") == "Logged in as player-player_1", Text("Status"))

local clock = Client.GameFrameWork.ServerTimeManager.instance
assert(clock.curTime > 1.7e12, "the clock is synced: " .. clock.curTime)
assert(Text("ServerTime"):match("^Server time %d%d%d%d%-%d%d%-%d%d %d%d:%d%d:%d%d UTC$"), Text("ServerTime"))
Test.Screenshot("build/screenshots/scenario-server-login.png")

-- The dialog's buttons, 70 pixels either side of the middle, 64 below it. The music is stopped, so that only the
-- click is heard.
Sound.StopMusic()
Test.Frames(1)
Test.StartSoundCapture()
Click(110, 256)
Test.Frames(1)
local level = Test.SoundLevel()
Test.WaitUntil(function() return ServerLogin.syncs == 2 end)
assert(level > 0.01, "the button clicked: " .. level)
Click(250, 256)
Test.WaitUntil(function() return not window.isAlive end)
