-- The boot window's bar: phase shares, absolute types, the pre-ready creep and the cap.
local windows = Client.WinsManager.instance
local bar = windows:GetWin("UI/GameStart/GameStartContent.prefab")
assert(bar, "the boot window is registered")
local function near(a, b) return math.abs(a - b) < 1e-4 end
-- The sample's first-run unpacking, whose last event puts the bar back to its pre-ready 0.01, comes before the
-- start-up's last events (targets up to 0.5, phase 2 recorded with share 0), since the scripts start on a whole
-- install.
assert(near(bar.preReadyProgress, 0.01) and near(bar.targetProgress, 0.5),
       string.format("after boot: pre-ready %.3f, target %.3f", bar.preReadyProgress, bar.targetProgress))
bar.sceneObject:SetActive(true)  -- The sample's scripts hide it as they take over.
Client.EventManager.instance:SendEvent("UPDATE_GAME_START_PROGRESS", nil, 6, 0.5, 1, false)
Test.Frames(20)
assert(near(bar.curProgress, 0.5), "the bar runs to its target: " .. bar.curProgress)
local bus = Client.EventManager.instance
bus:SendEvent("UPDATE_GAME_START_PROGRESS", nil, 2, 0.5, 0.3, false)
assert(near(bar.targetProgress, 0.65), "an event's own share counts for its phase: " .. bar.targetProgress)
bus:SendEvent("UPDATE_GAME_START_PROGRESS", nil, 3, 0.5, 0.4, false)
assert(near(bar.targetProgress, 0.7), "phase 3 adds to the recorded shares 0.5 and 0: " .. bar.targetProgress)
bus:SendEvent("UPDATE_GAME_START_PROGRESS", nil, 1, 0.1, 0.5, false)
assert(near(bar.targetProgress, 0.7), "the target never falls")
-- The unpacker: a type-7 pre-ready 0 puts the bar back at once; type 6 gives absolute positions, capped at 1.
bus:SendEvent("UPDATE_GAME_START_PROGRESS", nil, 7, 0, 1, true)
assert(bar.targetProgress == 0 and bar.curProgress == 0 and bar.preReadyProgress == 0)
bus:SendEvent("UPDATE_GAME_START_PROGRESS", nil, 6, 1.2, 1, false)
assert(bar.targetProgress == 1, "capped at 1")
Test.Frames(1)
assert(near(bar.curProgress, 0.03), "0.03 a frame: " .. bar.curProgress)
assert(bar.progressLabel.text == "3%", "label " .. bar.progressLabel.text)
bus:SendEvent("DISABLE_GAME_START_PROGRESS")
Test.Frames(3)
assert(near(bar.curProgress, 0.03) and not bar.updating, "disabled: the bar stays where it is")

-- The repair button asks first; only the confirm writes the marker (and asks the native side to restart).
local Alert = Client.GameFrameWork.GameAlert
bar:FixGameClick()
Test.WaitUntil(function() local o = Alert.alertObject(); return o and o:GetComponent(Alert).isShow end)
local alert = Alert.alertObject():GetComponent(Alert)
assert(alert.Btn1.sceneObject.activeSelf and alert.ButtonLabel.text == "OK", "two buttons, confirm " ..
       alert.ButtonLabel.text)
assert(not Client.PersistentFileUtil.IsExistFile("FixGame.txt"), "no marker before the confirm")
alert:ClickHandler()
assert(Client.PersistentFileUtil.ReadFile("FixGame.txt") == "fixgame", "the confirm writes the marker")
