-- The sample against a CDN with a newer version: the first start unpacks, finds the newer version, fetches it and
-- restarts; the file starts after the restart, where the new script runs and the check finds nothing more to fetch.
local StartUp = require("game.start_up")
assert(StartUp.state == "done" and not StartUp.error, "the start-up failed: " .. tostring(StartUp.error))
assert(Test.run == 2, "the update restarted the game once, not " .. (Test.run - 1) .. " times")
local ok, mark = pcall(require, "game.update_mark")
assert(ok and mark == "version 2", "the new script runs: " .. tostring(mark))
local versions = Client.GameFrameWork.GameVersion.instance
assert(versions.curVersionTime == "1.0.1", "the running version " .. versions.curVersionTime)
