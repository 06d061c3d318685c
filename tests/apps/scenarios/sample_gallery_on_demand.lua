-- The menu's gallery, whose template is on the CDN only: pressing its button fetches the bundle through the
-- client's on-demand download, and then the window shows.
local Player = Test.Require("player")
local windows = Client.GameFrameWork.WinsManager.instance
local SCREEN = "UI/Sample/Gallery.prefab"

assert(require("game.start_up").state == "done")
local gallery = Client.GameFrameWork.GameVersion.instance:GetCurResVO(SCREEN)
assert(gallery and gallery.dynamic, "the gallery is fetched on demand")
assert(not Client.PersistentFileUtil.IsExistFile(gallery:GetPersistentPath().path), "not on the device yet")

Player.ShowCity()
Player.PressMenu("game.screens.gallery")
Test.WaitUntil(Player.Alive(SCREEN), 900)
local window = windows:GetWin(SCREEN)
Test.Frames(2)
local title = window.transform:Find("Dialog/Title"):GetComponent(Client.WidgetLabel).text
assert(title == "Harbour gallery", "the gallery's title: " .. title)
Test.Screenshot("build/screenshots/scenario-gallery.png")
