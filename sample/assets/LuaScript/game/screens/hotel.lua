-- The hotel lobby: a guest walks from the door to the desk along the drawn line. Soon after it sets off a wall is put
-- up across its way; the guest goes round it and the line bends with it. At the desk its trigger calls the desk's
-- script, and a crate is delivered beside the desk. The furniture along the walls is merged into one mesh.
local Hotel = {PATH = "Hotel_A/Hotel.prefab"}

Hotel.DESK = Engine.Vector3(0, 0, 3)  -- Where the guest stops, in front of the desk.
Hotel.WALL_AFTER = 0.5                -- Seconds after setting off that the wall goes up.

Hotel.phase = "closed"  -- closed, loading, walking, arrived
Hotel.arrivals = {}     -- Names of the objects the desk's trigger met, in order.
Hotel.deliveries = 0
Hotel.delivered = {}    -- The crates delivered, which stand outside the lobby's template.

local G = Client.GameFrameWork

local function Child(path) return Hotel.root.transform:Find(path).sceneObject end

function Hotel.Start(template)
    Hotel.root = Engine.SceneObject.Instantiate(template)
    -- The city's camera keeps its tag while the hotel is up, switched off.
    Hotel.previousCamera = require("game.screens.own_world").TakeCamera(true)
    Hotel.camera = Child("HotelCamera"):GetComponent(Engine.Camera)
    Hotel.guest = Child("Guest")
    Hotel.wall = Child("Wall")
    Hotel.line = Child("PathLine"):GetComponent(Engine.LineRenderer)
    Hotel.path = Child("PathLine"):GetComponent(G.HotelDrawRender)
    Hotel.merge = Child("Furniture"):GetComponent(G.HotelMeshMerge)
    local lamps = Child("Lamps"):GetComponent(G.HotelCompDrawMeshInstanced)
    lamps.Root = Child("LampPosts").transform
    lamps:SetRenderRoot(lamps.Root)
    Hotel.loader = Child("Deliveries"):GetComponent(G.HotelCompLoader)
    Hotel.loader:SetLuaGoFinish(function(source, copy)
        if not copy then return end
        copy.transform.position = Engine.Vector3(1.6, 0, 3.2)
        copy.transform.localScale = Engine.Vector3(0.5, 0.5, 0.5)
        Hotel.deliveries = Hotel.deliveries + 1
        Hotel.delivered[#Hotel.delivered + 1] = copy
    end)
    Hotel.path:Search(Hotel.DESK.x, Hotel.DESK.y, Hotel.DESK.z)
    Hotel.walked = 0
    Hotel.phase = "walking"
end

-- The desk's trigger met something (game.screens.hotel_desk).
function Hotel.Arrived(other)
    table.insert(Hotel.arrivals, other.sceneObject.name)
    if other.sceneObject ~= Hotel.guest or Hotel.phase ~= "walking" then return end
    Hotel.phase = "arrived"
    Hotel.loader:AsyncInstantiateGo(Hotel.root.transform:Find("Desk/Top").sceneObject)
end

function Hotel.Update(_, frameMs)
    if Hotel.phase ~= "walking" then return end
    Hotel.walked = Hotel.walked + frameMs / 1000
    if Hotel.walked >= Hotel.WALL_AFTER and not Hotel.wall.activeSelf then Hotel.wall:SetActive(true) end
    Hotel.mostPoints = math.max(Hotel.mostPoints or 0, Hotel.line.positionCount)
end

function Hotel.Open()
    if Hotel.phase ~= "closed" then return end
    Hotel.phase = "loading"
    G.LuaManager.mainTable.AddUpdateFun(Hotel.Update, Hotel)
    Client.AssetManager.LoadAsset(Hotel.PATH, function(template)
        if template and Hotel.phase == "loading" then Hotel.Start(template) end
    end, nil)
end

-- Puts the lobby and its deliveries away with their bundle, and gives the camera it turned off back.
function Hotel.Close()
    if Hotel.phase == "closed" then return end
    G.LuaManager.mainTable.RemoveUpdateFun(Hotel)
    for _, copy in ipairs(Hotel.delivered) do Engine.SceneObject.Destroy(copy) end
    if Hotel.root then Engine.SceneObject.Destroy(Hotel.root) end
    Hotel.root, Hotel.camera, Hotel.guest, Hotel.wall, Hotel.line, Hotel.path, Hotel.merge, Hotel.loader =
        nil, nil, nil, nil, nil, nil, nil, nil
    Hotel.arrivals, Hotel.delivered, Hotel.deliveries, Hotel.mostPoints = {}, {}, 0, nil
    Client.AssetManager.DestroyAsset(Hotel.PATH)
    require("game.screens.own_world").GiveCameraBack(Hotel.previousCamera)
    Hotel.previousCamera = nil
    Hotel.phase = "closed"
end

return Hotel
