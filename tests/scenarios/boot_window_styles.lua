-- The boot window's replaceable styles: stored style paths put a downloaded content and bottom bar in place of the
-- built-in ones at the next start, and the bar and the percentage of the bottom style take over; paths that name
-- no asset, or no template, leave the built-in ones.
local prefs = Client.LocalData.instance()
local STYLES = "UI/LoadingStyle_A/"
if Test.run == 1 then
    prefs:SetData("LOADING_CONTENT_STYLE", STYLES .. "HarbourContent.prefab")
    prefs:SetData("LOADING_BOTTOM_STYLE", STYLES .. "HarbourBottom.prefab")
    Client.GameFrameWork.GameManager.instance:RestartGame()
    Test.Frames(600)
    error("the restart never came")
end
local bar = Client.WinsManager.instance:GetWin("UI/GameStart/GameStartContent.prefab")
local root = bar.transform
if Test.run == 3 then
    assert(root:Find("Content").sceneObject.activeSelf and root:Find("ReplaceContent").childCount == 0)
    assert(root:Find("BottomContent/BottomAnchor").sceneObject.activeSelf, "the built-in bottom stays")
    assert(root:Find("BottomContent/ReplaceBottom").childCount == 0)
    return
end
assert(not root:Find("Content").sceneObject.activeSelf, "the built-in content is hidden")
assert(root:Find("ReplaceContent").childCount == 1, "the content style stands in its place")
assert(not root:Find("BottomContent/BottomAnchor").sceneObject.activeSelf, "the built-in bottom is hidden")
local bottom = root:Find("BottomContent/ReplaceBottom")
assert(bottom.childCount == 1, "the bottom style stands in its place")
assert(bar.progressLabel.transform:IsChildOf(bottom) and bar.progress.transform:IsChildOf(bottom),
       "the style's bar and percentage are the window's now")

bar.sceneObject:SetActive(true)
Client.EventManager.instance:SendEvent("UPDATE_GAME_START_PROGRESS", nil, 6, 0.5, 1, false)
Test.WaitUntil(function() return bar.curProgress >= 0.5 end)
Test.Frames(1)
assert(bar.progressLabel.text == "50%" and math.abs(bar.progress.value - 0.5) < 1e-4, "the style's bar moves")
Test.Screenshot("build/screenshots/scenario-boot-style.png")
local r, g, b = Test.Pixel(180, 440)
assert(b > r + 40, "the style's sea is on the screen")

prefs:SetData("LOADING_CONTENT_STYLE", STYLES .. "Missing.prefab")
prefs:SetData("LOADING_BOTTOM_STYLE", STYLES .. "white.png")
Client.GameFrameWork.GameManager.instance:RestartGame()
Test.Frames(600)
error("the second restart never came")
