-- The entry module: the client requires it and calls main, which returns the main table.
function main()
    local game = {}
    local bus = Client.EventManager.instance
    game.Start = function()
        -- The boot window goes, and the game's own first screen comes: the function its module "first_screen" returns.
        bus:SendEvent("DISABLE_GAME_START_PROGRESS")
        local boot = Client.GameFrameWork.WinsManager.instance:GetWin("UI/GameStart/GameStartContent.prefab")
        if boot then boot.sceneObject:SetActive(false) end
        require("first_screen")()
    end
    game.Update = function(frameMs) end
    -- The scripts are ready once main has returned; here, when the publisher's kit answers the log-in.
    bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(_, name, args)
        if name == "SDK_Event_Type" and args[0] == "Login" then bus:SendEvent("START_GAME_LUA_MAIN") end
    end, nil, {})
    bus:Add_LuaHandler("SDK_Event_Type")
    Client.GameFrameWork.AndroidBright.instance:CallSDKHandler("Login", "player_1")
    return game
end
