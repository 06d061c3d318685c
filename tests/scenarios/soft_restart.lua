-- A soft restart waits 0.2 s, tears the game down and boots again in a new VM; a second restart while it waits is
-- ignored, and an error box shown meanwhile (which cancels every timer) does not lose the waiting restart.
local manager = Client.GameFrameWork.GameManager.instance
assert(not manager:isRestarting(), "the new start-up clears the restart flag")
if Test.run == 1 then
    local game = Client.LuaManager.mainTable
    local calls = 0
    game.OnRestart = function(self)
        assert(self == game, "OnRestart receives the main table")
        calls = calls + 1
    end
    -- The push service's listener hands its messages to the scripts, and the restart takes it away.
    local Push = Client.GameFrameWork.PushManager
    local heard
    local bus = Client.EventManager.instance
    bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(_, name, args)
        if name == "SDK_Event_Type" and args[0] == "token" then heard = args[1] end
    end, nil, {})
    bus:Add_LuaHandler("SDK_Event_Type")
    Push.Ensure():OnPushMessage("token", "device-7")
    assert(heard == "device-7", "the push message reaches the scripts")
    assert(Push.current and Push.Ensure() == Push.current, "one listener")
    manager:RestartGame()
    manager:RestartGame()
    assert(calls == 1, "a second restart while waiting runs OnRestart again")
    assert(manager:isRestarting() and manager:restartTime() == 2)
    -- The scripts' box is not there in the sample; the restart must survive the cancelled timers regardless.
    pcall(manager.ShowErrorAndRefresh, manager, "network error")
    Test.Frames(600)
    error("the soft restart never tore the game down")
elseif Test.run == 2 then
    assert(manager:restartTime() == 2, "restarts are counted over the process")
    assert(math.abs(manager:useTime() - 0.3) < 1e-4 or manager:useTime() > 0.3, "waited " .. manager:useTime())
    assert(manager.gameStart and manager.widgetRoot, "the new start-up records its objects")
    assert(Client.GameFrameWork.PushManager.current == nil, "the restart destroyed the push listener")
    assert(Engine.SceneObject.Find("PushListener") == nil, "and its object")
    assert(Client.GameFrameWork.GameManager.GetFullPath(nil) == "")
    manager:RestartGame()
    Test.Frames(600)
    error("the second soft restart never tore the game down")
end
-- A third boot proves every restart after the first still works.
assert(Test.run == 3 and manager:restartTime() == 3)
