-- The window of the scores: a title in the current language, one row per player, and a button that breaks.
local Scores = require("day.scores")

local Rows = {}

local function Text(key) return Client.GameFrameWork.XLocalizationManager.instance:GetValue("Day.txt", key) end

function Rows:OnBaseStart()
    local window = self.window
    window.transform:Find("Title"):GetComponent(Client.WidgetLabel).text = Text("title")
    -- The list sets itself up when its object first turns on; then it takes its entries, one row each. A Lua
    -- table would be one entry, so the rows go in an ArrayList.
    local list = window.transform:Find("View/Grid").sceneObject
    list:SetActive(true)
    local rows = Engine.ArrayList()
    for _, row in ipairs(Scores.ROWS) do rows:Add(row) end
    self.grid = list:GetComponent(Client.GameFrameWork.CustomGrid)
    self.grid:SetData(rows)
    Scores.SaveBest()
    local broken = window.transform:Find("Broken").sceneObject
    Client.WidgetEventListener.Get(broken).onClick = function() self:Break() end
    return 0
end

function Rows:OnLocalize() self.window.transform:Find("Title"):GetComponent(Client.WidgetLabel).text = Text("title") end

-- On purpose: a handler that raises, as a slip in a game's script would.
function Rows:Break()
    local missing = nil
    return missing.count
end

return Rows
