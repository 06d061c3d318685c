-- The sample against a CDN whose newer version has a damaged bundle: the update fails, and the version on the
-- device plays, its version time unchanged.
local StartUp = require("game.start_up")
assert(StartUp.state == "done" and StartUp.error, "the update fails")
assert(Test.run == 1, "no restart")
assert(not pcall(require, "game.update_mark"), "the old scripts run")
assert(Client.PersistentFileUtil.ReadFile("ABAsset/VersionTime.txt") == "1.0.0", "the version time stays")
assert(Client.GameFrameWork.GameVersion.instance.curVersionTime == "1.0.0")
-- The failure is reported when the damaged file fails; the good one in flight is still written and recorded, so
-- that the next start fetches only the damaged one.
local installed = Client.GameFrameWork.GameVersion.instance:GetCurResVO("UI/Sample/Notice.prefab").md5
Test.WaitUntil(function()
    local list = Client.PersistentFileUtil.ReadFile("ABAsset/Version.txt")
    local md5 = list:match('"pathName":"UI/Sample/Notice.prefab"[^}]-"md5":"(%x+)"')
    return md5 and md5 ~= installed
end)
print("the update failed: " .. StartUp.error)
