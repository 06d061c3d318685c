-- A game team's first day, played: the scores window lists the table's rows, the title follows the language, the
-- best score is in the database, and a press on the broken button raises. The run then fails on that error.
local windows = Client.GameFrameWork.WinsManager.instance
local PATH = "UI/Day/Rows.prefab"
Test.WaitUntil(function() local w = windows:GetWin(PATH); return w and w.isAlive end)
Test.Frames(2)

local window = windows:GetWin(PATH)
local rows = window.transform:Find("View/Grid")
local names = {}
for i = 0, rows.childCount - 1 do
    local row = rows:GetChild(i)
    -- The list's own markers sit beside the rows; the template row stays inactive.
    if row.name == "Row" and row.sceneObject.activeSelf and row.localScale.x > 0 then
        names[#names + 1] = row:Find("Name"):GetComponent(Client.WidgetLabel).text
    end
end
table.sort(names)
assert(table.concat(names, ",") == "Ana,Bo,Chen,Dana", "the rows shown: " .. table.concat(names, ","))

local title = window.transform:Find("Title"):GetComponent(Client.WidgetLabel)
assert(title.text == "Best scores", title.text)
Client.GameFrameWork.XLocalizationManager.instance:ChangeLg("fr")
Test.Frames(2)
assert(title.text == "Meilleurs scores", "the second language: " .. title.text)

local best = require("day.scores").Best()
assert(best and best.name_s == "Chen" and best.score_i == 44, "the best score is kept")

-- The broken button sits 200 pixels below the middle of the 360x640 screen; pixels count from the bottom left.
Test.Tap(180, 120)
Test.Frames(2)
