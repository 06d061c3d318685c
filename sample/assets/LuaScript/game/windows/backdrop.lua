-- What the sample's dialogs share: the blurred picture of the screen behind them, and a button that closes them.
local Backdrop = {}

-- Shows the latest blurred picture on the window's "Backdrop"; called every frame, as the picture comes a frame
-- after the window opens.
function Backdrop.Follow(window)
    local camera = Engine.SceneObject.Find("UI Root/Camera")
    local shots = camera and camera:GetComponent(Client.GameFrameWork.ScreenshotsToRT)
    local texture = window.transform:Find("Backdrop"):GetComponent(Client.WidgetTexture)
    if shots and shots.oldShotRT and texture.mainTexture ~= shots.oldShotRT then
        texture.mainTexture = shots.oldShotRT
    end
end

function Backdrop.OnClick(window, path, action)
    local button = window.transform:Find(path).sceneObject
    Client.WidgetEventListener.Get(button).onClick = function() action() end
end

function Backdrop.Close(window)
    Client.GameFrameWork.WinsManager.instance:CloseWin(window.winName, false)
end

return Backdrop
