-- The chat window: other players' lines in the rich-text markup.
local Chat = {PATH = "UI/Sample/Chat.prefab"}

function Chat.Open()
    local layers = Client.GameFrameWork.LayerManager.instance
    Client.GameFrameWork.WinsManager.instance:OpenWin(Chat.PATH, layers.UI)
end

return Chat
