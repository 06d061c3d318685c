-- The menu's gallery, whose template is on the CDN only: pressing its button fetches the bundle through the
-- client's on-demand download, and then the window shows.
local City = require("game.city")
local Entries = require("game.menu_entries")
local windows = Client.GameFrameWork.WinsManager.instance
local SCREEN = "UI/Sample/Gallery.prefab"

assert(require("game.start_up").state == "done")
local gallery = Client.GameFrameWork.GameVersion.instance:GetCurResVO(SCREEN)
assert(gallery and gallery.dynamic, "the gallery is fetched on demand")
assert(not Client.PersistentFileUtil.IsExistFile(gallery:GetPersistentPath().path), "not on the device yet")

City.Open()
Test.WaitUntil(function() local w = windows:GetWin("UI/Sample/Menu.prefab"); return w and w.isAlive end)
Test.WaitUntil(function() return City.shown end)
Test.Frames(3)
for index, entry in ipairs(Entries) do
    if entry.module == "game.screens.gallery" then
        local rows = math.ceil(#Entries / 3)
        local column, row = (index - 1) % 3, rows - 1 - (index - 1) // 3
        Test.Press(180 + (column - 1) * 112, 40 + row * 60)
        Test.Frames(1)
        Test.Release()
    end
end
Test.WaitUntil(function() local w = windows:GetWin(SCREEN); return w and w.isAlive end, 900)
local window = windows:GetWin(SCREEN)
Test.Frames(2)
local title = window.transform:Find("Dialog/Title"):GetComponent(Client.WidgetLabel).text
assert(title == "Harbour gallery", "the gallery's title: " .. title)
Test.Screenshot("build/screenshots/scenario-gallery.png")
