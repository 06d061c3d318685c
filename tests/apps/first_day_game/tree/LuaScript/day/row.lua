-- One row of the scores window. Each row in view is a copy of the row template with its own instance of this table,
-- to which the list hands the row's entry: one of the scores table's rows, such as {name = "Ana", score = 31}.
local Row = {}

-- The size of an entry's row, width and height; a plain function, called with the entry first.
function Row.CalSize(data, item) return Engine.Vector2(280, 40) end

-- Fills the row for its entry. `self.item` is the row's CustomGridItem.
function Row:UpdateItem(data)
    local row = self.item.transform
    row:Find("Name"):GetComponent(Client.WidgetLabel).text = data.name
    row:Find("Score"):GetComponent(Client.WidgetLabel).text = tostring(data.score)
end

return Row
