-- Scripts store binary data through the bytes form of WriteFile and get it back unchanged; a plain string is the text
-- form. Deleting never reaches the persistent folder itself or anything outside it.
local files = Client.GameFrameWork.PersistentFileUtil
local root = files.PERSISTENT_ASSETS_PATH

local binary = "\0\1\255\254" .. string.rep("\239\187\191", 2) .. "\n\r\0"
local ok, why = files.WriteFile("saved/new/blob.bin", Engine.Bytes(binary))
assert(ok and why == "", "the bytes form makes the folder and writes: " .. tostring(why))
assert(files.ReadFileByte("saved/new/blob.bin") == binary, "the bytes come back as they were")
assert(files.GetFileMD5(root .. "/saved/new/blob.bin") == Client.MD5Util.GetMD5WithBytes(Engine.Bytes(binary)))

files.WriteFile("saved/new/note.txt", "text")
assert(files.ReadFileByte("saved/new/note.txt") == "\239\187\191text", "the text form writes a mark first")
assert(files.ReadFile("saved/new/note.txt") == "text")
files.WriteFile("nowhere/note.txt", "text")
assert(not files.IsExistFile("nowhere/note.txt"), "the text form makes no folder")

-- The root, however it is spelt, and paths that climb out are refused with a message naming the path.
for _, path in ipairs({"", "/", ".", "./", "saved/..", "..", "../data", "saved/../../x", root, root .. "/",
                       root .. "/saved/../.."}) do
    local done, message = pcall(files.DeleteFile, path)
    assert(not done, "refused: " .. path)
    assert(tostring(message):find("inside the persistent folder", 1, true), tostring(message))
end
assert(files.IsExistFile("saved/new/blob.bin"), "nothing was deleted")

files.DeleteFile("saved/new/blob.bin")
assert(not files.IsExistFile("saved/new/blob.bin"))
files.DeleteFile(root .. "/saved")
assert(not files.IsExistFile("saved/new/note.txt"), "a folder goes with what it holds")
files.DeleteFile("saved")  -- Already gone: nothing to do.
