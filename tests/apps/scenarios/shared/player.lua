-- What the sample's scenarios do as a player would: bring the city up with its menu, press the menu's buttons and
-- other parts of the user interface, and log in to the game server. `Test.Require("player")` gives it.
local Player = {}

local City = require("game.city")
local Entries = require("game.menu_entries")
local ServerLogin = require("game.server_login")
local windows = Client.GameFrameWork.WinsManager.instance

-- A waiting condition: the window of `path` is open.
function Player.Alive(path)
    return function()
        local window = windows:GetWin(path)
        return window and window.isAlive
    end
end

-- Where an object of the user interface is on the screen, in pixels from the bottom left.
function Player.OnScreen(object)
    local camera = Engine.SceneObject.Find("UI Root/Camera"):GetComponent(Engine.Camera)
    local at = camera:WorldToScreenPoint(object.transform.position)
    return at.x, at.y
end

-- A tap on the middle of `object`, and two frames for what it starts.
function Player.Click(object)
    local x, y = Player.OnScreen(object)
    Test.Press(x, y)
    Test.Frames(1)
    Test.Release()
    Test.Frames(2)
end

-- The city, drawn, with its menu over it.
function Player.ShowCity()
    City.Open()
    Test.WaitUntil(Player.Alive(City.MENU))
    Test.WaitUntil(function() return City.shown end)
    Test.Frames(5)
end

-- The menu's button for the screen of `module`.
function Player.MenuButton(module)
    local menu = windows:GetWin(City.MENU)
    for _, entry in ipairs(Entries) do
        if entry.module == module then return menu.transform:Find("BottomBar/" .. entry.title).sceneObject end
    end
    error("the menu has no entry for " .. module, 2)
end

function Player.PressMenu(module) Player.Click(Player.MenuButton(module)) end

-- Waits for the log-in to the game server of the settings, started now unless the city started it; fails unless it
-- logged in.
function Player.LogIn()
    if ServerLogin.state == "idle" then ServerLogin.Start() end
    Test.WaitUntil(function() return ServerLogin.state == "logged in" or ServerLogin.state == "failed" end, 900)
    assert(ServerLogin.state == "logged in", "the log-in: " .. ServerLogin.state .. " " .. ServerLogin.status.key)
end

return Player
