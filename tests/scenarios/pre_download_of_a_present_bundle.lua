-- Scripts ask for the crate's window ahead of need. Its bundle is in the package, so no download group or background
-- task is made: the completion event, named after the path, comes at once with its five values.
local path = "UI/Crate/Crate.prefab"
local complete = "DYNAMIC_RES_DOWN_LOAD_COMPLETE_" .. path
local bus = Client.EventManager.instance
local heard = {}
bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(_, name, args)
    if name == complete then heard[#heard + 1] = args end
end, nil, {})
bus:Add_LuaHandler(complete)

assert(Client.GameFrameWork.AssetManager.GetABAssetInFileOrMem(path), "the crate ships with the package")
Client.GameFrameWork.AssetManager.DownLoadAssetByPath(path, -1)
assert(#heard == 1, "the answer comes within the call, not " .. #heard .. " times")
local args = heard[1]
assert(#args == 5, "five values, not " .. #args)
assert(args[0] == path and args[2] == true and args[3] == 1 and args[4] == true, "path, entry, true, 1, true")

-- Nothing waits or loads, so the background downloader is not held back.
local groups = Client.GameFrameWork.DownLoadResComponent
assert(not groups.GetPathInWatiingDown(path), "no group waits for the crate")
local downloads = Client.GameFrameWork.DynamicDownManager.instance
assert(downloads.lowSpeed == false, "nothing throttles the background downloader")
local downloading = Client.GameFrameWork.AssetManager.CheckPathNeedDown(path)
assert(downloading == false, "the crate is not being downloaded")
Test.Frames(2)
assert(#heard == 1, "and nothing follows")
