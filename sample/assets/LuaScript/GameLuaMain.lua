-- The entry module. The client requires it and calls the global `main`, whose result is the main table: the one
-- table the client drives every frame.
local MainTable = require("game.main_table")
local Login = require("game.login")
local Sample = require("game.sample")

function main()
    local game = MainTable.New()
    game.Start = function()
        Sample.Start(game)
    end
    -- The client caches the main table's functions once the scripts say they are ready.
    Login.Run()
    return game
end
