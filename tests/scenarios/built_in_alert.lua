-- The built-in alert: one or two buttons, an action that keeps it open, a second button that hides it, and exactly
-- one working alert when it is shown right after being destroyed.
local Alert = Client.GameFrameWork.GameAlert
local function window() local object = Alert.alertObject(); return object and object:GetComponent(Alert) end

local got = {}
Alert.CallAlertWindowTwo("Exit the game?", "OK", function(param) got[#got + 1] = param end, 7)
-- The window queue does one operation a frame and waits for each open's short freeze.
Test.WaitUntil(function() return window() and window().isShow end)
local alert = window()
assert(alert and alert.sceneObject.activeSelf, "the alert shows")
assert(alert.TxtContent.text == "Exit the game?" and alert.ButtonLabel.text == "OK")
assert(alert.Btn1.sceneObject.activeSelf, "two buttons")
assert(alert.ButtonLabel1.text == Client.XLocalizationManager.instance:GetResourcesLanguage("loading10"),
       "the second caption is the built-in text: " .. tostring(alert.ButtonLabel1.text))
alert:ClickHandler()
Test.Frames(2)
assert(#got == 1 and got[1] == 7, "the action gets the click parameter")
assert(alert.sceneObject.activeSelf, "the action did not close the alert")

alert:CancelHandler()
Test.WaitUntil(function() return not alert.isShow end)
assert(not alert.sceneObject.activeSelf and #got == 1, "the second button hides without the action")

Alert.CallAlertWindow("Second", "Fine")
Test.WaitUntil(function() return alert.isShow end)
assert(window() == alert, "the hidden alert is reused")
assert(alert.sceneObject.activeSelf and not alert.Btn1.sceneObject.activeSelf, "one button again")
alert:ClickHandler()  -- No action: nothing happens.

Alert.DestoryAlertWindow()
Alert.CallAlertWindow("Third", "OK", function() got[#got + 1] = "third" end)
Test.WaitUntil(function() return window() and window().isShow end)
Test.Frames(2)
local alerts = Engine.SceneObject.FindObjectsOfType(Alert, true)
assert(#alerts == 1, "exactly one alert after destroy and show: " .. #alerts)
local fresh = window()
assert(fresh and fresh ~= alert and fresh.sceneObject.activeSelf and fresh.TxtContent.text == "Third")
fresh:ClickHandler()
assert(got[#got] == "third", "the new alert works")
