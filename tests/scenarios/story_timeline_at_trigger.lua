-- A car driven by the script into a trigger volume plays the timeline bound there: the crate moves on from where it
-- stood, the skeleton waves, the sparks loop, the sign grows and a signal reaches the scripts. A frame reached by
-- playing shows what seeking a fresh copy to the same director time shows.
local camera = Engine.Camera.main
camera.orthographic = true
camera.orthographicSize = 2
camera.backgroundColor = Engine.Color(0, 0, 0, 1)
camera.clearFlags = Engine.CameraClearFlags.SolidColor
camera.transform.position = Engine.Vector3(0, 0, -10)
camera.transform.eulerAngles = Engine.Vector3(0, 0, 0)

local bus = Client.EventManager.instance
local heard = {}
bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(_, name, args)
    if name ~= "SignalCommonReceive" then return end
    heard[#heard + 1] = tostring(args[1])
end, nil, {})
bus:Add_LuaHandler("SignalCommonReceive")

local PATH = "StoryCut_A/StoryCut.prefab"
local template
Client.AssetManager.LoadAsset(PATH, function(loaded) template = loaded end, nil)
Test.WaitUntil(function() return template ~= nil end)

local function Parts(cut)
    local find = function(name) return cut.transform:Find(name).sceneObject end
    local parts = {root = cut, mover = find("Mover"), sign = find("Sign"), car = find("Car"),
                   director = find("Director"):GetComponent(Engine.PlayableDirector)}
    parts.sign:GetComponent(Engine.SpriteRenderer).drawMode = Engine.SpriteDrawMode.Tiled
    return parts
end

-- Played: the car drives along z into the gate at z = 5.
local first = Parts(Engine.SceneObject.Instantiate(template))
local stood = first.mover.transform.localPosition
assert(first.director.state == Engine.PlayState.Paused, "the cut waits for the car")
local z = -3
Test.WaitUntil(function()
    z = z + 0.25
    first.car.transform.position = Engine.Vector3(0, 0, z)
    return first.director.state == Engine.PlayState.Playing
end, 300)
assert(heard[1] == "TriggerEnter_cut", "the gate tells the scripts: " .. tostring(heard[1]))
Test.WaitUntil(function() return first.director.time >= 1.7 end, 300)
local shownAt = first.director.time
Test.Screenshot("build/screenshots/story_timeline_played.png")
local function Grid()
    local pixels = {}
    for y = 20, 620, 20 do
        for x = 20, 340, 20 do
            local r, g, b = Test.Pixel(x, y)
            pixels[#pixels + 1] = {x, y, r, g, b}
        end
    end
    return pixels
end
local played = Grid()
assert(heard[2] == "halfway", "the signal reaches the scripts: " .. tostring(heard[2]))
local moved = first.mover.transform.localPosition
local share = math.min(shownAt / 2, 1)
assert(math.abs(moved.x - (stood.x + (0.7 - stood.x) * share)) < 1e-3, "the crate moves on from where it stood")
local size = first.sign:GetComponent(Engine.SpriteRenderer).size
assert(math.abs(size.x - (0.4 + 1.4 * share)) < 1e-3, "the sign grows: " .. size.x)

-- Sought: a fresh copy, bound by the same car, shown at that time without playing there.
Engine.SceneObject.Destroy(first.root)
Test.Frames(1)
local second = Parts(Engine.SceneObject.Instantiate(template))
second.director.timeUpdateMode = Engine.DirectorUpdateMode.Manual
second.car:GetComponent(Client.TimelineColliderDirectorBind):TriggerEnterHandler(second.root)
second.director.time = shownAt
second.director:Evaluate()
Test.Frames(1)
Test.Screenshot("build/screenshots/story_timeline_sought.png")
local sought = Grid()
local differ = 0
for i, p in ipairs(played) do
    local q = sought[i]
    if math.abs(p[3] - q[3]) + math.abs(p[4] - q[4]) + math.abs(p[5] - q[5]) > 30 then differ = differ + 1 end
end
assert(differ == 0, differ .. " sample points differ between the played and the sought frame")
assert(#heard == 2, "seeking fires no signal")

-- Scripts hear the director stop, until they drop every listener.
local stops = 0
second.director:AddListener_Stopped(function(director) stops = stops + (director == second.director and 1 or 0) end)
second.director:Stop()
assert(stops == 1, "the stop reaches the script")
second.director:Play()
second.director:RemoveAllListeners_Stopped()
second.director:Stop()
assert(stops == 1, "no listener is left")
Engine.SceneObject.Destroy(second.root)
