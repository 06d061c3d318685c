-- Coming back from the background, the next frame tells the scripts whether the connection must be made again: after
-- 300 seconds away always; after 60 only when 120 responses wait (none do without a connection); under 60 never.
local bus = Client.EventManager.instance
local heard = {}
bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(_, name, args)
    if name ~= "ON_APPLICATION_PAUSE" then return end
    heard[#heard + 1] = #args == 1 and tostring(args[0]) or (tostring(args[0]) .. "," .. tostring(args[1]))
end, nil, {})
bus:Add_LuaHandler("ON_APPLICATION_PAUSE")

local cases = {{seconds = 59, flag = "false,false"}, {seconds = 60, flag = "false,false"},
               {seconds = 299, flag = "false,false"}, {seconds = 300, flag = "false,true"},
               {seconds = 3600, flag = "false,true"}}
for _, case in ipairs(cases) do
    heard = {}
    Test.Pause(case.seconds)
    assert(#heard == 1 and heard[1] == "true", "going away sends true at once")
    Test.Frames(1)
    assert(#heard == 2, "the resume is told on the next frame")
    assert(heard[2] == case.flag, case.seconds .. " s away gave " .. heard[2] .. ", not " .. case.flag)
    Test.Frames(2)
    assert(#heard == 2, "the verdict is told once")
end
