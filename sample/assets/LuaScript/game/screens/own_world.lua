-- What the screens with a world and a camera of their own share: while one is up, the city is out of sight and its
-- menu gives way to a button back, which puts the screen away and brings the city and its menu again.
local OwnWorld = {WINDOW = "UI/Sample/Back.prefab"}

OwnWorld.screen = nil  -- The module whose screen is up; its Close() puts the screen away.

local windows = Client.GameFrameWork.WinsManager.instance
local City = require("game.city")

local function ShowMenu(shown)
    local menu = windows:GetWin(City.MENU)
    if menu then menu.sceneObject:SetActive(shown) end
end

function OwnWorld.Enter(screen)
    if OwnWorld.screen then return end
    OwnWorld.screen = screen
    City.Hide()
    ShowMenu(false)
    windows:OpenWin(OwnWorld.WINDOW, Client.GameFrameWork.LayerManager.instance.UI)
end

function OwnWorld.Leave()
    local screen = OwnWorld.screen
    if not screen then return end
    OwnWorld.screen = nil
    windows:CloseWin(OwnWorld.WINDOW, false)
    screen.Close()
    City.Show()
    ShowMenu(true)
end

return OwnWorld
