-- The sample's ranking played with real drags and clicks: ten thousand rows on a dozen items, the right rows after
-- a flick and its spring, and tabs chosen by a swipe across the list or by a press.
local City = require("game.city")
local Entries = require("game.menu_entries")
local windows = Client.GameFrameWork.WinsManager.instance
local PATH = "UI/Sample/Ranking.prefab"

local Click = Test.Tap
local function Drag(x1, y1, x2, y2)
    Test.Press(x1, y1)
    Test.Frames(1)
    for i = 1, 6 do
        Test.Move(x1 + (x2 - x1) * i / 6, y1 + (y2 - y1) * i / 6)
        Test.Frames(1)
    end
    Test.Release()
    Test.Frames(1)
end

City.Open()
Test.WaitUntil(function() local w = windows:GetWin("UI/Sample/Menu.prefab"); return w and w.isAlive end)
Test.WaitUntil(function() return City.shown end)
Test.Frames(3)
-- The menu's buttons stand in rows of three from the bottom up.
for index, entry in ipairs(Entries) do
    if entry.module == "game.screens.ranking" then
        local rows = math.ceil(#Entries / 3)
        local column, row = (index - 1) % 3, rows - 1 - (index - 1) // 3
        Click(180 + (column - 1) * 112, 40 + row * 60)
    end
end
Test.WaitUntil(function() local w = windows:GetWin(PATH); return w and w.isAlive end)
Test.Frames(3)
local window = windows:GetWin(PATH)
local list = window.transform:Find("Dialog/View/Grid")
local grid = list:GetComponent(Client.GameFrameWork.CustomGrid)
assert(grid.dataList.Count == 10000 and grid.totalHeight == 400000, "ten thousand rows of 40")

-- Every row in the view has an item at its place showing its rank; the ten rows of the view and a few more.
local function CheckRows()
    local distance = grid:GetCurrentDistance()
    local shown, items = {}, 0
    for i = 0, list.childCount - 1 do
        local child = list:GetChild(i)
        if child:GetComponent(Client.GameFrameWork.CustomGridItem) and child.sceneObject.activeSelf then
            items = items + 1
            if child.localScale.x == 1 then
                local rank = tonumber(child:Find("Rank"):GetComponent(Client.WidgetLabel).text)
                assert(-child.localPosition.y == 40 * (rank - 1), "row " .. rank .. " at its place")
                shown[rank] = true
            end
        end
    end
    for row = math.max(0, distance // 40), (distance + 399) // 40 do
        assert(shown[row + 1], "row " .. (row + 1) .. " shows at distance " .. distance)
    end
    assert(items <= 18, "the view's ten rows and a few more, not " .. items)
end
CheckRows()
for _ = 1, 3 do Drag(180, 160, 180, 440) end
Test.WaitUntil(function() return grid:GetCurrentDistance() > 600 end)
Test.Frames(90)
CheckRows()
assert(grid:GetCurrentDistance() > 600, "the flicks carried the list on")
Test.Screenshot("build/screenshots/sample_ranking.png")

-- The chosen tab is drawn in the header's brown.
local function Chosen()
    for i = 1, 3 do
        local tab = window.transform:Find("Dialog/Tabs/Tab" .. i):GetComponent(Client.WidgetTexture)
        if tab.color.r > 0.5 then return i end
    end
end

-- A swipe toward -x goes to the next tab, which starts again at the top; a press on a tab chooses it.
Drag(300, 300, 120, 300)
Test.Frames(3)
assert(Chosen() == 2, "swiped to the second tab, not " .. Chosen())
Test.Frames(30)
CheckRows()
assert(require("game.windows.ranking_state").tab == 2, "the rows score by the chosen tab")
Click(280, 535)
Test.Frames(2)
assert(Chosen() == 3, "pressed the third tab, not " .. Chosen())
Click(180, 62)
Test.WaitUntil(function() return not window.isAlive end)
