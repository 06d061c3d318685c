-- A call to the publisher's kit comes back to Lua as an event on a later frame, never inside the call.
local bus = Client.EventManager.instance
local heard = {}
local token = bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(_, name, args)
    if name == "SDK_Event_Type" then heard[#heard + 1] = args[0] .. "|" .. args[1] end
end, nil, {})
bus:Add_LuaHandler("SDK_Event_Type")

Client.GameFrameWork.AndroidBright.instance:CallSDKHandler("Pay", "order_7")
assert(#heard == 0, "the answer came inside the call")
Test.WaitUntil(function() return #heard > 0 end, 3)
assert(heard[1] == "Pay|order_7", "heard " .. heard[1])
token:Clear()
