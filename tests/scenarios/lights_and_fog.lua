-- 2D lights and the city fog from the scripts. A white sprite lit through the light map is dim in the ambient light
-- and bright inside a point light's cone; the fog system opens an area that `IsExplored` then reports.
-- The main camera is orthographic, 3.2 units half height on a 360 x 640 screen: 100 pixels a unit, the origin at the
-- screen centre.
local G = Client.GameFrameWork

local texture = Engine.Texture2D(8, 8)
for x = 0, 7 do
    for y = 0, 7 do texture:SetPixel(x, y, Engine.Color(1, 1, 1, 1)) end
end
texture:Apply()
local backdrop = Engine.SceneObject("backdrop")
local sprite = backdrop:AddComponent(Engine.SpriteRenderer)
sprite.sprite = Engine.Sprite.Create(texture, Engine.Rect(0, 0, 8, 8), Engine.Vector2(0.5, 0.5), 1)
sprite.sharedMaterial = Engine.Material(Engine.Shader.Find("OqamShader/Sprite-Lit2D"))

local global = Engine.SceneObject("ambient"):AddComponent(G.Light2D_Global)
global.Color = Engine.Color(0.25, 0.25, 0.25, 1)
local cone = Engine.SceneObject("cone")
cone.transform.position = Engine.Vector3(0, -1, 0)
local point = cone:AddComponent(G.Light2D_Point)
point.mOuterAngle = 60
point.mOuterRadius = 2
point.mInnerRadius = 1.5

local camera = Engine.Camera.main
camera.sceneObject:AddComponent(G.Light2D_Renderer)
Test.Frames(2)

local function Red(x, y)
    local p = camera:WorldToScreenPoint(Engine.Vector3(x, y, 0))
    return (Test.Pixel(math.floor(p.x), math.floor(p.y)))
end
local inside, outside = Red(0, 0), Red(1.5, 2)
assert(inside > 230, "lit in the cone: " .. inside)
assert(outside > 40 and outside < 90, "ambient elsewhere: " .. outside)

-- A light made from the scripts later waits for a refresh.
point.mIntensity = 0
Test.Frames(1)
assert(Red(0, 0) < 90, "a dark cone leaves the ambient light")

-- The fog: one area of the first ten columns, opened and then closed.
local fog = G.CityFogSystem.Instance
fog.textureSize = Engine.Vector2Int(100, 100)
fog.worldSize = 100
fog.center = Engine.Vector3(50, -50, -10)
fog:Startup()
local area = G.PolyArea()
area.areaId = 7
area.vertexs = {Engine.Vector2(0, -100), Engine.Vector2(10, -100), Engine.Vector2(10, 0), Engine.Vector2(0, 0)}
fog:InitPoly({area})
assert(not fog:IsExplored(Engine.Vector3(5, 0, 50)))
fog:OpenFog(7)
assert(fog:IsExplored(Engine.Vector3(5, 0, 50)) and not fog:IsExplored(Engine.Vector3(20, 0, 50)))
assert(fog.Texture ~= nil and fog.blendFactor == 0, "the first opening shows at once")
fog:CloseFog(7)
assert(not fog:IsExplored(Engine.Vector3(5, 0, 50)) and fog.blendFactor == 1)

-- No position and no world size reads outside the fog: a position that is not a number names no texel, one far
-- away reads the edge, and nothing is open while the world size is not a positive finite number.
fog:OpenFog(7)
local nan, huge = 0 / 0, math.huge
assert(not fog:IsExplored(Engine.Vector3(nan, 0, 50)) and not fog:IsExplored(Engine.Vector3(5, 0, nan)))
assert(fog:IsExplored(Engine.Vector3(-huge, 0, 50)) and fog:IsExplored(Engine.Vector3(-1e30, 0, huge)))
assert(not fog:IsExplored(Engine.Vector3(huge, 0, 50)))
for _, size in ipairs({0, -100, nan, huge}) do
    fog.worldSize = size
    for _, x in ipairs({0, 5, -5, nan, huge}) do
        assert(not fog:IsExplored(Engine.Vector3(x, 0, x)), "world size " .. size .. " at " .. x)
    end
end
fog.worldSize = 100
assert(fog:IsExplored(Engine.Vector3(5, 0, 50)))
fog:Dispose()
