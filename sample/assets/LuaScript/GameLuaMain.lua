-- The entry module. The client requires it and calls the global `main`, whose result is the main table: the one
-- table the client drives every frame.
local MainTable = require("game.main_table")
local Login = require("game.login")
local Sample = require("game.sample")
local Sound = require("game.sound")
local StartUp = require("game.start_up")

function main()
    local game = MainTable.New()
    game.Start = function()
        Sample.Start(game)
    end
    -- A soft restart starts the scripts again: the sound manager they made goes first.
    game.OnRestart = function()
        Sound.Close()
    end
    -- The client caches the main table's functions once the scripts say they are ready: logged in, on a whole install.
    Login.Run(StartUp.Unpack)
    return game
end
