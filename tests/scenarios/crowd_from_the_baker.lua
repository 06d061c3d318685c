-- A crowd of the sample's soldier, whose walk the packer baked into a bone texture, loaded by path and drawn in one
-- instanced draw: three large soldiers in front of 1,497 small ones. The left one walks for ever with a sword on
-- its right hand; the middle one walks once and holds its last frame; the right one does the same, faded.
-- The camera is orthographic, 3.2 units half height on 360 x 640 pixels: 100 pixels a unit, the origin central.
local G = Client.GameFrameWork
local camera = Engine.Camera.main
camera.backgroundColor = Engine.Color(0, 0, 0, 1)
camera.orthographic = true
camera.orthographicSize = 3.2
camera.sceneObject.transform.position = Engine.Vector3(0, 0, -10)
camera.sceneObject.transform.eulerAngles = Engine.Vector3(0, 0, 0)

local root = Engine.SceneObject("GPUInstancing")
local crowd = root:AddComponent(G.GpuInstancingPlay)
crowd.isVolume = true
local called = 0
crowd:SetAssetPath("Battle_A/soldier_walk_ani_bake.raw.bytes", "Materials_A/crowd.mat", "Battle_A/soldier.gltf",
    "Battle_A/soldier_bones.txt", function(argument)
        assert(argument == "the crowd", "the callback gets its argument")
        called = called + 1
    end, "the crowd")

local function Soldier(name, x, y, scale)
    local object = Engine.SceneObject(name)
    object.transform.position = Engine.Vector3(x, y, 0)
    object.transform.eulerAngles = Engine.Vector3(0, 90, 0)  -- Walking to the right, seen from the side.
    object.transform.localScale = Engine.Vector3(scale, scale, scale)
    return object
end

