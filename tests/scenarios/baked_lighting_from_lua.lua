-- Baked and gradient lighting driven from the scripts: a quad lit by a keyed lightmap set that the scripts add and
-- remove, a gradient colouring an engine light that a four-light shader sees, and the development gizmos.
-- The main camera is orthographic, 3.2 units half height on a 360 x 640 screen: 100 pixels a unit.
local G = Client.GameFrameWork
local camera = Engine.Camera.main

local function Solid(color)
    local texture = Engine.Texture2D(1, 1)
    texture:SetPixel(0, 0, color)
    texture:Apply()
    return texture
end
local function Pixel(x, y)
    local p = camera:WorldToScreenPoint(Engine.Vector3(x, y, 0))
    return Test.Pixel(math.floor(p.x), math.floor(p.y))
end

-- A quad facing the camera with a second uv set, drawn with the lightmapped shader.
local mesh = Engine.Mesh()
mesh.vertices = {Engine.Vector3(-1, -1, 0), Engine.Vector3(-1, 1, 0), Engine.Vector3(1, 1, 0), Engine.Vector3(1, -1, 0)}
mesh.normals = {Engine.Vector3(0, 0, -1), Engine.Vector3(0, 0, -1), Engine.Vector3(0, 0, -1), Engine.Vector3(0, 0, -1)}
mesh.uv = {Engine.Vector2(0, 0), Engine.Vector2(0, 1), Engine.Vector2(1, 1), Engine.Vector2(1, 0)}
mesh.uv2 = mesh.uv
mesh.triangles = {0, 1, 2, 0, 2, 3}
local quad = Engine.SceneObject("quad")
quad:AddComponent(Engine.MeshFilter).sharedMesh = mesh
local renderer = quad:AddComponent(Engine.MeshRenderer)
renderer.sharedMaterial = Engine.Material(Engine.Shader.Find("OqamShader/Lightmapped"))
Engine.Shader.SetGlobalColor("_AmbientColor", Engine.Color(0.25, 0.25, 0.25, 1))

local set = G.OqamLightmapData()
set.key = "dusk"
set.lightmapColor = Solid(Engine.Color(1, 0.5, 0, 1))
local root = Engine.SceneObject("lightmaps"):AddComponent(G.CustomLightmapItemsRoot)
root.lightmapDataList = {set}
quad:AddComponent(G.CustomLightmapItem).lightmapColorName = "dusk"
Test.WaitUntil(function() return renderer.lightmapIndex == 0 end)
Test.Frames(1)
local r, g, b = Pixel(0, 0)
assert(r > 240 and g > 120 and g < 135 and b < 10, string.format("lit by the set: %d %d %d", r, g, b))
assert(G.SceneLightmapManager.Instance:GetLightmapIndex("dusk") == 0)

root:RemoveBakeLights()
Test.WaitUntil(function() return renderer.lightmapIndex == -1 end)
Test.Frames(1)
r, g, b = Pixel(0, 0)
assert(math.abs(r - 64) < 5 and math.abs(b - 64) < 5, string.format("ambient once the set is gone: %d %d %d", r, g, b))

-- A gradient colours an engine light in front of the quad; the four-light attributes hand it to the shader.
Engine.Shader.SetGlobalColor("_AmbientColor", Engine.Color(0, 0, 0, 1))
local gradient = Engine.Gradient()
gradient:SetKeys({Engine.GradientColorKey(Engine.Color(0, 1, 0, 1), 0), Engine.GradientColorKey(Engine.Color(0, 0, 1, 1), 1)},
                 {Engine.GradientAlphaKey(1, 0), Engine.GradientAlphaKey(1, 1)})
local lights = Engine.SceneObject("lights")
local controller = lights:AddComponent(G.LightColorController)
controller.lightGradientList:Add(gradient)
controller.downValue = 0
local lamp = Engine.SceneObject("lamp")
lamp.transform:SetParent(lights.transform, false)
lamp.transform.position = Engine.Vector3(0, 0, -1)
local light = lamp:AddComponent(Engine.Light)
light.range = 5
lamp:AddComponent(G.LightSetter)
Test.Frames(1)
assert(light.color.g == 1 and light.color.r == 0, "the setter coloured the light")
local attribute = Engine.SceneObject("four lights"):AddComponent(G.LightAttribute)
attribute.lightObj0 = light
Test.Frames(2)
r, g, b = Pixel(0, 0)
assert(g > 120 and g < 136 and r < 10, string.format("the light tints the quad: %d %d %d", r, g, b))
assert(attribute:IsHandled(0) and not attribute:IsHandled(1))

-- The development gizmos draw through the debug pass while it is on.
camera.sceneObject:AddComponent(G.DrawMeshBounds)
Engine.Gizmos.enabled = true
Test.Frames(1)
assert(Engine.Gizmos.lineCount() >= 12, "the renderers' boxes")
Engine.Gizmos.enabled = false
G.OrvelLogger.Logger:Log("the probe tool's log")
Engine.Shader.SetGlobalColor("_AmbientColor", Engine.Color(0.25, 0.25, 0.25, 1))
