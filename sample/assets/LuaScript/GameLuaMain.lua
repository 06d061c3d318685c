-- The entry module. The client requires it and calls the global `main`, whose result is the main table: the one
-- table the client drives every frame.
local MainTable = require("game.main_table")
local Login = require("game.login")
local Showcase = require("game.showcase")
local Sound = require("game.sound")
local ServerLogin = require("game.server_login")

function main()
    local game = MainTable.New()
    game.Start = function()
        Showcase.Open(game)
        Sound.PlayMusic()
        -- The game-server screen, when the package's settings name a server.
        if tonumber(Engine.Settings.GetInt("gameServerPort", 0)) > 0 then ServerLogin.Open(game) end
    end
    -- A soft restart starts the scripts again: what they made goes first.
    game.OnRestart = function()
        ServerLogin.Close()
        Sound.Close()
    end
    -- The client caches the main table's functions once the scripts say they are ready.
    Login.Run()
    return game
end
