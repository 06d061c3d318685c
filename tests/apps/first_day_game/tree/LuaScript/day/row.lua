-- One row of the scores window: the entry is the row's index in the scores table, from 0.
local Scores = require("day.scores")

local Row = {}

function Row.CalSize(data, row) return Engine.Vector2(280, 40) end

function Row:UpdateItem(data)
    local score = Scores.ROWS[data + 1]
    local t = self.item.transform
    t:Find("Name"):GetComponent(Client.WidgetLabel).text = score.name
    t:Find("Score"):GetComponent(Client.WidgetLabel).text = tostring(score.score)
end

return Row
