-- The sample against a CDN whose newer version has a body damaged once: the update fails with the alert and the
-- device's version unchanged; the alert's button restarts the game, whose check updates again and restarts into
-- the new version.
local StartUp = require("game.start_up")
if Test.run == 1 then
    assert(StartUp.state == "failed" and StartUp.error, "the update fails: " .. StartUp.state)
    local Alert = Client.GameFrameWork.GameAlert
    Test.WaitUntil(function() local o = Alert.alertObject(); return o and o:GetComponent(Alert).isShow end)
    local alert = Alert.alertObject():GetComponent(Alert)
    local texts = Client.GameFrameWork.DecompressPackage
    assert(alert.TxtContent.text == texts.GetLanguageText("hotUpdateError"), "the alert: " .. alert.TxtContent.text)
    assert(not pcall(require, "game.update_mark"), "the old scripts run")
    assert(Client.PersistentFileUtil.ReadFile("ABAsset/VersionTime.txt") == "1.0.0", "the version time stays")
    assert(Client.GameFrameWork.GameVersion.instance.curVersionTime == "1.0.0")
    -- The failure is reported when the damaged file fails; the good one in flight is still written and recorded.
    local installed = Client.GameFrameWork.GameVersion.instance:GetCurResVO("UI/Sample/Notice.prefab").md5
    Test.WaitUntil(function()
        local list = Client.PersistentFileUtil.ReadFile("ABAsset/Version.txt")
        local md5 = list:match('"pathName":"UI/Sample/Notice.prefab"[^}]-"md5":"(%x+)"')
        return md5 and md5 ~= installed
    end)
    alert:ClickHandler()
    Test.Frames(900)
    error("the retry never restarted the game: " .. StartUp.state .. " " .. tostring(StartUp.error))
end
assert(Test.run == 3 and StartUp.state == "done", "the alert's restart, then the update's: " .. Test.run)
local ok, mark = pcall(require, "game.update_mark")
assert(ok and mark == "version 2", "the new script runs: " .. tostring(mark))
