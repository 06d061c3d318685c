-- The game's shared state, which the client reads by dotted paths such as "Player.name". The client runs this file
-- apart from `require`, so what the rest of the scripts share lives in required modules.
local GameLuaGlobalData = {
    Player = {name = "", level = 1},
    LoginData = require("game.login"),  -- The boot bar calls its SetLoginState.
    BaseDataManager = require("game.chat_data"),  -- Chat colours by id.
    -- What the scripts know of the device; the city's camera draws a depth texture where it can afford one.
    UserDeviceInfo = {isGpuSkin = true, memoryLevel = 3},
}

function GameLuaGlobalData.Init()
    GameLuaGlobalData.Player.name = GameLuaGlobalData.LoginData.user or ""
end

return GameLuaGlobalData
