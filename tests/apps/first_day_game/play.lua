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

-- Drawn: four tan rows, 40 pixels apart from the top of the view, on the beige backdrop. Pixels count from the
-- bottom left of the 360x640 screen.
local function shows(x, y, r, g, b)
    local pr, pg, pb = Test.Pixel(x, y)
    return math.abs(pr - r) <= 3 and math.abs(pg - g) <= 3 and math.abs(pb - b) <= 3
end
local TAN, BEIGE = {204, 191, 163}, {230, 224, 204}
for i, y in ipairs({522, 482, 442, 402}) do
    assert(shows(60, y, table.unpack(TAN)), "row " .. i .. " is drawn")
    assert(shows(60, y - 20, table.unpack(BEIGE)), "with the backdrop below it")
end
assert(shows(60, 362, table.unpack(BEIGE)), "and no fifth row")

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
