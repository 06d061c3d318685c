-- The minimal game packed with a built-in folder of its own: the boot window was the game's, and its settings
-- turned crash reports off.
local boot = Client.GameFrameWork.WinsManager.instance:GetWin("UI/GameStart/GameStartContent.prefab")
assert(boot, "the boot window was opened")
local label = boot.transform:Find("Title") or boot.transform:Find("Content/Title")  -- The game's, or the sample's.
local title = label:GetComponent(Client.WidgetLabel).text
assert(title == "MY GAME", "the boot window is the game's own, not the sample's: " .. title)
assert(not Engine.Settings.HasKey("crashReportAppId"), "the settings are the game's")
local crashes = io.open(Test.data .. "/services/crash_reports.jsonl")
assert(crashes == nil, "crash reports are off: nothing was written")
assert(not pcall(Engine.Settings.GetString, "databasePasswordPart"), "the password part stays hidden from scripts")