-- The walker carries a sword on its right hand; the bone-sync component must be there before it joins the crowd.
local walker = Soldier("walker", -1.2, -2.6, 1)
local sync = walker:AddComponent(G.GpuInstancingSyncBonePos)
local once, faded = Soldier("once", 0.05, -2.6, 1), Soldier("faded", 1.3, -2.6, 1)
crowd:AddModel(walker.transform)
crowd:AddModel(once.transform, 1, 1)
crowd:AddModel(faded.transform, 1, 1)
crowd:SetModelXiaoSanValue(faded.transform, 0.35)
local small = {}
for i = 0, 1496 do
    local object = Soldier("small", -1.75 + (i % 50) * 0.071, 0.3 + (i // 50) * 0.095, 0.045)
    crowd:AddModel(object.transform, -1, 0.5 + (i % 5) * 0.25)
    small[#small + 1] = object
end
assert(crowd.total_count == 1500)

Test.WaitUntil(function() return crowd.inited end)
Test.Frames(2)
assert(called == 1, "the load callback runs once, on the frame after set-up")
assert(crowd.bone_count == 17 and crowd.frame_count == 30, crowd.bone_count .. " bones, " .. crowd.frame_count)
assert(crowd.dictBoneName:ContainsKey("hand.R"), "the bones file names the hand")

local hand = sync:AddBoneByName("hand.R")
assert(hand, "a child follows the hand")
local sword = Engine.SceneObject("sword")
sword.transform:SetParent(hand, false)
sword.transform.localPosition = Engine.Vector3(0, -0.08, 0.3)
local mesh = Engine.Mesh()
local w, l = 0.05, 0.35
mesh.vertices = {Engine.Vector3(-w, -w, -l), Engine.Vector3(-w, w, -l), Engine.Vector3(-w, w, l),
                 Engine.Vector3(-w, -w, l)}
mesh.triangles = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}
sword:AddComponent(Engine.MeshFilter).sharedMesh = mesh
local red = Engine.Material(Engine.Shader.Find("Unlit/Color"))
red.color = Engine.Color(1, 0, 0, 1)
sword:AddComponent(Engine.MeshRenderer).sharedMaterial = red

-- A green field behind the large soldiers.
local field = Engine.SceneObject("field")
field.transform.position = Engine.Vector3(0, -1.5, 2)
local quad = Engine.Mesh()
quad.vertices = {Engine.Vector3(-1.8, -1.3, 0), Engine.Vector3(-1.8, 1.3, 0), Engine.Vector3(1.8, 1.3, 0),
                 Engine.Vector3(1.8, -1.3, 0)}
quad.triangles = {0, 1, 2, 0, 2, 3}
field:AddComponent(Engine.MeshFilter).sharedMesh = quad
local green = Engine.Material(Engine.Shader.Find("Unlit/Color"))
green.color = Engine.Color(0, 0.8, 0, 1)
field:AddComponent(Engine.MeshRenderer).sharedMaterial = green

local function Screen(position)
    local p = camera:WorldToScreenPoint(position)
    return math.floor(p.x), math.floor(p.y)
end
-- Which cells of a box around a large soldier show it: 12 across and 24 up from its feet.
local function Silhouette(object)
    local x0, y0 = Screen(object.transform.position)
    local cells = {}
    for row = 0, 23 do
        for column = 0, 11 do
            local r, g, b = Test.Pixel(x0 - 30 + column * 5, y0 + 4 + row * 8)
            cells[#cells + 1] = (b > 40) and "1" or "0"
        end
    end
    return table.concat(cells)
end
local function Differ(a, b)
    local count = 0
    for i = 1, #a do
        if a:sub(i, i) ~= b:sub(i, i) then count = count + 1 end
    end
    return count
end

-- The soldiers walk: the walker's outline changes from frame to frame, and the sword keeps to its hand.
local walks, swordAt = {}, {}
for _ = 1, 4 do
    Test.Frames(4)
    walks[#walks + 1] = Silhouette(walker)
    local x, y = Screen(sword.transform.position)
    local r, g, b = Test.Pixel(x, y)
    assert(r > 200 and g < 60 and b < 60, "the sword is drawn where it is: " .. r .. " " .. g .. " " .. b)
    swordAt[#swordAt + 1] = sword.transform.position
end
assert(Differ(walks[1], walks[2]) + Differ(walks[2], walks[3]) > 6, "the walker moves")
local travelled = (swordAt[1] - swordAt[3]).magnitude + (swordAt[2] - swordAt[4]).magnitude
assert(travelled > 0.05, "the sword swings with the hand: " .. travelled)
local handY = hand.position.y - walker.transform.position.y
assert(handY > 0.5 and handY < 1.3, "the hand hangs at the soldier's side: " .. handY)
Test.Screenshot("build/screenshots/crowd_walking.png")

-- One pass later the counted soldiers stand still on their last frame, and the faded one is dimmer.
Test.Frames(30)
assert(crowd:IsFinish(once.transform) and crowd:IsFinish(faded.transform) and not crowd:IsFinish(walker.transform))
local held = Silhouette(once)
Test.Frames(7)
assert(Silhouette(once) == held, "a finished soldier holds its last frame")
assert(Differ(Silhouette(walker), held) > 4 or Differ(walks[1], held) > 4, "the walker and the held one differ")
-- Over the green field behind the large soldiers, the faded one lets the green through and the others do not.
local function Green(object)
    local x0, y0 = Screen(object.transform.position)
    local sum, count = 0, 0
    for y = y0 + 100, y0 + 140, 4 do
        local r, g, b = Test.Pixel(x0 + 2, y)
        if b > 40 then sum, count = sum + g - b, count + 1 end  -- On the soldier: the field has no blue.
    end
    return count > 0 and sum / count or 0
end
local solidGreen, fadedGreen = Green(once), Green(faded)
assert(fadedGreen > solidGreen + 80, "the faded soldier shows the field: " .. fadedGreen .. " against " .. solidGreen)

-- The small ones in the back walk at five speeds, so their rows do not all show the same pose.
local _, top = Screen(small[1].transform.position)
-- Their legs, a pixel or two above their feet.
local function Legs()
    local cells = {}
    for x = 2, 357 do
        local _, _, b1 = Test.Pixel(x, top + 1)
        local _, _, b2 = Test.Pixel(x, top + 2)
        cells[#cells + 1] = (b1 > 40 or b2 > 40) and "1" or "0"
    end
    return table.concat(cells)
end
local rowA = Legs()
Test.Frames(3)
local rowB = Legs()
assert(rowA:find("1") and Differ(rowA, rowB) > 10, "the small soldiers march")
Test.Screenshot("build/screenshots/crowd_held.png")
assert(called == 1, "the callback ran once only")
