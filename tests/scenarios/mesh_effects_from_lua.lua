-- The guide mask and the debris are driven from scripts: the mask's hole moves with
-- SetPosAndSize, and an exploded quad's pieces fall.
local camera = Engine.Camera.main
camera.orthographic = true
camera.orthographicSize = 2
camera.backgroundColor = Engine.Color(1, 1, 1, 1)
camera.clearFlags = Engine.CameraClearFlags.SolidColor
camera.transform.position = Engine.Vector3(0, 0, -10)
camera.transform.eulerAngles = Engine.Vector3(0, 0, 0)

-- Pixel of a world point: 640 pixels span y from -2 to 2, and 360 pixels x from -1.125 to 1.125.
local function At(x, y)
    return Test.Pixel(math.floor(180 + x * 160), math.floor(320 + y * 160))
end
local function Dark(x, y)
    local r, g, b = At(x, y)
    return r < 20 and g < 20 and b < 20
end

local maskObject = Engine.SceneObject("mask")
maskObject:AddComponent(Engine.MeshFilter)
local maskMaterial = Engine.Material(Engine.Shader.Find("Effects/GuideMask"))
maskMaterial:SetColor("_Color", Engine.Color(0, 0, 0, 1))
maskObject:AddComponent(Engine.MeshRenderer).sharedMaterial = maskMaterial
-- The mask is laid out in canvas units; a hundredth of a world unit each here.
local holder = Engine.SceneObject("holder")
holder.transform.localScale = Engine.Vector3(0.01, 0.01, 0.01)
maskObject.transform:SetParent(holder.transform, false)
local mask = maskObject:AddComponent(Client.GuideMask)
Test.Frames(1)
mask:SetPosAndSize(0, 0, 100, 100)
Test.Frames(1)
Test.Screenshot("build/screenshots/guide_mask_centre.png")
assert(not Dark(0, 0), "the hole is open at the centre")
assert(Dark(0, 0.8) and Dark(0.8, 0), "the mask covers the rest")
mask:SetPosAndSize(0, 120, 100, 100)
Test.Frames(1)
Test.Screenshot("build/screenshots/guide_mask_moved.png")
assert(Dark(0, 0), "the old place is covered")
assert(not Dark(0, 1.2), "the hole moved up")
Engine.SceneObject.Destroy(holder)

-- A quad blown into four pieces falls under gravity; the quad itself stays.
local quad = Engine.SceneObject("quad")
quad:AddComponent(Engine.MeshFilter).sharedMesh = Client.MeshUtils.CreateUnitMesh(1, 1)
quad:AddComponent(Engine.MeshRenderer).sharedMaterial = Engine.Material(Engine.Shader.Find("Unlit/Color"))
assert(Client.MeshUtils.ExplosionSceneObject(quad, 1, 2, 0.1, 100, true, 1) == nil, "one row is no explosion")
local debris = Client.MeshUtils.ExplosionSceneObject(quad, 2, 2, 0.1, 100, true, 1)
assert(debris.transform.childCount == 4, "four pieces")
local piece = debris.transform:GetChild(0)
local startY = piece.position.y
Test.Frames(15)
assert(piece.position.y < startY - 0.5, string.format("the piece falls: %.3f from %.3f", piece.position.y, startY))
assert(quad.transform.position.y == 0, "the source stays")
Engine.SceneObject.Destroy(debris)
Engine.SceneObject.Destroy(quad)
