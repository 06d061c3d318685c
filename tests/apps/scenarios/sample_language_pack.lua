-- After an update that changed the Arabic texts, which the update leaves on the CDN while the player reads English,
-- the player picks Arabic in the language window: its packs are fetched, and the game, restarted for the change of
-- direction, shows the new Arabic texts.
local City = require("game.city")
local Language = require("game.windows.language")
local windows = Client.GameFrameWork.WinsManager.instance
local languages = Client.GameFrameWork.XLocalizationManager.instance
local WINDOW = "UI/Sample/Language.prefab"
local function Alive(path) return function() local w = windows:GetWin(path); return w and w.isAlive end end

local function OnScreen(object)
    local camera = Engine.SceneObject.Find("UI Root/Camera"):GetComponent(Engine.Camera)
    local at = camera:WorldToScreenPoint(object.transform.position)
    return at.x, at.y
end

local function ShowCity()
    City.Open()
    Test.WaitUntil(Alive(City.MENU))
    Test.WaitUntil(function() return City.shown end)
    Test.Frames(3)
end

local function Title(key)
    local menu = windows:GetWin(City.MENU)
    return menu.transform:Find("BottomBar/" .. key .. "/Title"):GetComponent(Client.WidgetLabel).text
end

assert(require("game.start_up").state == "done", "the start-up: " .. tostring(require("game.start_up").error))
if Test.run == 2 then
    -- The update's restart is behind us; the Arabic packs on the device are those of the install.
    assert(require("game.update_mark") == "version 2", "the new version runs")
    assert(Client.GameFrameWork.LocalizationResManager.instance:GetLanguageRes("ar") < 0, "the Arabic texts are old")
    ShowCity()
    local english = Title("menu_notice")
    require("game.screens.language").Open()
    Test.WaitUntil(Alive(WINDOW))
    Test.Frames(3)
    local window = windows:GetWin(WINDOW)
    local x, y = OnScreen(window.transform:Find("Dialog/ar").sceneObject)
    Test.Press(x, y)
    Test.Frames(1)
    Test.Release()
    Test.WaitUntil(function() return Language.error ~= nil end, 900)
    error("the change to Arabic did not restart the game: " .. tostring(Language.error) .. ", English " .. english)
end

assert(Test.run == 3, "restarted once by the update and once by the language: " .. Test.run)
assert(languages:GetCurrentLg() == "ar" and languages.isImageOpt, "the game runs in Arabic")
assert(Client.GameFrameWork.LocalizationResManager.instance:GetLanguageRes("ar") == 0, "the Arabic packs are in")
local note = languages:GetValue("Sample", "update_note", {})
assert(note == "2", "the updated Arabic text: " .. tostring(note))
ShowCity()
local title = Title("menu_notice")
assert(title == languages:GetValue("Sample", "menu_notice", {}) and title ~= "Notice", "the menu reads Arabic: " .. title)
Test.Screenshot("build/screenshots/scenario-arabic-pack.png")
