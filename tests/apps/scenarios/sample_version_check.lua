-- The sample against a CDN with a newer version: the first start unpacks, finds the newer version, fetches it and
-- restarts; the file starts after the restart, where the new script runs and the check finds nothing more to fetch.
local StartUp = require("game.start_up")
assert(StartUp.state == "done" and not StartUp.error, "the start-up failed: " .. tostring(StartUp.error))
assert(Test.run == 2, "the update restarted the game once, not " .. (Test.run - 1) .. " times")
local ok, mark = pcall(require, "game.update_mark")
assert(ok and mark == "version 2", "the new script runs: " .. tostring(mark))
local versions = Client.GameFrameWork.GameVersion.instance
assert(versions.curVersionTime == "1.0.1", "the running version " .. versions.curVersionTime)
-- The crate's picture came with the update: the crate shows blue where version 1 had it wooden.
local Showcase = require("game.showcase")
Showcase.spin = false
Showcase.Show()
Test.WaitUntil(function() return Showcase.crate ~= nil end)
Test.Frames(2)
Test.Screenshot("build/screenshots/version_two_crate.png")
local r, g, b = Test.Pixel(180, 360)
assert(b > r + 100 and b > g + 100, string.format("the new picture shows: %d %d %d", r, g, b))
