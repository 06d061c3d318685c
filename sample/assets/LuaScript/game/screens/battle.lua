-- The battle screen: an archer walks up, draws and looses an arrow from its hand. The arrow flies an arc with a
-- trail; its trigger names the soldier it meets, the camera shakes and the soldier staggers. A second soldier stands
-- by, paused, to show that a paused unit keeps its pose while the rest of the battle goes on.
local Battle = {}

Battle.MODEL = "Battle_A/soldier.gltf"
Battle.ARCHER, Battle.VICTIM, Battle.STATUE, Battle.ARROW = 1, 2, 3, 4  -- Entity ids.
Battle.WALK_SPEED = 1.5  -- Units a second.
Battle.DRAW_TIME = 0.4   -- Seconds from the start of the attack to the release.
Battle.FLIGHT_TIME = 1
Battle.GRAVITY = 12     -- Units a second squared.
Battle.HEALTH, Battle.DAMAGE = 100, 35

Battle.phase = "closed"  -- closed, loading, walking, drawing, flying, done
Battle.hits = {}         -- Entity ids the arrow's trigger met, in order.
Battle.pathEnds = {}     -- Entity ids whose move path ended.

local Battles = Client.JovScripts.Logic.Battle
local Action, Position, Move, Asset, Time, CameraHelper =
    Battles.BattleActionHelper, Battles.BattlePositionHelper, Battles.BattleMoveHelper, Battles.BattleAssetHelper,
    Battles.BattleTimeHelper, Battles.BattleCameraHelper
local hash = Engine.Animator.StringToHash

-- The battle's camera takes over as the main one.
local function MakeCamera()
    Battle.previousCamera = require("game.screens.own_world").TakeCamera()
    local object = Engine.SceneObject("BattleCamera")
    object.tag = "MainCamera"
    object.transform.position = Engine.Vector3(0, 3, -16)
    object.transform.eulerAngles = Engine.Vector3(10, 0, 0)
    local camera = object:AddComponent(Engine.Camera)
    camera.depth = 5  -- Under the user interface's camera.
    camera.backgroundColor = Engine.Color(0.55, 0.7, 0.5, 1)  -- A grass field.
    object:AddComponent(Client.JovScripts.Logic.BattleCamera.CameraOperator)
    return object
end

-- A quad facing the camera, drawn by one of the battle shaders; none while that shader is not loaded.
local function MakeQuad(name, shaderName, halfWidth, halfHeight)
    local shader = Engine.Shader.Find(shaderName)
    if not shader then return nil end
    local mesh = Engine.Mesh()
    mesh.vertices = {Engine.Vector3(-halfWidth, -halfHeight, 0), Engine.Vector3(halfWidth, -halfHeight, 0),
                     Engine.Vector3(-halfWidth, halfHeight, 0), Engine.Vector3(halfWidth, halfHeight, 0)}
    mesh.uv = {Engine.Vector2(0, 0), Engine.Vector2(1, 0), Engine.Vector2(0, 1), Engine.Vector2(1, 1)}
    mesh.triangles = {0, 2, 1, 2, 3, 1}
    local object = Engine.SceneObject(name)
    object:AddComponent(Engine.MeshFilter).sharedMesh = mesh
    object:AddComponent(Engine.MeshRenderer).sharedMaterial = Engine.Material(shader)
    return object
end

