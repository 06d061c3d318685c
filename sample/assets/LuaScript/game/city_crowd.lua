-- The city's marching crowd: two files of soldiers walking along the road west to east, drawn by one instanced
-- crowd from the soldier's walk that the packer baked. Each soldier keeps its own step.
local CityCrowd = {}

CityCrowd.TEXTURE = "Battle_A/soldier_walk_ani_bake.raw.bytes"
CityCrowd.MATERIAL = "Materials_A/crowd.mat"
CityCrowd.MODEL = "Battle_A/soldier.gltf"
CityCrowd.BONES = "Battle_A/soldier_bones.txt"
CityCrowd.PER_FILE = 10
CityCrowd.SPACING = 0.42  -- Units between two soldiers of a file.
CityCrowd.SPEED = 0.35    -- Units a second.
CityCrowd.SCALE = 0.18
CityCrowd.FILES = {0.8, 0.9}  -- Heights of the files' feet on the road.
CityCrowd.WEST, CityCrowd.EAST = -2.2, 2.2

CityCrowd.soldiers = {}
CityCrowd.places = {}  -- Where each soldier stands, kept here so that marching reads nothing back.
CityCrowd.crowd = nil

-- One vector for every write: a frame of marching makes no garbage.
local place = Engine.Vector3(0, 0, 0)

local function March()
    local step = CityCrowd.SPEED * Engine.Time.deltaTime
    local span = CityCrowd.EAST - CityCrowd.WEST
    for i, soldier in ipairs(CityCrowd.soldiers) do
        local at = CityCrowd.places[i]
        local x = at.x + step
        if x > CityCrowd.EAST then x = x - span end
        at.x = x
        place:Set(x, at.y, at.z)
        soldier.transform.position = place
    end
end

function CityCrowd.Start()
    if CityCrowd.crowd then return end
    local root = Engine.SceneObject.Find("GPUInstancing") or Engine.SceneObject("GPUInstancing")
    local crowd = root:AddComponent(Client.GameFrameWork.GpuInstancingPlay)
    CityCrowd.crowd = crowd
    crowd:SetAssetPath(CityCrowd.TEXTURE, CityCrowd.MATERIAL, CityCrowd.MODEL, CityCrowd.BONES, function()
        print("the crowd marches: " .. crowd.total_count .. " soldiers")
    end, nil)
    for file, y in ipairs(CityCrowd.FILES) do
        for i = 0, CityCrowd.PER_FILE - 1 do
            local soldier = Engine.SceneObject("Soldier")
            soldier.transform:SetParent(root.transform, false)
            local x = CityCrowd.WEST + (i + file * 0.5) * CityCrowd.SPACING
            -- In front of the city's pictures, the nearer file lower down.
            local z = -1 - y * 0.1
            soldier.transform.position = Engine.Vector3(x, y, z)
            soldier.transform.eulerAngles = Engine.Vector3(0, 90, 0)
            soldier.transform.localScale = Engine.Vector3(CityCrowd.SCALE, CityCrowd.SCALE, CityCrowd.SCALE)
            crowd:AddModel(soldier.transform, -1, 0.9 + ((i * 7 + file) % 5) * 0.05)
            CityCrowd.soldiers[#CityCrowd.soldiers + 1] = soldier
            CityCrowd.places[#CityCrowd.soldiers] = {x = x, y = y, z = z}
        end
    end
    require("game.sample").game.AddUpdateFun(March, CityCrowd)
end

function CityCrowd.Stop()
    if not CityCrowd.crowd then return end
    require("game.sample").game.RemoveUpdateFun(CityCrowd)
    CityCrowd.crowd, CityCrowd.soldiers, CityCrowd.places = nil, {}, {}
end

return CityCrowd
