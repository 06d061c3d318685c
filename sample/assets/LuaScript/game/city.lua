-- The city: its scene, loaded through the level manager, with the menu over it.
local City = {}

City.SCENE = "MainCity.scene"
City.MENU = "UI/Sample/Menu.prefab"
City.BLUR_SHADER = "Shaders_A/blur.glsl"
City.ART = {"CityArt_A/ground.png"}  -- One picture brings the bundle of all the city's art.

City.shown = false  -- True from the first frame that draws the city.
City.taps = 0        -- Taps on the city itself; a tap on the menu never reaches the handler.

local windows = Client.GameFrameWork.WinsManager.instance
local layers = Client.GameFrameWork.LayerManager.instance

-- The scene's lifecycle; the level manager calls it.
local scene = {}
function scene:Init()
    City.root = Engine.SceneObject.Find("City")
    local camera = Engine.SceneObject.Find("MainCity")
    require("game.city_lights").Apply(City.root, camera and camera:GetComponent(Engine.Camera))
    require("game.city_crowd").Start()
end
function scene:Dispose()
    City.root = nil
    require("game.city_crowd").Stop()
end

-- Windows over the city blur it behind them.
local function SetUpBlur()
    Client.AssetManager.LoadAsset(City.BLUR_SHADER, function(shader)
        local camera = Engine.SceneObject.Find("UI Root/Camera")
        if not shader or not camera then return end
        local shots = camera:GetComponent(Client.GameFrameWork.ScreenshotsToRT)
        shots.BlurMaterial = Engine.Material(shader)
        shots.BlurSize = 2
        shots.BlurCount = 2
    end, nil)
end

-- Fingers on the city, not on the menu over it, come through the touch root.
local function ListenForTaps()
    if not Client.TouchManager.Instance then Client.TouchManager.Init() end
    Client.TouchManager.Instance:AddEventLua(Client.TouchManager.eTouchEventType.Tap, function(finger)
        City.taps = City.taps + 1
        print(string.format("a tap on the city at %.0f, %.0f", finger.screenPosition.x, finger.screenPosition.y))
        return true
    end)
end

-- Escape, the phone's back key, asks whether to leave the game; the alert's first button does.
local function AskToQuit(_)
    if not require("game.sample").game.escapePressed then return end
    local Alert = Client.GameFrameWork.GameAlert
    local shown = Alert.alertObject()
    if shown and shown:GetComponent(Alert).isShow then return end
    local texts = Client.GameFrameWork.XLocalizationManager.instance
    -- The alert prints its text as it is given: Arabic goes to it shaped and in the order it prints in.
    local asked = Client.LuaManager.TransArabStr(texts:GetValue("Sample", "exit_ask", {}))
    Alert.CallAlertWindowTwo(asked, texts:GetResourcesLanguage("loading5"),
        function() Client.GameFrameWork.GameManager.instance:QuitGame() end, nil)
end

local function WatchFirstFrame(_)
    if City.shown or not City.root then return end
    City.shown = true
    print("the city is on the screen")
    Client.GameFrameWork.LuaManager.mainTable.RemoveLateUpdateFun(City)
end

-- What the city's scene and its scripts put in the world: its camera (whose drag moves whichever camera is the main
-- one), its pictures, lights, fog and crowd.
City.WORLD = {"MainCity", "City", "KeepGlow", "Fog", "GPUInstancing"}

City.hidden = {}  -- What City.Hide put out of sight, for City.Show.

-- Puts the city out of sight for a screen that brings a world and a camera of its own.
function City.Hide()
    for _, name in ipairs(City.WORLD) do
        local object = Engine.SceneObject.Find(name)
        if object then
            object:SetActive(false)
            City.hidden[#City.hidden + 1] = object
        end
    end
end

-- Brings back what City.Hide put away, unless its scene has gone since. The camera, first in City.WORLD, comes last:
-- its light map takes the lights that are on when it comes.
function City.Show()
    for i = #City.hidden, 1, -1 do
        local object = City.hidden[i]
        if not Client.GameFrameWork.ObjectExtention.IsNull(object) then object:SetActive(true) end
    end
    City.hidden = {}
end

function City.Open()
    Client.LuaScene(scene, City.SCENE)
    Client.LevelManagerAddMode.instance:LoadLevel(City.SCENE, City.ART)
    windows:OpenWin(City.MENU, layers.HUD)
    require("game.sound").PlayMusic()
    -- With a game server in the settings the city logs in at once; the menu's server screen shows how it went.
    if tonumber(Engine.Settings.GetInt("gameServerPort", 0)) > 0 then require("game.server_login").Start() end
    SetUpBlur()
    ListenForTaps()
    require("game.sample").game.AddLateUpdateFun(WatchFirstFrame, City)
    require("game.sample").game.AddUpdateFun(AskToQuit, City)
end

return City