-- The battle's unit shader on every part of a model, in the colours its materials had, so that it can glitter.
local function UseUnitShader(object)
    local shader = Engine.Shader.Find("Battle/Unit")
    local renderer = object:GetComponentInChildren(Engine.SkinnedMeshRenderer)
    if not shader or not renderer then return end
    local materials, old = {}, renderer.sharedMaterials
    for i = 0, old.Count - 1 do  -- Engine lists count from 0.
        local material = Engine.Material(shader)
        material.color = old[i].color
        materials[#materials + 1] = material
    end
    renderer.sharedMaterials = materials
end

local function MakeSoldier(template, name, id, x, facing)
    local object = Engine.SceneObject.Instantiate(template)
    object.name = name
    UseUnitShader(object)
    local entity = object:AddComponent(Battles.BattleEntity)
    entity.entityAnimation = object:GetComponent(Engine.Animation)
    entity.CenterY = 1
    Position.SetInstancePosition(object, id, 0, x, 0, 0, facing, 0, 0, 1, 1, 1)
    return object
end

local function MakeArrow()
    local object = Engine.SceneObject("Arrow")
    object:AddComponent(Battles.BattleEntity)
    local trail = object:AddComponent(Engine.TrailRenderer)
    trail.time = 0.4
    trail.startWidth, trail.endWidth = 0.12, 0.02
    trail.startColor = Engine.Color(1, 0.35, 0.1, 1)
    trail.endColor = Engine.Color(1, 0.9, 0.3, 0)
    local collider = object:AddComponent(Engine.SphereCollider)
    collider.radius = 0.2
    collider.isTrigger = true
    object:AddComponent(Engine.Rigidbody).isKinematic = true
    collider.onTriggerEnter:Add(function(other)
        local id = Asset.GetEntityId(other.sceneObject)
        if id < 0 or id == Battle.ARCHER then return end
        table.insert(Battle.hits, id)
        Battle.Hit(other.sceneObject)
    end)
    return object
end

-- The arrow met a soldier: the camera shakes, the soldier glitters and loses health, a number rises, the arrow goes.
function Battle.Hit(victim)
    Battle.shake = CameraHelper.AddCameraShakeX(0.3, 0.15, 60, 0)
    Asset.DoEntityGlitter(victim)
    if Battle.number then
        Battles.BattleFlyNumberHelper.PlayHarm(victim, Battle.number, Battle.DAMAGE, false, 0, 2.4, 0, 0.6, 0.8, nil)
    end
    if Battle.bar then Battles.BattleFlyNumberHelper.SetBloodBarAnim(Battle.bar, 1 - Battle.DAMAGE / Battle.HEALTH) end
    Action.PlayAction(victim, hash("idle"))
    Move.StopMove(Battle.arrow, false, false)
    Asset.HideInstance(Battle.arrow)
    Battle.phase = "done"
end

function Battle.Start(template)
    Battle.archer = MakeSoldier(template, "Archer", Battle.ARCHER, -4, 1)
    Battle.victim = MakeSoldier(template, "Soldier", Battle.VICTIM, 3, -1)
    Battle.statue = MakeSoldier(template, "Statue", Battle.STATUE, 1, -1)
    local body = Battle.victim:AddComponent(Engine.BoxCollider)
    body.center = Engine.Vector3(0, 1, 0)
    body.size = Engine.Vector3(0.8, 2, 0.8)
    Battle.arrow = MakeArrow()
    Battle.number = MakeQuad("Damage", "Battle/FlyNumber", 0.5, 0.25)
    if Battle.number then
        Battle.number:AddComponent(Battles.FlyNumber)
        Battle.number.transform.position = Engine.Vector3(0, -100, 0)  -- Out of sight until the first hit.
    end
    Battle.bar = MakeQuad("HealthBar", "Battle/HealthBar", 0.5, 0.06)
    if Battle.bar then
        Battle.bar.transform.position = Engine.Vector3(3, 2.2, 0)
        Battles.BattleFlyNumberHelper.InitBloodBarAnim(Battle.bar, 1)
    end
    Asset.HideInstance(Battle.arrow)

    -- The paused soldier mid-stride, with sparks over its head.
    local sparks = Engine.SceneObject("Sparks")
    sparks.transform:SetParent(Battle.statue.transform, false)
    sparks.transform.localPosition = Engine.Vector3(0, 2.3, 0)
    local system = sparks:AddComponent(Engine.ParticleSystem)
    system.main.startColor = Engine.Color(1, 0.85, 0.2, 1)
    system.main.startSize = 0.2
    system.main.startSpeed = 1
    local statue = Battle.statue:GetComponent(Battles.BattleEntity)
    statue.particle = system
    statue.allParticles = {system}
    system:Play(true)
    Action.PlayAction(Battle.statue, hash("walk"))
    Battle.statueSpark = system
    Action.PlayAction(Battle.archer, hash("walk"))
    Move.MoveToPos(Battle.archer, Battle.WALK_SPEED, -1.5, 0)
    Battle.phase = "walking"
end

-- Draws from the archer's right hand towards the soldier.
function Battle.Loose()
    local bone, x, y, z = Position.GetInstanceBone(Battle.archer, "hand.R")
    if not bone then x, y, z = Position.GetInstanceCenter(Battle.archer) end
    Position.SetInstancePosition(Battle.arrow, Battle.ARROW, 0, x, y, z, 1, 0, 0, 1, 1, 1)
    Move.SetParabolaPath(Battle.arrow, Battle.GRAVITY, true, Battle.FLIGHT_TIME, Battle.victim, 0, 0, 0)
    Battle.phase = "flying"
end

function Battle.Update(_, frameMs)
    local dt = frameMs / 1000
    -- The sparks get going before the soldier is paused.
    if Battle.statueSpark and Battle.statueSpark.particleCount >= 3 then
        Time.DoEntityTimeOperate(Battle.statue, 0)
        Battle.statueSpark = nil
    end
    if Battle.phase == "walking" then
        local x = Position.GetInstancePositionAndDir(Battle.archer)
        if x >= -1.5 then
            Move.StopMove(Battle.archer, false, false)
            Action.PlayAction(Battle.archer, hash("attack"))
            Battle.drawn = 0
            Battle.phase = "drawing"
        end
    elseif Battle.phase == "drawing" then
        Battle.drawn = Battle.drawn + dt
        if Battle.drawn >= Battle.DRAW_TIME then Battle.Loose() end
    end
end

function Battle.Open()
    if Battle.phase ~= "closed" then return end
    Battle.phase = "loading"
    Battle.camera = MakeCamera()
    Move.OnMovePathEnd = function(id) table.insert(Battle.pathEnds, id) end
    Client.GameFrameWork.LuaManager.mainTable.AddUpdateFun(Battle.Update, Battle)
    Client.AssetManager.LoadAsset(Battle.MODEL, function(template)
        if template and Battle.phase == "loading" then Battle.Start(template) end
    end, nil)
end

Battle.OBJECTS = {"archer", "victim", "statue", "arrow", "number", "bar", "camera"}  -- What the battle puts up.

-- Puts the battle away with its model, and gives the camera it took over back.
function Battle.Close()
    if Battle.phase == "closed" then return end
    Client.GameFrameWork.LuaManager.mainTable.RemoveUpdateFun(Battle)
    for _, key in ipairs(Battle.OBJECTS) do
        if Battle[key] then Engine.SceneObject.Destroy(Battle[key]) end
        Battle[key] = nil
    end
    Battle.statueSpark, Battle.shake = nil, nil
    Battle.hits, Battle.pathEnds = {}, {}
    Client.AssetManager.DestroyAsset(Battle.MODEL)
    require("game.screens.own_world").GiveCameraBack(Battle.previousCamera)
    Battle.previousCamera = nil
    Battle.phase = "closed"
end

return Battle
