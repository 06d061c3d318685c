-- Boot to the resident city, to the harbour and back, then clouds added over the city and removed: the lifecycle
-- hooks run in order and each frame shows the scene that is current.
local levels = Client.LevelManagerAddMode.instance
local log = {}
local hooks = {"BeforeInit", "Init", "BeforeDispose", "Dispose", "BeforeReEnter", "ReEnter", "BeforeExit", "Exit"}

-- A scene table that notes its hooks, and hides its root while it is left but loaded.
local function Scene(name)
    local scene = {}
    for _, hook in ipairs(hooks) do
        scene[hook] = function(self, same) log[#log + 1] = name .. "." .. hook .. (same and "!" or "") end
    end
    local init, exit, reenter = scene.Init, scene.Exit, scene.ReEnter
    scene.Init = function(self, same)
        self.root = Engine.SceneObject.Find(name)
        init(self, same)
    end
    scene.Exit = function(self, same)
        self.root:SetActive(false)
        exit(self, same)
    end
    scene.ReEnter = function(self, same)
        self.root:SetActive(true)
        reenter(self, same)
    end
    Client.LuaScene(scene, name .. ".scene")
    return scene
end
Scene("City")
Scene("Harbor")
Scene("Clouds")
levels.addModeSceneName = {"City.scene"}

local function Expect(hooksSeen)
    local seen = table.concat(log, " ")
    log = {}
    assert(seen == hooksSeen, "hooks: " .. seen)
end
-- What the camera clears the pixel to: "city" green, "harbor" blue or "clouds" grey.
local function Colour(x, y)
    local r, g, b = Test.Pixel(x, y)
    if g > r + 60 and g > b + 60 then return "city" end
    if b > r + 60 and b > g + 60 then return "harbor" end
    if r > 180 and g > 180 and b > 180 then return "clouds" end
    return string.format("(%d, %d, %d)", r, g, b)
end
local function Shows(top, bottom, what)
    Test.Frames(2)
    local seenTop, seenBottom = Colour(180, 20), Colour(180, 620)
    assert(seenTop == top and seenBottom == bottom, what .. ": " .. seenTop .. " above, " .. seenBottom .. " below")
end
local function Settle(name) Test.WaitUntil(function() return Engine.SceneObject.Find(name) ~= nil end, 300) end

levels:LoadLevel("City.scene")
Settle("City")
Expect("City.BeforeInit City.Init")
Shows("city", "city", "the city")
Test.Screenshot("build/screenshots/scenario-city.png")

levels:LoadLevel("Harbor.scene")
Settle("Harbor")
Expect("City.BeforeExit Harbor.BeforeInit City.Exit Harbor.Init")
Shows("harbor", "harbor", "the harbour")

levels:LoadLevel("City.scene")
Expect("Harbor.BeforeDispose City.BeforeReEnter Harbor.Dispose City.ReEnter")
Test.WaitUntil(function() return Engine.SceneObject.Find("Harbor") == nil end, 300)
Shows("city", "city", "the city again")
assert(not levels:IsSceneAlive("Harbor.scene"), "the harbour is unloaded")

local ended
levels:LoadAddLevel("Clouds.scene", function(main) ended = main end)
Test.WaitUntil(function() return ended ~= nil end, 300)
assert(ended == "City.scene", "the load-end callback names the main scene, not " .. tostring(ended))
Expect("Clouds.BeforeInit Clouds.Init")
Test.Frames(2)
Test.Screenshot("build/screenshots/scenario-clouds.png")
local top, bottom = Colour(180, 20), Colour(180, 620)
assert((top == "clouds") ~= (bottom == "clouds"), "clouds over half the city: " .. top .. ", " .. bottom)

levels:UnLoadAddLevel("Clouds.scene")
Expect("Clouds.BeforeDispose Clouds.Dispose")
Test.WaitUntil(function() return Engine.SceneObject.Find("Clouds") == nil end, 300)
Shows("city", "city", "the city without clouds")
