-- A short story: the script drives a car toward a gate while the camera rig follows it. At the gate a cut-scene
-- borrows the main camera for two shots and gives it back. The car drives on into a wall and, asked to turn round,
-- frees itself. A label rides above the car, a path is kept from the car to the lobby, the watched objects report
-- when they come into view, and the car's attack shapes are drawn on the ground around it. The story stands well
-- away from the user interface's colliders at the origin.
local Story = {PATH = "Story_A/Story.prefab"}

Story.phase = "closed"  -- closed, loading, driving, cut, pushing, freed
Story.gateHits = {}     -- Names of what entered the gate.
Story.seen = {}         -- Indices of watched objects that came into view, in order.
Story.hidden = {}       -- And that left it.
Story.pressed = false   -- The car has stood against the wall.

local function Child(path) return Story.root.transform:Find(path).sceneObject end

Story.made = {}  -- Objects the script made outside the story's template.

local function Made(name)
    local object = Engine.SceneObject(name)
    Story.made[#Story.made + 1] = object
    return object
end

local function Toggle(on)
    local toggle = Made("toggle"):AddComponent(Engine.Toggle)
    toggle.isOn = on
    return toggle
end

local function Input(text)
    local input = Made("input"):AddComponent(Engine.InputField)
    input.text = text
    return input
end

function Story.Start(template)
    -- The story's camera becomes the main one.
    Story.previousCamera = require("game.screens.own_world").TakeCamera()
    -- The story's environment lights the world with a sky and a flat white ambient light of its own.
    local settings = Engine.RenderSettings
    Story.environment = {skybox = settings.skybox, ambientMode = settings.ambientMode,
                         ambientLight = settings.ambientLight}
    Story.root = Engine.SceneObject.Instantiate(template)
    Story.car = Child("Car")
    Story.vehicle = Story.car:GetComponent(Client.VehicleController)
    Story.rig = Child("RPGCam"):GetComponent(Client.CameraRootController)
    Story.camera = Child("RPGCam/Main Camera"):GetComponent(Engine.Camera)
    Story.brain = Story.camera.sceneObject:GetComponent(Engine.VirtualCameraBrain)
    Story.cut = Child("CutScene")
    Story.wall = Child("Wall")

    -- The gate tells the script what drove through it.
    Child("Gate"):GetComponent(Client.Gameplay.Logic.ColliderTrigger).EnterCallback = function(other)
        table.insert(Story.gateHits, other.name)
        if other == Story.car and Story.phase == "driving" then Story.Cut() end
    end

    -- A label above the car.
    Story.hud = Child("Hud"):GetComponent(Client.HudManager)
    Story.hud:Init()
    Story.label = Story.hud:AddHud(Story.car.transform, Engine.Vector3(0, 1.5, 0))

    -- A path across the lobby's floor, from a walker standing there to its desk.
    Story.seeker = Story.car:GetComponent(Client.PathSeeker)
    Story.seeker.updateInterval = 0.25
    Story.walker = Made("walker")
    Story.walker.transform.position = Engine.Vector3(-1, 0, -3)

    -- The watched objects: the car, the gate and the wall.
    local watch = Child("Watch"):GetComponent(Client.PooledDynamicVisibility)
    watch.OnVisibleCallback = function(index) table.insert(Story.seen, index) end
    watch.OnInvisibleCallback = function(index) table.insert(Story.hidden, index) end
    for _, name in ipairs({"Car", "Gate", "Wall"}) do watch:AddInstance(Child(name).transform) end
    watch:InitializeVisibility(Story.camera)

    -- The car's attack shapes: a rectangle ahead of it and a circle round it.
    local shapes = Child("Shapes"):GetComponent(Client.Game.Scene.RPGGameScene.CanvasShapeDrawer)
    shapes.rectangleToggle = Toggle(true)
    shapes.circleToggle = Toggle(true)
    shapes.sectorToggle = Toggle(false)
    shapes.rectWidthInput = Input("400")
    shapes.rectHeightInput = Input("120")
    shapes.radiusInput = Input("250")
    Story.shapes = shapes

    Story.vehicle.inputDirection = Engine.Vector2(0, 1)
    Story.phase = "driving"
end

-- The cut-scene takes the camera; when its director stops, the cut-scene goes and the camera comes back.
function Story.Cut()
    Story.phase = "cut"
    Story.cut:SetActive(true)
    Story.director = Story.cut:GetComponent(Engine.PlayableDirector)
    Story.director.stopped:Add(function()
        if Story.phase ~= "cut" then return end  -- Put away meanwhile.
        Engine.SceneObject.Destroy(Story.cut)
        Story.phase = "pushing"
        Story.vehicle.inputDirection = Engine.Vector2(0, -1)  -- Turn round; the wall is ahead.
    end)
end

function Story.Update()
    if Story.phase == "driving" and not Story.pathAsked and Engine.Navigation.graph then
        Story.pathAsked = true
        Story.seeker:SetupStartEnd(Story.walker.transform, Engine.Vector3(1, 0, 3), true)
    end
    if Story.phase ~= "pushing" then return end
    local fromWall = Story.wall.transform.position.z - Story.car.transform.position.z
    if fromWall < 3 then Story.pressed = true end
    if Story.pressed and fromWall > 8 then
        Story.phase = "freed"
        Story.vehicle.inputDirection = Engine.Vector2(0, 0)
    end
end

function Story.Open()
    if Story.phase ~= "closed" then return end
    Story.phase = "loading"
    Client.GameFrameWork.LuaManager.mainTable.AddUpdateFun(Story.Update, Story)
    Client.AssetManager.LoadAsset(Story.PATH, function(template)
        if template and Story.phase == "loading" then Story.Start(template) end
    end, nil)
end

-- Puts the story away with its bundle, and gives back the camera and the light it took over.
function Story.Close()
    if Story.phase == "closed" then return end
    Client.GameFrameWork.LuaManager.mainTable.RemoveUpdateFun(Story)
    for _, object in ipairs(Story.made) do Engine.SceneObject.Destroy(object) end
    if Story.root then Engine.SceneObject.Destroy(Story.root) end
    Story.made, Story.root, Story.car, Story.walker, Story.cut, Story.director = {}, nil, nil, nil, nil, nil
    Story.gateHits, Story.seen, Story.hidden, Story.pressed, Story.pathAsked = {}, {}, {}, false, nil
    Client.AssetManager.DestroyAsset(Story.PATH)
    if Story.environment then
        local settings = Engine.RenderSettings
        settings.skybox = Story.environment.skybox
        settings.ambientMode = Story.environment.ambientMode
        settings.ambientLight = Story.environment.ambientLight
        Story.environment = nil
    end
    require("game.screens.own_world").GiveCameraBack(Story.previousCamera)
    Story.previousCamera = nil
    Story.phase = "closed"
end

return Story
