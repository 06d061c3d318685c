-- The sample's soldier played from baked meshes: its walk is baked once into a mesh a frame, and it moves only
-- while the scripts pump the threaded-update worker. A second soldier of the same animation name bakes nothing and
-- shares the first one's meshes. The camera is orthographic, 100 pixels a unit, the origin at the screen centre.
local G = Client.GameFrameWork
local camera = Engine.Camera.main
camera.backgroundColor = Engine.Color(0, 0, 0, 1)
camera.orthographic = true
camera.orthographicSize = 3.2
camera.sceneObject.transform.position = Engine.Vector3(0, 0, -10)
camera.sceneObject.transform.eulerAngles = Engine.Vector3(0, 0, 0)

local template
Client.AssetManager.LoadAsset("Battle_A/soldier.gltf", function(asset) template = asset end, nil)
Test.WaitUntil(function() return template ~= nil end)

local function Soldier(x)
    local object = Engine.SceneObject.Instantiate(template)
    object.transform.position = Engine.Vector3(x, -1, 0)
    object.transform.eulerAngles = Engine.Vector3(0, 90, 0)
    object:SetActive(false)
    local player = object:AddComponent(G.DynamicBakeMesh)
    player.curAnimationName = "soldier"
    player._curMotionName = "walk"
    object:SetActive(true)
    return object, player
end

local first, player = Soldier(-0.9)
assert(G.DynamicBakeMesh.BakedFrameCount("soldier@walk") == 30, "a second of walk is 30 meshes")
assert(G.DynamicBakeMesh.BakedFrameCount("soldier@idle") == 60 and G.DynamicBakeMesh.BakedFrameCount("soldier@attack") == 24)
assert(player.curMotionName == "walk" and player.meshRenderer ~= nil)
local second, copy = Soldier(0.9)
assert(G.DynamicBakeMesh.BakedFrameCount("soldier@walk") == 30, "the second soldier bakes nothing")

local function Outline(object)
    local p = camera:WorldToScreenPoint(object.transform.position)
    local cells = {}
    for row = 0, 19 do
        for column = 0, 9 do
            local r, g, b = Test.Pixel(math.floor(p.x) - 30 + column * 6, math.floor(p.y) + 4 + row * 9)
            cells[#cells + 1] = (r + g + b > 40) and "1" or "0"
        end
    end
    return table.concat(cells)
end

-- A pump, once the worker has run what it queued; the frame after it shows the result. A pump shows the frame that
-- the worker chose before it, or the one it chooses now if the worker is quicker than the rest of the pump.
local function Pump()
    Client.ThreadBehavior.StaticUpdate()
    Test.WaitForWorker()
    Test.Frames(1)
end
local function Shown(p) return p.meshRenderer.sceneObject:GetComponent(Engine.MeshFilter).sharedMesh end

-- Until the scripts pump the worker the render object has no mesh. One pump shows a first frame; a second one with
-- the clocks held shows where the first left them; then frames go by without a pump and the soldiers stand still.
Test.Frames(2)
assert(not Outline(first):find("1"), "nothing is shown before the first pump")
Pump()
assert(player.curFrameIndex == copy.curFrameIndex and player.curFrameIndex <= 1, "one step of the clock each")
player.movieSpeedPercent, copy.movieSpeedPercent = 0, 0
Pump()
player.movieSpeedPercent, copy.movieSpeedPercent = 1, 1
Test.Frames(1)
local still = Outline(first)
assert(still:find("1"), "the baked soldier is drawn")
Test.Frames(6)
assert(Outline(first) == still and player.curFrameIndex <= 1, "no pump, no walk")
assert(Shown(copy) ~= nil and Shown(copy) == Shown(player), "both show the one baked mesh")
Test.Screenshot("build/screenshots/baked_mesh_still.png")

-- The scripts pump the worker each frame: the soldiers walk.
local outlines, changed = {}, 0
for i = 1, 12 do
    Pump()
    outlines[i] = Outline(first)
    if i > 1 and outlines[i] ~= outlines[i - 1] then changed = changed + 1 end
end
assert(changed >= 4, "the pumped soldier walks: " .. changed .. " changes in 12 frames")
assert(player.curFrameIndex > 0)
Test.Screenshot("build/screenshots/baked_mesh_walking.png")

-- Pumping stops: so does the walk.
Test.Frames(2)
local stopped = Outline(first)
Test.Frames(5)
assert(Outline(first) == stopped, "without the pump the soldier stands again")
