-- The whole sample as a player meets it, with injected input only, against a CDN with a newer version and the game
-- server: the first start unpacks, updates and restarts; the file starts in the updated game, logged in. The menu's
-- every screen opens from its button, is photographed and checked on the screen, and closes again. The language
-- switch goes to Chinese and then to Arabic, which restarts the game mirrored; there a pause, and Escape quits.
-- A new menu entry needs one line in SCREENS.
local Player = Test.Require("player")
local StartUp = require("game.start_up")
local City = require("game.city")
local Entries = require("game.menu_entries")
local ServerLogin = require("game.server_login")
local windows = Client.GameFrameWork.WinsManager.instance
local languages = Client.GameFrameWork.XLocalizationManager.instance
local SHOTS = "build/screenshots/full-run-"
local Alive, Click, MenuButton, ShowCity = Player.Alive, Player.Click, Player.MenuButton, Player.ShowCity
local function Phase(name, ...)
    local waiting = {...}
    return function()
        local phase = require(name).phase
        for _, wanted in ipairs(waiting) do if phase == wanted then return true end end
        return false
    end
end

-- The menu's screens, in any order, one line each: the entry's module; its window and that window's close button,
-- or "again" where the entry's button puts the screen away; and what shows that the screen is up. Screens with a
-- world of their own show the window with the way back over it. `changed` is the share of the probe
-- grid that the screen must change, 0.2 unless given; `back`, what shows that the city is back after it (the world
-- map loads the city's scene anew). At most a tenth of the grid may differ from the city then.
local BACK = require("game.screens.own_world").WINDOW
local SCREENS = {
    {module = "game.screens.notice", window = "UI/Sample/Notice.prefab", close = "Dialog/Close"},
    {module = "game.screens.server", window = "UI/Sample/Server.prefab", close = "Dialog/Close",
     shown = function() return ServerLogin.state == "logged in" end},
    {module = "game.screens.ranking", window = "UI/Sample/Ranking.prefab", close = "Dialog/Close"},
    {module = "game.screens.chat", window = "UI/Sample/Chat.prefab", close = "Dialog/Close"},
    {module = "game.screens.gallery", window = "UI/Sample/Gallery.prefab", close = "Dialog/Close"},
    {module = "game.showcase", close = "again", changed = 0.04,
     shown = function() return require("game.showcase").crate ~= nil end},
    {module = "game.screens.world_map", window = "UI/Sample/WorldMap.prefab", close = "Close",
     shown = function() return require("game.screens.world_map").shown end, back = function() return City.root end},
    {module = "game.screens.battle", window = BACK, close = "Close",
     shown = Phase("game.screens.battle", "flying", "done")},
    {module = "game.screens.hotel", window = BACK, close = "Close",
     shown = Phase("game.screens.hotel", "walking", "arrived")},
    {module = "game.screens.story", window = BACK, close = "Close",
     shown = Phase("game.screens.story", "driving", "cut", "pushing", "freed")},
}
local LANGUAGE = "game.screens.language"

-- The screen sampled on a grid of 9 by 15 points away from the menu's bars.
local function Probe()
    local colours = {}
    for gx = 1, 9 do
        for gy = 1, 15 do
            local r, g, b = Test.Pixel(gx * 36 - 18, 200 + gy * 26)
            colours[#colours + 1] = {r, g, b}
        end
    end
    return colours
end
local function Changed(before, after)
    local moved = 0
    for i, c in ipairs(before) do
        local d = after[i]
        if math.abs(c[1] - d[1]) + math.abs(c[2] - d[2]) + math.abs(c[3] - d[3]) > 24 then moved = moved + 1 end
    end
    return moved / #before
end
local function Blank(colours)
    for _, c in ipairs(colours) do
        if c[1] + c[2] + c[3] > 30 then return false end
    end
    return true
end

if Test.run == 2 then
    -- The update's restart is behind us; the kit's log-in came before the main table started.
    assert(StartUp.state == "done" and not StartUp.error, "the start-up: " .. tostring(StartUp.error))
    assert(require("game.update_mark") == "version 2", "the new version runs")
    assert(require("game.login").user == "player_1", "logged in through the kit")
    -- Every button of the menu is played.
    for _, entry in ipairs(Entries) do
        local covered = entry.module == LANGUAGE
        for _, screen in ipairs(SCREENS) do covered = covered or screen.module == entry.module end
        assert(covered, entry.module .. " is on the menu but has no line in SCREENS")
    end
    ShowCity()
    local city = Probe()
    assert(not Blank(city), "the city is drawn")
    Test.Screenshot(SHOTS .. "city.png")

    for _, screen in ipairs(SCREENS) do
        local name = screen.module:match("[^.]+$")
        Click(MenuButton(screen.module))
        if screen.window then Test.WaitUntil(Alive(screen.window), 900) end
        if screen.shown then Test.WaitUntil(screen.shown, 900) end
        Test.Frames(10)
        local shown = Probe()
        local share = Changed(city, shown)
        assert(share >= (screen.changed or 0.2), string.format("%s changes %.2f of the screen", name, share))
        Test.Screenshot(SHOTS .. name .. ".png")
        if screen.close == "again" then
            Click(MenuButton(screen.module))
        elseif screen.close then
            local window = windows:GetWin(screen.window)
            Click(window.transform:Find(screen.close).sceneObject)
            Test.WaitUntil(function() return not window.isAlive end)
        end
        if screen.close then
            if screen.back then Test.WaitUntil(screen.back) end
            Test.Frames(10)
            local back = Changed(city, Probe())
            Test.Screenshot(SHOTS .. name .. "-closed.png")
            assert(back < 0.1 and not Blank(Probe()),
                   string.format("%s leaves %.2f of the city changed", name, back))
        end
    end

    -- Chinese in place, then Arabic, whose change of direction restarts the game.
    Click(MenuButton(LANGUAGE))
    Test.WaitUntil(Alive("UI/Sample/Language.prefab"))
    Test.Frames(10)
    Test.Screenshot(SHOTS .. "language.png")
    local window = windows:GetWin("UI/Sample/Language.prefab")
    Click(window.transform:Find("Dialog/zh-CN").sceneObject)
    Test.WaitUntil(function() return not window.isAlive end)
    assert(languages:GetCurrentLg() == "zh-CN", "the language is Chinese: " .. tostring(languages:GetCurrentLg()))
    Test.Frames(5)
    Test.Screenshot(SHOTS .. "city-chinese.png")
    Click(MenuButton(LANGUAGE))
    Test.WaitUntil(Alive("UI/Sample/Language.prefab"))
    Test.Frames(5)
    window = windows:GetWin("UI/Sample/Language.prefab")
    Click(window.transform:Find("Dialog/ar").sceneObject)
    Test.Frames(900)
    error("the change to Arabic did not restart the game")
end

assert(Test.run == 3, "restarted once by the update and once by the language: " .. Test.run)
assert(StartUp.state == "done", "the start-up after the soft restart")
assert(languages.isImageOpt, "Arabic mirrors the interface")
-- The update left the changed Arabic pack on the CDN; the switch fetched it.
assert(languages:GetValue("Sample", "update_note", {}) == "2", "the updated Arabic texts are in")
ShowCity()
local city = Probe()
assert(not Blank(city), "the mirrored city is drawn")
-- The crowd marching before the keep keeps its blue, not lit by the story's white ambient light of the last game.
local blue = 0
for x = 2, 358, 4 do
    for y = 396, 450, 3 do
        local r, g, b = Test.Pixel(x, y)
        if b > r + 40 and b > g + 20 then blue = blue + 1 end
    end
end
assert(blue > 20, "the crowd is blue after the restart: " .. blue .. " blue points")
Test.Screenshot(SHOTS .. "city-arabic.png")

-- A notice opened from its mirrored button and closed again.
Click(MenuButton("game.screens.notice"))
Test.WaitUntil(Alive("UI/Sample/Notice.prefab"))
Test.Frames(10)
assert(Changed(city, Probe()) >= 0.2, "the notice shows over the mirrored city")
Test.Screenshot(SHOTS .. "notice-arabic.png")
local notice = windows:GetWin("UI/Sample/Notice.prefab")
Click(notice.transform:Find("Dialog/Close").sceneObject)
Test.WaitUntil(function() return not notice.isAlive end)

-- Five minutes in the background: the scripts hear it go and come back asking for a new connection, and the city
-- is drawn as before.
local bus = Client.EventManager.instance
local heard = {}
bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(_, name, args)
    if name ~= "ON_APPLICATION_PAUSE" then return end
    heard[#heard + 1] = #args == 1 and tostring(args[0]) or (tostring(args[0]) .. "," .. tostring(args[1]))
end, nil, {})
bus:Add_LuaHandler("ON_APPLICATION_PAUSE")
Test.Pause(300)
Test.Frames(10)
assert(table.concat(heard, " ") == "true false,true", "the pause was told: " .. table.concat(heard, " "))
assert(Changed(city, Probe()) < 0.1, "the city is back after the pause")

-- Escape asks, and the alert's first button quits.
local Alert = Client.GameFrameWork.GameAlert
Test.Key("escape")
Test.WaitUntil(function() local o = Alert.alertObject(); return o and o:GetComponent(Alert).isShow end)
Test.Frames(3)
local alert = Alert.alertObject():GetComponent(Alert)
local asked = languages:GetValue("Sample", "exit_ask", {})
assert(asked ~= "exit_ask" and alert.TxtContent.text == Client.LuaManager.TransArabStr(asked),
       "the alert asks, in the form it prints in: " .. alert.TxtContent.text)
Test.Screenshot(SHOTS .. "quit.png")
Click(Alert.alertObject():GetComponent(Alert).Btn.sceneObject)
assert(Test.QuitAsked(), "the alert's confirm quits the game")
