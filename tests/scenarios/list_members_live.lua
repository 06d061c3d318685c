-- List members of client objects are the objects' own lists: `:Add` from a script changes what the client reads,
-- for texts, numbers, vectors, objects and records alike. A click handler that grows its own button's calls while
-- they run does not break the run, and the new calls run on the next press.

-- Texts: a scene named resident stays loaded when left.
local levels = Client.LevelManagerAddMode.instance
local function Scene(name)
    Client.GameFrameWork.LuaScene({Init = function() end}, name .. ".scene")
end
Scene("City")
Scene("Harbor")
local residents = levels.addModeSceneName
assert(rawequal(residents, levels.addModeSceneName), "two reads give the same list")
residents:Clear()
residents:Add("City.scene")
assert(levels.addModeSceneName.Count == 1 and levels.addModeSceneName[0] == "City.scene", "the name was added")
levels:LoadLevel("City.scene")
Test.WaitUntil(function() return Engine.SceneObject.Find("City") ~= nil end, 300)
levels:LoadLevel("Harbor.scene")
Test.WaitUntil(function() return Engine.SceneObject.Find("Harbor") ~= nil end, 300)
Test.Frames(2)
assert(levels:IsSceneAlive("City.scene"), "the city, added as resident, stays loaded in the harbour")
assert(Engine.SceneObject.Find("City") ~= nil, "the city's objects are still there")

-- Numbers: a table places its children by the sizes added.
local tableObject = Engine.SceneObject("Table")
local table_ = tableObject:AddComponent(Client.UITableSimple)
local cells = {}
for i = 1, 3 do
    cells[i] = Engine.SceneObject("Cell" .. i)
    cells[i].transform:SetParent(tableObject.transform, false)
end
table_.sizeList:Add(1.5)
table_.sizeList:Add(2.5)
table_.sizeList:Add(1)
table_:Reposition()
assert(table_.sizeList.Count == 3, "three sizes")
assert(cells[2].transform.localPosition.x == 1.5 and cells[3].transform.localPosition.x == 4, "the sizes place cells")

-- Vectors: points added by the client show in a list a script holds, and the other way round.
local hotel = Engine.SceneObject("Hotel"):AddComponent(Client.GameFrameWork.HotelDrawRender)
local points = hotel.AddOtherPoints
points:Add(Engine.Vector3(1, 2, 3))
hotel:AddOtherRenderPoint(4, 5, 6)
assert(points.Count == 2 and points[1] == Engine.Vector3(4, 5, 6), "the client's point is in the script's list")
hotel:CleanOtherRenderPoint()
assert(points.Count == 0, "and its clearing too")

-- Objects: a line added to a linker runs between its ends from the next frame.
local linker = Engine.SceneObject("Linker"):AddComponent(Client.JovScripts.Logic.Battle.LineLinker)
local from, to = Engine.SceneObject("From"), Engine.SceneObject("To")
to.transform.position = Engine.Vector3(0, 3, 0)
linker.lineStart = from.transform
linker.lineEnd = to.transform
local line = Engine.SceneObject("Line"):AddComponent(Engine.LineRenderer)
linker.lineRenders:Add(line)
Test.Frames(2)
assert(line.positionCount == 2 and line:GetPosition(1) == Engine.Vector3(0, 3, 0), "the added line is linked")

-- Records: an axle added to a vehicle puts its wheel's model where the wheel is.
local car = Engine.SceneObject("Car")
local vehicle = car:AddComponent(Client.VehicleController)
local wheelObject = Engine.SceneObject("Wheel")
wheelObject.transform:SetParent(car.transform, false)
wheelObject.transform.localPosition = Engine.Vector3(5, 1, 0)
local wheel = wheelObject:AddComponent(Engine.WheelCollider)
local model = Engine.SceneObject("WheelModel")
local axle = Client.VehicleController.AxleInfo()
axle.leftWheelCollider = wheel
axle.leftWheelTransform = model.transform
vehicle.axleInfos:Add(axle)
assert(vehicle.axleInfos.Count == 1, "one axle")
Test.Frames(2)
assert(math.abs(model.transform.position.x - 5) < 1e-4, "the wheel model follows the added axle's wheel")

-- Calls: a press whose call's handler adds calls to the same button, more than the list has room for.
local Stages = Test.Require("stages")
local root = Stages.Canvas()
local object = Stages.Stretched(root, "Button", 0, 0, 0.5, 0.25)
object:AddComponent(Engine.Image)
local button = object:AddComponent(Engine.Button)
local relay = Engine.SceneObject("Relay"):AddComponent(Engine.Button)
local last = Engine.SceneObject("Last"):AddComponent(Engine.Button)
local function Call(target)
    local call = Engine.PersistentCall()
    call.target = target.sceneObject
    call.method = "Press"
    return call
end
local relayed, lastRuns, clicks = 0, 0, 0
local added = 20
relay.onClick:Add(function()
    relayed = relayed + 1
    if relayed == 1 then
        for _ = 1, added do button.onClickCalls:Add(Call(last)) end
    end
end)
last.onClick:Add(function() lastRuns = lastRuns + 1 end)
button.onClick:Add(function() clicks = clicks + 1 end)
button.onClickCalls:Add(Call(relay))
button.onClickCalls:Add(Call(last))

local function Tap() Test.Tap(90, 80) end
Tap()
assert(clicks == 1 and relayed == 1, "the press ran the call and the event: " .. clicks .. ", " .. relayed)
assert(lastRuns == 1, "the calls the press began with ran, those added wait for the next: " .. lastRuns)
assert(button.onClickCalls.Count == 2 + added, "the calls were added: " .. button.onClickCalls.Count)
Tap()
assert(clicks == 2 and relayed == 2 and lastRuns == 2 + added, "the next press runs every call: " .. lastRuns)
