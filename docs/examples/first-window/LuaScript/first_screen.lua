-- The game's first screen: its one window, opened on the UI layer.
return function()
    local layers = Client.GameFrameWork.LayerManager.instance
    Client.GameFrameWork.WinsManager.instance:OpenWin("UI/Hello/Hello.prefab", layers.UI)
end
