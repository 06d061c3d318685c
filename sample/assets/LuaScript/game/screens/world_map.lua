-- The world map: an island of six territories coloured by their owners, with a route whose dots vanish one after
-- another, a speech bubble over a town, an endless sea under a camera that glides north and back, and a banner
-- whose atlas material loads late behind the atlas manager's waiting indicator. The map replaces the city until
-- the window closes.
local WorldMap = {}

WorldMap.SCENE = "WorldMap.scene"
WorldMap.WINDOW = "UI/Sample/WorldMap.prefab"
WorldMap.INDICATOR = "UI/Sample/WebLoading.prefab"
WorldMap.ART = {"WorldArt_A/island.png", "Shaders_A/border.glsl"}
WorldMap.SEA_SEGMENTS = 3
-- Owners' colour indices by city id: 0 to 5 are half-strength palette fills, 6 and on opaque ones; -1 is nobody's.
WorldMap.OWNERS = {0, 3, 6, 2, 11, -1}
WorldMap.GLIDE_SPEED, WorldMap.GLIDE_RANGE = 0.4, 3  -- Radians a second of the glide's swing; units north.

WorldMap.shown = false  -- True from the first frame after the map's scene is in.
WorldMap.glide = true   -- The camera swings north and back by itself.

local windows = Client.GameFrameWork.WinsManager.instance
local layers = Client.GameFrameWork.LayerManager.instance
local tools = Client.GameFrameWork.MechaCityColorTools
local City = require("game.city")

-- Every city in its owner's colour.
function WorldMap.Colour()
    for city, owner in ipairs(WorldMap.OWNERS) do tools.SetCityColor(city, owner) end
end

local scene = {}
function scene:Init()
    local root = Engine.SceneObject.Find("WorldMap")
    WorldMap.root, WorldMap.focus = root, Engine.SceneObject.Find("Focus")
    -- The city's camera, also tagged as the main one, may still be there while the map's scene comes in.
    Client.GameFrameWork.CameraManager.instance.main_camera =
        WorldMap.focus.transform:Find("WorldMapCamera"):GetComponent(Engine.Camera)
    tools.BlockGroup = root.transform:Find("Blocks").sceneObject
    tools.BorderGroup = root.transform:Find("Borders").sceneObject
    tools.Init()
    WorldMap.Colour()
    WorldMap.sea = root.transform:Find("Sea"):GetComponent(Client.SceneLoopBehavior)
    WorldMap.sea:Init(WorldMap.SEA_SEGMENTS)
    WorldMap.route = root.transform:Find("Route"):GetComponent(Client.JingjidiPathCtrl)
    WorldMap.route:PlayHide()
    WorldMap.anchor = root.transform:Find("Anchors"):GetComponent(Client.HUDTriger)
    WorldMap.time = 0
    WorldMap.shown = true
end
function scene:Dispose()
    tools.BlockGroup, tools.BorderGroup = nil, nil
    WorldMap.root, WorldMap.shown = nil, false
end

-- The glide: the focus (and the camera on it) swings between the island's south coast and the open sea.
local function Update(_, frameMs)
    if not WorldMap.shown or not WorldMap.glide then return end
    WorldMap.time = WorldMap.time + frameMs / 1000
    local z = WorldMap.GLIDE_RANGE * (1 - math.cos(WorldMap.time * WorldMap.GLIDE_SPEED)) / 2
    WorldMap.focus.transform.position = Engine.Vector3(0, 0, z)
end

function WorldMap.Open()
    if WorldMap.opened then return end
    WorldMap.opened = true
    local menu = windows:GetWin(City.MENU)
    if menu then menu.sceneObject:SetActive(false) end
    Client.LuaScene(scene, WorldMap.SCENE)
    Client.LevelManagerAddMode.instance:LoadLevel(WorldMap.SCENE, WorldMap.ART)
    windows:OpenWin(WorldMap.WINDOW, layers.UI)
    require("game.sample").game.AddUpdateFun(Update, WorldMap)
end

-- Back to the city and its menu.
function WorldMap.Close()
    if not WorldMap.opened then return end
    WorldMap.opened = false
    require("game.sample").game.RemoveUpdateFun(WorldMap)
    windows:CloseWin(WorldMap.WINDOW, false)
    -- The map's camera is no longer the main one: the city's camera control, at work from the frame its scene is in,
    -- would pull it into the city's bounds and carry that pull over to the city's camera.
    if WorldMap.focus then WorldMap.focus.transform:Find("WorldMapCamera").sceneObject.tag = "Untagged" end
    Client.LevelManagerAddMode.instance:LoadLevel(City.SCENE, City.ART)
    local menu = windows:GetWin(City.MENU)
    if menu then menu.sceneObject:SetActive(true) end
end

return WorldMap
