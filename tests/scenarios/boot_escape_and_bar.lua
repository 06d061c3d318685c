-- scenario: from the boot
-- The boot as the player sees it, before the scripts have logged in: the bar runs on the screen to each phase's
-- position, Escape asks "Exit the game?", a click on its second button cancels and a click on its first quits.
local bar = Client.WinsManager.instance:GetWin("UI/GameStart/GameStartContent.prefab")
local Alert = Client.GameFrameWork.GameAlert
local BAR_ROW, BAR_FROM, BAR_TO = 120, 41, 318  -- The bar's fill on the screen, in pixels from the bottom left.
local CONFIRM, CANCEL = {115, 270}, {245, 270}  -- The alert's two buttons.

-- The share of the bar's row that is lit gold.
local function Lit()
    local lit = 0
    for x = BAR_FROM, BAR_TO do
        local r, g, b = Test.Pixel(x, BAR_ROW)
        if r > 200 and g > 140 and b < 120 then lit = lit + 1 end
    end
    return lit / (BAR_TO - BAR_FROM + 1)
end
local function Settled() return math.abs(bar.curProgress - bar.targetProgress) < 1e-4 end
local function Click(at)
    Test.Press(at[1], at[2])
    Test.Frames(1)
    Test.Release()
    Test.Frames(1)
end
local function AlertShown()
    local object = Alert.alertObject()
    return object and object:GetComponent(Alert).isShow
end

assert(Test.booting and bar and bar.sceneObject.activeInHierarchy, "the boot window shows while the client boots")
Test.WaitUntil(Settled)
Test.Frames(1)
local shown = bar.curProgress
assert(shown > 0.1 and shown < 1, "the start-up's phases moved the bar: " .. shown)
assert(math.abs(Lit() - shown) < 0.03, string.format("the screen shows %.2f of the bar at %.2f", Lit(), shown))
assert(bar.progressLabel.text == math.floor(shown * 100) .. "%")
Test.Screenshot("build/screenshots/scenario-boot-bar.png")
-- The scripts' own phase takes the bar to its end.
Client.EventManager.instance:SendEvent("UPDATE_GAME_START_PROGRESS", nil, 3, 1, 1 - shown, false)
Test.Frames(3)
assert(Lit() > shown + 0.05, "the bar grows on the screen")
Test.WaitUntil(Settled)
Test.Frames(1)
assert(bar.curProgress == 1 and Lit() > 0.97 and bar.progressLabel.text == "100%", "the bar stands full")

Test.Key("escape")
Test.WaitUntil(AlertShown)
Test.Frames(2)
local alert = Alert.alertObject():GetComponent(Alert)
assert(alert.TxtContent.text == "Exit the game?", "Escape asks: " .. tostring(alert.TxtContent.text))
Test.Screenshot("build/screenshots/scenario-boot-exit.png")
Click(CANCEL)
Test.WaitUntil(function() return not AlertShown() end)
assert(not Test.QuitAsked(), "the cancel does not quit")

Test.Key("escape")
Test.WaitUntil(AlertShown)
Test.Frames(2)
Click(CONFIRM)
assert(Test.QuitAsked(), "the confirm quits the game")
