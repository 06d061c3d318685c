-- A notice in a window over the blurred city.
local Notice = {PATH = "UI/Sample/Notice.prefab"}

function Notice.Open()
    local layers = Client.GameFrameWork.LayerManager.instance
    Client.GameFrameWork.WinsManager.instance:OpenWin(Notice.PATH, layers.UI)
end

return Notice
