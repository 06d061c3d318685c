-- One row of the ranking: rank, commander and the score of the chosen tab.
local State = require("game.windows.ranking_state")

local Row = {}

local EVEN = Engine.Color(0.88, 0.83, 0.72, 1)
local ODD = Engine.Color(0.8, 0.75, 0.64, 1)

function Row.CalSize(data, row) return Engine.Vector2(280, 40) end

-- Scores fall with the rank; each tab has its own scale.
local function Score(rank)
    local scale = ({97, 3, 7})[State.tab]
    return (State.COUNT - rank) * scale + 11
end

function Row:UpdateItem(data)
    local t = self.item.transform
    t:Find("Rank"):GetComponent(Client.WidgetLabel).text = tostring(data + 1)
    t:Find("Name"):GetComponent(Client.WidgetLabel).text = "Commander " .. ((data * 7919) % State.COUNT + 1)
    t:Find("Score"):GetComponent(Client.WidgetLabel).text = tostring(Score(data))
    self.item:GetComponent(Client.WidgetTexture).color = data % 2 == 0 and EVEN or ODD
end

return Row
