-- A script may ask a destroyed object whether it is gone, and may switch or destroy it again without an error;
-- every other member still refuses it. A window's container takes a missing Lua table, and the secondary game
-- connection sends a plain Lua string as its bytes.

-- Destroyed objects.
local doomed = Engine.SceneObject("doomed")
local transform = doomed.transform
assert(doomed:is_nil() == false and transform:is_nil() == false, "a live object is not nil")
doomed:SetActiveEx(false)
assert(doomed.activeSelf == false, "SetActiveEx switches a live object")
doomed:Destroy()
Test.Frames(2)
assert(doomed:is_nil() == true, "a destroyed object is nil")
assert(transform:is_nil() == true, "a destroyed object's component is nil")
doomed:SetActiveEx(true)
transform:SetActiveEx(true)
doomed:Destroy()
assert(not pcall(function() return doomed:GetPosition() end), "other members refuse a destroyed object")
assert(not pcall(function() return doomed.activeSelf end), "fields refuse a destroyed object")
-- The static form is still there for any object.
local other = Engine.SceneObject("other")
Engine.SceneObject.Destroy(other)
Test.Frames(1)
assert(other:is_nil(), "the static Destroy still destroys")

-- A container given no table does nothing; given one it fills it.
local holder = Engine.SceneObject("holder")
local container = holder:AddComponent(Client.Oqam.UI.ObjectContainer)
container:SetLuaTable(nil)
local instance = {}
container:SetLuaTable(instance)
assert(instance.RedPoint ~= nil and instance.RedPointCount == 0, "the container fills a table")
Engine.SceneObject.Destroy(holder)

-- The secondary connection: a plain Lua string goes out as the frame's bytes.
local socket = require("socket")
local server = assert(socket.bind("127.0.0.1", 0))
server:settimeout(0)
local _, port = server:getsockname()
local netObject = Engine.SceneObject("secondary connection")
local net = netObject:AddComponent(Client.Ulk.Network.NetworkManager)
local up = false
net:RegisterEvent(function() up = true end, function() end, function() end, function() end)
net:Connect("127.0.0.1", tonumber(port))
local peer
Test.WaitUntil(function()
    peer = peer or server:accept()
    return peer ~= nil and up
end)
local text, bytes = "hello from a plain string", "and from bytes"
net:SendMessage("echo", text)
net:SendMessage("echo", Engine.Bytes(bytes))
-- Bodies go out obfuscated; the two frames differ in length by what their bodies do.
peer:settimeout(0)
local heard, first, second = "", nil, nil
Test.WaitUntil(function()
    local data, _, partial = peer:receive(4096)
    heard = heard .. (data or partial or "")
    first = heard:find("echo", 1, true)
    second = first and heard:find("echo", first + 1, true)
    return second ~= nil and #heard - (second - first) >= second - first - (#text - #bytes)
end)
local firstLength = second - first
assert(firstLength - (#heard - firstLength) == #text - #bytes, "the text went out whole as bytes")
net:DisConnect(Client.Ulk.Network.DisconnectType.None)
peer:close()
server:close()
Engine.SceneObject.Destroy(netObject)
