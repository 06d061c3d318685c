-- The sample's city played with real clicks: the menu has a button per entry of its list, the notice opens over a
-- blurred picture of the city and closes, and the crate comes and goes. Switching to Arabic restarts the game,
-- which comes back mirrored and in Arabic; switching back to English restarts it the right way round.
local City = require("game.city")
local Entries = require("game.menu_entries")
local windows = Client.GameFrameWork.WinsManager.instance
local languages = Client.GameFrameWork.XLocalizationManager.instance
local NOTICE, LANGUAGE = "UI/Sample/Notice.prefab", "UI/Sample/Language.prefab"

-- Screen pixels from the bottom left of the 360x640 frame, whose virtual screen is the same size.
local Click = Test.Tap
-- The menu's buttons stand in rows of three from the bottom up, 112 pixels apart.
local function ClickEntry(module)
    for index, entry in ipairs(Entries) do
        if entry.module == module then
            local rows = math.ceil(#Entries / 3)
            local column, row = (index - 1) % 3, rows - 1 - (index - 1) // 3
            local mirror = languages.isImageOpt and -1 or 1
            return Click(180 + mirror * (column - 1) * 112, 40 + row * 60)
        end
    end
    error("no menu entry " .. module)
end
-- How sharp a row of the frame is: the sum of the differences of neighbouring pixels.
local function Sharpness(y, from, to)
    local sum, last = 0, nil
    for x = from, to do
        local r, g, b = Test.Pixel(x, y)
        local value = r + g + b
        if last then sum = sum + math.abs(value - last) end
        last = value
    end
    return sum
end
local function IsGold(x, y)
    local r, g, b = Test.Pixel(x, y)
    return r > 180 and g > 130 and b < 120
end
local function GoldIn(from, to, y)
    for x = from, to do
        if IsGold(x, y) then return true end
    end
    return false
end

local function OpenCity()
    City.Open()
    Test.WaitUntil(function() local w = windows:GetWin("UI/Sample/Menu.prefab"); return w and w.isAlive end)
    Test.WaitUntil(function() return City.shown end)
    Test.Frames(3)
    return windows:GetWin("UI/Sample/Menu.prefab")
end
local function ChooseLanguage(y)
    ClickEntry("game.screens.language")
    Test.WaitUntil(function() local w = windows:GetWin(LANGUAGE); return w and w.isAlive end)
    Test.Frames(2)
    Click(180, y)
end
local ENGLISH, ARABIC = 374, 270  -- The language buttons' rows.

if Test.run == 1 then
    languages:ChangeLg("en")
    local menu = OpenCity()
    assert(#menu._luaInstance.buttons == #Entries, "a button per entry")
    local r, g, b = Test.Pixel(20, 330)
    assert(g > r + 30 and g > b + 30, string.format("grass beside the road: %d %d %d", r, g, b))
    assert(GoldIn(240, 350, 612) and not GoldIn(10, 120, 612), "the gold count stands on the right")
    local crisp, crispBar = Sharpness(400, 10, 170), Sharpness(612, 240, 350)
    Test.Screenshot("build/screenshots/scenario-sample-city.png")

    ClickEntry("game.screens.notice")
    Test.WaitUntil(function() local w = windows:GetWin(NOTICE); return w and w.isAlive end)
    Test.Frames(3)
    local notice = windows:GetWin(NOTICE)
    local backdrop = notice.transform:Find("Backdrop"):GetComponent(Client.WidgetTexture)
    local shots = Engine.SceneObject.Find("UI Root/Camera"):GetComponent(Client.GameFrameWork.ScreenshotsToRT)
    assert(backdrop.mainTexture == shots.oldShotRT, "the backdrop shows the captured picture")
    local blurred = Sharpness(400, 10, 170)
    assert(blurred < crisp * 0.6, string.format("the city behind is blurred: %d against %d", blurred, crisp))
    Test.Screenshot("build/screenshots/scenario-sample-notice.png")
    r, g, b = Test.Pixel(45, 240)
    assert(r > 200 and g > 190 and b > 160, "the dialog lies over the backdrop")
    assert(Sharpness(612, 240, 350) < crispBar * 0.6, "the menu lies under the blurred backdrop")
    Click(180, 256)  -- Its close button.
    Test.WaitUntil(function() return not windows:GetWin(NOTICE).isAlive end)

    local Showcase = require("game.showcase")
    ClickEntry("game.showcase")
    Test.WaitUntil(function() return Showcase.crate ~= nil end)
    ClickEntry("game.showcase")
    assert(Showcase.crate == nil, "the second press puts the crate away")

    ChooseLanguage(ARABIC)
    Test.Frames(600)
    error("the change to Arabic did not restart the game")
elseif Test.run == 2 then
    assert(languages:GetCurrentLg() == "ar" and languages.isImageOpt, "Arabic after the restart")
    local menu = OpenCity()
    local greeting = menu.transform:Find("TopBar/Greeting"):GetComponent(Client.WidgetLabel)
    assert(greeting.text == Client.LuaManager.TransArabStr("مرحبا أيها القائد"), "the menu reads Arabic")
    Test.Screenshot("build/screenshots/scenario-sample-arabic.png")
    assert(GoldIn(10, 120, 612) and not GoldIn(240, 350, 612), "mirrored: the gold count stands on the left")
    ChooseLanguage(ENGLISH)
    Test.Frames(600)
    error("the change to English did not restart the game")
else
    assert(languages:GetCurrentLg() == "en" and not Client.WidgetLabel.IsTrans, "English after the restart")
    local menu = OpenCity()
    local greeting = menu.transform:Find("TopBar/Greeting"):GetComponent(Client.WidgetLabel)
    assert(greeting.text == "Hello, commander", "the menu reads English")
    assert(GoldIn(240, 350, 612) and not GoldIn(10, 120, 612), "the right way round again")
end
