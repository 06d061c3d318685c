-- The sample against the local server: its game-server screen connects, logs in with a "pb" message, syncs the
-- server's clock and shows both; its button clicks and syncs the clock again.
local ServerLogin = require("game.server_login")
Test.WaitUntil(function() return ServerLogin.state == "logged in" or ServerLogin.state == "failed" end, 900)
local function Text(name)
    return ServerLogin.screen.transform:Find("Box/" .. name).sceneObject:GetComponent(Client.WidgetLabel).text
end
assert(ServerLogin.state == "logged in", "logged in: " .. Text("Status"))
assert(ServerLogin.result == 0 and ServerLogin.player == "player-player_1", "the server's answer")
assert(Text("Status") == "Logged in as player-player_1", Text("Status"))

local clock = Client.GameFrameWork.ServerTimeManager.instance
assert(clock.curTime > 1.7e12, "the clock is synced: " .. clock.curTime)
Test.Frames(1)
assert(Text("ServerTime"):match("^Server time %d%d%d%d%-%d%d%-%d%d %d%d:%d%d:%d%d UTC$"), Text("ServerTime"))
Test.Frames(1)
Test.Screenshot("build/screenshots/scenario-server-login.png")

-- The button: a tap clicks and asks for the clock again. The music is stopped, so that only the click is heard.
local Sound = require("game.sound")
Sound.StopMusic()
Test.Frames(1)
Test.StartSoundCapture()
Test.Press(180, 500)
Test.Frames(1)
Test.Release()
Test.Frames(2)
local level = Test.SoundLevel()
Test.WaitUntil(function() return ServerLogin.syncs == 2 end)
assert(level > 0.01, "the button clicked: " .. level)
