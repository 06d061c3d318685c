-- The game's first screen: the scores window, opened on the UI layer.
return function()
    -- The client starts in "zh-CN", which this game does not pack: it picks its first language before any text.
    Client.GameFrameWork.XLocalizationManager.instance:ChangeLg("en")
    local layers = Client.GameFrameWork.LayerManager.instance
    Client.GameFrameWork.WinsManager.instance:OpenWin("UI/Day/Rows.prefab", layers.UI)
    print("first day started")
end
