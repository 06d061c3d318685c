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

-- A screen's own camera takes over from the main one, which is switched off and, unless `keepTag`, loses the main
-- camera's tag; the camera taken is returned, for GiveCameraBack.
function OwnWorld.TakeCamera(keepTag)
    local previous = Engine.Camera.main
    if previous then
        previous.enabled = false
        if not keepTag then previous.sceneObject.tag = "Untagged" end
    end
    return previous
end

function OwnWorld.GiveCameraBack(previous)
    if previous and not Client.GameFrameWork.ObjectExtention.IsNull(previous) then
        previous.sceneObject.tag = "MainCamera"
        previous.enabled = true
    end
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
