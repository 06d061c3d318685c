-- The city at dusk: its sprites lit through the 2D light map (a cool ambient light, warm lamps at the towers and
-- a glow round the keep) and a band of fog over the far side of the city.
local G = Client.GameFrameWork

local CityLights = {}

CityLights.AMBIENT = Engine.Color(0.86, 0.86, 0.95, 1)
CityLights.LAMP = Engine.Color(1, 0.8, 0.45, 1)
-- The fog plane is square, FOG_SIZE units a side, its top left corner at FOG_CORNER, wider than the camera ever
-- sees; its areas are in the plane's own units from that corner, y downwards negative. Area 1 (the city) opens at
-- once; area 2, the far side above FOG_EDGE, stays fogged.
CityLights.FOG_SIZE = 9.6
CityLights.FOG_CORNER = Engine.Vector3(-4.8, 4.8, 9.5)  -- the plane lies 10 units nearer the camera
CityLights.FOG_TEXELS = 96
CityLights.FOG_EDGE = 1.8

local function Area(id, left, bottom, right, top)
    local area = G.PolyArea()
    area.areaId = id
    area.vertexs = {Engine.Vector2(left, bottom), Engine.Vector2(right, bottom), Engine.Vector2(right, top),
                    Engine.Vector2(left, top)}
    return area
end

local function LightTheSprites(root, lit)
    for _, sprite in pairs(root:GetComponentsInChildren(Engine.SpriteRenderer, true)) do
        sprite.sharedMaterial = lit
    end
end

local function AddLamp(name, x, y)
    local lamp = Engine.SceneObject(name)
    lamp.transform.position = Engine.Vector3(x, y, 0)
    lamp.transform.eulerAngles = Engine.Vector3(0, 0, 180)  -- shining down over the streets
    local light = lamp:AddComponent(G.Light2D_Point)
    light.mColor = CityLights.LAMP
    light.mOuterAngle = 70
    light.mInnerAngle = 30
    light.mOuterRadius = 1.6
    light.mInnerRadius = 0.4
    light.mIntensity = 0.35
    return lamp
end

local function AddKeepGlow(x, y)
    local glow = Engine.SceneObject("KeepGlow")
    glow.transform.position = Engine.Vector3(x, y, 0)
    local outline = glow:AddComponent(Engine.PolygonCollider2D)
    outline.points = {Engine.Vector2(-0.5, -0.4), Engine.Vector2(0.5, -0.4), Engine.Vector2(0.5, 0.4),
                      Engine.Vector2(-0.5, 0.4)}
    local light = glow:AddComponent(G.Light2D_Area)
    light.mColor = CityLights.LAMP
    light.mIntensity = 0.2
    light.mFalloff = 0.5
    return glow
end

local function AddFog()
    local size = CityLights.FOG_SIZE
    local fogRoot = Engine.SceneObject("Fog")
    fogRoot.transform.position = CityLights.FOG_CORNER
    local plane = Engine.SceneObject("FogPlane")
    plane:SetActive(false)
    plane.transform:SetParent(fogRoot.transform, false)
    -- The fog plane's mesh is 20 units across; the fog scales it to its world size.
    local mesh = Engine.Mesh()
    mesh.vertices = {Engine.Vector3(-10, -10, 0), Engine.Vector3(-10, 10, 0), Engine.Vector3(10, 10, 0),
                     Engine.Vector3(10, -10, 0)}
    mesh.uv = {Engine.Vector2(0, 0), Engine.Vector2(0, 1), Engine.Vector2(1, 1), Engine.Vector2(1, 0)}
    mesh.triangles = {0, 1, 2, 0, 2, 3}
    plane:AddComponent(Engine.MeshFilter).sharedMesh = mesh
    local material = Engine.Material(Engine.Shader.Find("OqamShader/CityFog"))
    material:SetColor("_FogColor", Engine.Color(0.8, 0.84, 0.9, 0.9))
    plane:AddComponent(Engine.MeshRenderer).sharedMaterial = material
    G.CityFogSystem.Instance.textureSize = Engine.Vector2Int(CityLights.FOG_TEXELS, CityLights.FOG_TEXELS)
    local fog = plane:AddComponent(G.CityFogRender)
    fog.worldSize = size
    fog.blurSize = 2
    local band = CityLights.FOG_CORNER.y - CityLights.FOG_EDGE
    fog.polyAreas:Add(Area(1, 0, -size, size, -band))
    fog.polyAreas:Add(Area(2, 0, -band, size, 0))
    plane:SetActive(true)
    return fogRoot
end

-- Lights the city under `root` (the scene's "City" object), seen by `camera`.
function CityLights.Apply(root, camera)
    if not root or not camera then return end
    LightTheSprites(root, Engine.Material(Engine.Shader.Find("OqamShader/Sprite-Lit2D")))
    local ambient = Engine.SceneObject("Dusk"):AddComponent(G.Light2D_Global)
    ambient.Color = CityLights.AMBIENT
    CityLights.lamps = {AddLamp("LampWest", -1.45, 2.5), AddLamp("LampEast", 1.45, 2.5)}
    CityLights.glow = AddKeepGlow(0, 1.6)
    CityLights.fogRoot = AddFog()
    CityLights.fog = CityLights.fogRoot.transform:Find("FogPlane").sceneObject:GetComponent(G.CityFogRender)
    camera.sceneObject:AddComponent(G.Light2D_Renderer)
end

-- Whether the fog still covers a point of the city.
function CityLights.IsFogged(x, y)
    local corner = CityLights.FOG_CORNER
    -- The fog reads a plane's texels by its x and z: the city's y runs along the plane's z, from the bottom.
    local position = Engine.Vector3(x - corner.x, 0, y - corner.y + CityLights.FOG_SIZE)
    return not G.CityFogSystem.Instance:IsExplored(position)
end

return CityLights
