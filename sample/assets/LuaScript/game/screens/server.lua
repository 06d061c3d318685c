-- The game-server screen of the menu: it logs in and shows the answer and the server's clock.
local Server = {PATH = "UI/Sample/Server.prefab"}

function Server.Open()
    require("game.server_login").Start()
    local layers = Client.GameFrameWork.LayerManager.instance
    Client.GameFrameWork.WinsManager.instance:OpenWin(Server.PATH, layers.UI)
end

return Server
