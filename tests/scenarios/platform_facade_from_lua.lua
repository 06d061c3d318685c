-- The scripts' view of the platform services: the screen cap and its raw field, the stored screen size, the files
-- packed in the install package (read through the Java helper on a later frame), and the texts they may give as nil.
local platform = Client.GameFrameWork.PlatformManager.instance

platform.curMaxScreenSize = 1350
assert(platform.curMaxScreenSize == 1350 and platform._curMaxScreenSize == 1350, "the cap is stored")
platform._curMaxScreenSize = 900  -- The raw field is only stored.
assert(platform.curMaxScreenSize == 900)

local width, height = platform.screenWidth, platform.screenHeight
assert(width > 0 and height > 0, "Init took the screen size")
platform.screenWidth = 111
assert(platform.screenWidth == 111 and platform.screenHeight == height)
platform.screenWidth = width

platform:StartReadAssetFile("settings.json")
platform:StartReadAssetFile("no/such/file.bin")
Test.WaitUntil(function() return platform:CheckAssetHasLoad("settings.json") ~= 0 end, 300)
assert(platform:CheckAssetHasLoad("settings.json") == 1, "the packed file loads")
local bytes = platform:GetAssetByte("settings.json")
assert(type(bytes) == "string" and bytes:find("{", 1, true), "the bytes are the file's")
assert(platform:GetAssetByte("settings.json") == nil, "the bytes are handed over once")
Test.WaitUntil(function() return platform:CheckAssetHasLoad("no/such/file.bin") ~= 0 end, 300)
assert(platform:CheckAssetHasLoad("no/such/file.bin") == -1, "a missing file is an error")
platform:ClearAllAssetByte()

-- Actions that this device answers with nothing must still be callable as the scripts call them.
platform:SetTextToClipboard("copied")
platform:SetTextToClipboard(nil)
platform:SetScreenResolution(720, 1280)
platform:GotoCustom("uid", "account", "role", "game", 1, 2, 3, "extra")
platform:RotateScreen(true)
assert(Engine.Screen.orientation == Engine.ScreenOrientation.LandscapeLeft, "reversal turns the screen")
assert(Engine.Screen.autorotateToLandscapeLeft and Engine.Screen.autorotateToLandscapeRight)
assert(not Engine.Screen.autorotateToPortrait and not Engine.Screen.autorotateToPortraitUpsideDown)
platform:RotateScreen(false)
assert(Engine.Screen.orientation == Engine.ScreenOrientation.Portrait)
assert(Engine.Screen.autorotateToPortrait and not Engine.Screen.autorotateToPortraitUpsideDown)
assert(not Engine.Screen.autorotateToLandscapeLeft and not Engine.Screen.autorotateToLandscapeRight)
local language = platform:getLanguage()
assert(math.type(language) == "integer" and tostring(Engine.Application.systemLanguage) ~= "",
    "the device language is the engine's number")

-- Where the device services treat a missing text as an empty one, a script may pass nil.
local bridge = Client.GameFrameWork.AndroidBright.instance
bridge:SetTextToClipboard(nil)
local upload = Client.GameFrameWork.LogUpLoadManager.instance
upload:UpLoadLog(nil, nil, nil, nil, nil)
upload:UpLoadInfo(nil, nil)
assert(Client.SoundBankManager.instance:playVoice(nil) == "0", "no event, no playing id")
assert(not pcall(function() Client.SoundBankManager.instance:playVoice({}) end), "a table is no event name")
