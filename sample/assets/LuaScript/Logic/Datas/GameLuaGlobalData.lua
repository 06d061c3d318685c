-- The game's shared state, which the client reads by dotted paths such as "Player.name".
local GameLuaGlobalData = {
    Player = {name = "", level = 1},
}

function GameLuaGlobalData.Init()
    GameLuaGlobalData.Player.name = require("game.login").user or ""
end

return GameLuaGlobalData
