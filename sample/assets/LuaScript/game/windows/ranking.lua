-- The ranking window's Lua class: a virtualised list of every commander, ranked by the chosen tab. A tab is chosen
-- by pressing it or by swiping the list sideways.
local Backdrop = require("game.windows.backdrop")
local State = require("game.windows.ranking_state")

local Ranking = {}

local SELECTED = Engine.Color(0.55, 0.3, 0.2, 1)
local IDLE = Engine.Color(0.3, 0.36, 0.5, 1)

function Ranking:OnBaseStart()
    local window = self.window
    Backdrop.OnClick(window, "Dialog/Close", function() Backdrop.Close(window) end)
    local tabs = window.transform:Find("Dialog/Tabs")
    tabs:GetComponent(Client.GameFrameWork.ExtendTabGroup):LayoutTabBtn()
    for i = 1, State.TABS do
        Backdrop.OnClick(window, "Dialog/Tabs/Tab" .. i, function() self:ShowTab(i) end)
    end
    -- The list sets itself up when its object first turns on, after the window's template is in place.
    local list = window.transform:Find("Dialog/View/Grid").sceneObject
    list:SetActive(true)
    self.grid = list:GetComponent(Client.GameFrameWork.CustomGrid)
    self.grid.addCellCallback = function(index, row) self:OnRowMade(row) end
    self.swipe = function(towardRight)
        local step = towardRight and -1 or 1
        self:ShowTab((State.tab - 1 + step) % State.TABS + 1)
    end
    self.ends = {}
    self.grid:RegisterMethod("BottomHandler", {BottomHandler = function() self.ends.bottom = true end})
    self.grid:RegisterMethod("TopHandler", {TopHandler = function() self.ends.top = true end})
    self:ShowTab(1)
    return 0
end

-- Rows take the drags: each tells the window of a sideways swipe.
function Ranking:OnRowMade(row)
    row:GetComponent(Client.GameFrameWork.DragTabEventHandler).onDragTabEvent = self.swipe
end

function Ranking:ShowTab(index)
    State.tab = index
    for i = 1, State.TABS do
        local tab = self.window.transform:Find("Dialog/Tabs/Tab" .. i)
        tab:GetComponent(Client.WidgetTexture).color = i == index and SELECTED or IDLE
    end
    self.grid:ClearScrollInfo()
    self.grid:ShowList(State.COUNT)
end

-- Its presence asks for the blurred picture behind the window.
function Ranking:BackToLastWindow() end

function Ranking:Update() Backdrop.Follow(self.window) end

return Ranking
