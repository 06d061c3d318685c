-- The ranking: ten thousand commanders in a scrolling list under three tabs.
local Ranking = {PATH = "UI/Sample/Ranking.prefab"}

function Ranking.Open()
    local layers = Client.GameFrameWork.LayerManager.instance
    Client.GameFrameWork.WinsManager.instance:OpenWin(Ranking.PATH, layers.UI)
end

return Ranking
