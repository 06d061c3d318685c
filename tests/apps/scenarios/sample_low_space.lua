-- The sample's first start on a device with too little free space: the alert says how much is needed and nothing
-- is unpacked.
local StartUp = require("game.start_up")
assert(StartUp.state == "unpacking", "the start-up waits: " .. StartUp.state)
local Alert = Client.GameFrameWork.GameAlert
local alert = Alert.alertObject():GetComponent(Alert)
local expected = Client.GameFrameWork.DecompressPackage.GetLanguageText("loading4"):gsub("%[&0&%]", "250MB")
assert(alert.TxtContent.text == expected, "the alert: " .. alert.TxtContent.text)
assert(alert.TxtContent.text:find("250MB", 1, true), "the alert names the space needed: " .. alert.TxtContent.text)
Test.Frames(30)
assert(not Client.PersistentFileUtil.IsExistFile("ABAsset/PackageVersion.txt"), "nothing is unpacked")
assert(StartUp.state == "unpacking", "the start-up still waits: " .. StartUp.state)
Test.Screenshot("build/screenshots/sample_low_space.png")
