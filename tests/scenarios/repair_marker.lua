-- The repair writes its marker; the next start-up finds it, deletes it and starts as a new install.
local manager = Client.GameFrameWork.GameManager.instance
local files = Client.PersistentFileUtil
if Test.run == 1 then
    assert(not files.IsExistFile("FixGame.txt"))
    manager:BtnFixGame()
    assert(files.ReadFile("FixGame.txt") == "fixgame", "the marker holds its text")
    manager:DllUpdateRestartGame()  -- The native side is asked; this host restarts nothing by itself.
    manager:RestartGame()
    Test.Frames(600)
    error("the restart never came")
end
assert(not files.IsExistFile("FixGame.txt"), "the start-up consumes the marker")
assert(Client.GameVersion.instance:IsNewApp(), "a repaired install starts as a new one")
-- The full wipe leaves an empty bundle folder and no preferences.
manager:FixGame(false)
assert(not files.IsExistFile("ABAsset/Version.txt"), "the version list is gone")
