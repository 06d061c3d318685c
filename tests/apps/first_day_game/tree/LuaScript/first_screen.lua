-- The game's first screen: the scores window, opened on the UI layer.
return function()
    local layers = Client.GameFrameWork.LayerManager.instance
    Client.GameFrameWork.WinsManager.instance:OpenWin("UI/Day/Rows.prefab", layers.UI)
    print("first day started")
end
