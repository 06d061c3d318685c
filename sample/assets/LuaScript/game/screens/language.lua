-- The language switch: English, Chinese or Arabic, in a window over the blurred city.
local Language = {PATH = "UI/Sample/Language.prefab"}

function Language.Open()
    local layers = Client.GameFrameWork.LayerManager.instance
    Client.GameFrameWork.WinsManager.instance:OpenWin(Language.PATH, layers.UI)
end

return Language
