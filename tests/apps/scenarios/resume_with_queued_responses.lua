-- The resume rule over a real connection: with 120 answers waiting after 100 s away, the next frame asks the
-- scripts to connect again instead of delivering them.
Test.Require("player").LogIn()
local connection = Client.GameFrameWork.Tolvik.SocketConnection.instance

local heard = {}
local bus = Client.EventManager.instance
bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(_, name, args)
    if name == "ON_APPLICATION_PAUSE" and #args == 2 then heard[#heard + 1] = tostring(args[1]) end
end, nil, {})
bus:Add_LuaHandler("ON_APPLICATION_PAUSE")

-- Inside one step of the scenario no frame dispatches, so the burst waits whole in the queue.
Client.GameFrameWork.AppFrame.instance:SimpleInstrSend("burst", "120")
local deadline = os.time() + 10
while connection.GetResponsesCount < 120 and os.time() < deadline do end
assert(connection.GetResponsesCount == 120, "queued: " .. connection.GetResponsesCount)
Test.Pause(100)
Test.Frames(1)
assert(heard[1] == "true", "120 waiting answers ask for a new connection: " .. tostring(heard[1]))
assert(connection.GetResponsesCount == 120, "that frame delivered nothing")
Test.WaitUntil(function() return connection.GetResponsesCount == 0 end)

-- With fewer waiting, the same time away needs no new connection.
Client.GameFrameWork.AppFrame.instance:SimpleInstrSend("burst", "119")
deadline = os.time() + 10
while connection.GetResponsesCount < 119 and os.time() < deadline do end
Test.Pause(100)
Test.Frames(1)
assert(heard[2] == "false", "119 waiting answers keep the connection: " .. tostring(heard[2]))
