-- The window's Lua class. The window manager makes an instance for the window, sets its `window` (the
-- LuaWindows component) and calls its hooks.
local Hello = {}

function Hello:OnBaseStart()
    local dialog = self.window.transform:Find("Dialog")
    local count = dialog:Find("Count"):GetComponent(Client.WidgetLabel)
    local presses = 0
    -- "Paint" turns the dialog orange and counts; "Close" closes the window.
    Client.WidgetEventListener.Get(dialog:Find("Paint").sceneObject).onClick = function()
        presses = presses + 1
        count.text = presses == 1 and "1 press" or presses .. " presses"
        dialog:GetComponent(Client.WidgetTexture).color = Engine.Color(0.9, 0.55, 0.2, 1)
    end
    Client.WidgetEventListener.Get(dialog:Find("Close").sceneObject).onClick = function()
        Client.GameFrameWork.WinsManager.instance:CloseWin(self.window.winName, false)
    end
    return 0
end

return Hello
