-- After an update that changed the Arabic texts, which the update leaves on the CDN while the player reads English,
-- the player picks Arabic in the language window: its packs are fetched, and the game, restarted for the change of
-- direction, shows the new Arabic texts.
local Player = Test.Require("player")
local City = require("game.city")
local Language = require("game.windows.language")
local windows = Client.GameFrameWork.WinsManager.instance
local languages = Client.GameFrameWork.XLocalizationManager.instance
local WINDOW = "UI/Sample/Language.prefab"

local function Title(key)
    local menu = windows:GetWin(City.MENU)
    return menu.transform:Find("BottomBar/" .. key .. "/Title"):GetComponent(Client.WidgetLabel).text
end

assert(require("game.start_up").state == "done", "the start-up: " .. tostring(require("game.start_up").error))
if Test.run == 2 then
    -- The update's restart is behind us; the Arabic packs on the device are those of the install.
    assert(require("game.update_mark") == "version 2", "the new version runs")
    assert(Client.GameFrameWork.LocalizationResManager.instance:GetLanguageRes("ar") < 0, "the Arabic texts are old")
    Player.ShowCity()
    local english = Title("menu_notice")
    Player.PressMenu("game.screens.language")
    Test.WaitUntil(Player.Alive(WINDOW))
    Test.Frames(3)
    Player.Click(windows:GetWin(WINDOW).transform:Find("Dialog/ar").sceneObject)
    Test.WaitUntil(function() return Language.error ~= nil end, 900)
    error("the change to Arabic did not restart the game: " .. tostring(Language.error) .. ", English " .. english)
end

assert(Test.run == 3, "restarted once by the update and once by the language: " .. Test.run)
assert(languages:GetCurrentLg() == "ar" and languages.isImageOpt, "the game runs in Arabic")
assert(Client.GameFrameWork.LocalizationResManager.instance:GetLanguageRes("ar") == 0, "the Arabic packs are in")
local note = languages:GetValue("Sample", "update_note", {})
assert(note == "2", "the updated Arabic text: " .. tostring(note))
Player.ShowCity()
local title = Title("menu_notice")
local arabic = Client.LuaManager.TransArabStr(languages:GetValue("Sample", "menu_notice", {}))
assert(title == arabic and title ~= "Notice", "the menu reads Arabic: " .. title)
Test.Screenshot("build/screenshots/scenario-arabic-pack.png")
