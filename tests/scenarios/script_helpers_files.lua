-- Folders that scripts make land below the data folder, like every device path; the pad-mode setting is read from
-- the preferences store; the loose base data is a development aid that the packed sample does not have.
local L = Client.LuaManager
local files = Client.GameFrameWork.PersistentFileUtil

local folder = Engine.Application.persistentDataPath .. "/made/deeper"
L.CreateDirectory(folder)
L.CreateDirectory(folder)  -- Already there: nothing to do.
-- The file helpers take paths relative to the persistent folder, and make no folders themselves.
files.WriteFile("made/deeper/note.txt", "x")
assert(files.IsExistFile("made/deeper/note.txt"))
assert(not pcall(L.CreateDirectory, "relative/folder"), "a relative path is refused")
assert(not pcall(L.CreateDirectory, "/sdcard/../../../../../tmp/outside"), "a path cannot climb out")

local store = Client.GameFrameWork.LocalData.instance()
for _, case in ipairs({{"open", true, true}, {"Open", true, false}, {"open", false, false}}) do
    store:SetData("PAD_MODE", case[1])
    L.OpenPadMode = case[2]
    assert(L.GetPADMode() == case[3], case[1] .. " " .. tostring(case[2]))
end
L.OpenPadMode = true
store:RemoveKey("PAD_MODE")
assert(not L.GetPADMode())

assert(not pcall(L.GetFileData), "no loose base data in the package")
