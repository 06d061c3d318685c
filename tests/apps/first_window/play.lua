-- Plays the first-window guide's game: its window opens on its own, "Paint" repaints it and counts, "Close" closes
-- it. Pixels count from the bottom left of the 360x640 screen; the dialog is 280x200 about the middle.
local windows = Client.GameFrameWork.WinsManager.instance
local path = "UI/Hello/Hello.prefab"

local function shows(x, y, r, g, b)
    return function()
        local pr, pg, pb = Test.Pixel(x, y)
        return math.abs(pr - r) <= 3 and math.abs(pg - g) <= 3 and math.abs(pb - b) <= 3
    end
end
local function count()
    return windows:GetWin(path).transform:Find("Dialog/Count"):GetComponent(Client.WidgetLabel).text
end

Test.WaitUntil(shows(60, 300, 64, 115, 191))  -- The dialog's blue.
assert(shows(90, 260, 51, 153, 76)() and shows(270, 260, 178, 51, 51)(), "with its green and red buttons")
assert(count() == "no presses yet")

Test.Tap(115, 270)  -- Paint
Test.Tap(115, 270)
assert(count() == "2 presses", "the presses reached the window's handler: " .. count())
Test.WaitUntil(shows(60, 300, 230, 140, 51))  -- Orange.
Test.Screenshot("build/screenshots/first_window.png")

Test.Tap(245, 270)  -- Close
Test.WaitUntil(function() return not windows:isWindowShowing(path) end)
Test.WaitUntil(shows(60, 300, 28, 41, 56))  -- The boot scene's camera colour, where the dialog was.
