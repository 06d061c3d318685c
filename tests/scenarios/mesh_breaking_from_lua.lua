-- The sample's crate broken up from the scripts: into runs of two triangles and into connected groups, each piece
-- with the tangents the import made for it, flying apart along its face's normal under an orthographic camera.
local camera = Engine.Camera.main
camera.orthographic = true
camera.orthographicSize = 4
camera.backgroundColor = Engine.Color(1, 1, 1, 1)
camera.clearFlags = Engine.CameraClearFlags.SolidColor
camera.transform.position = Engine.Vector3(0, 0, -10)
camera.transform.eulerAngles = Engine.Vector3(0, 0, 0)

local template
Client.AssetManager.LoadAsset("Hotel_A/crate.gltf", function(asset) template = asset end, nil)
Test.WaitUntil(function() return template ~= nil end)
local crate = Engine.SceneObject.Instantiate(template)
local source = crate:GetComponentInChildren(Engine.MeshFilter).sharedMesh
crate:SetActive(false)
assert(source.vertexCount == 24 and #source.tangents == 24, "the import gave the crate's faces tangents")

-- A script's own mesh takes tangents too, and refuses a list of the wrong length.
local quad = Client.MeshUtils.CreateUnitMesh(2, 1)
assert(#quad.tangents == 4, "the unit quad has tangents")
local t = quad.tangents[0]
assert(math.abs(t.x - 1) < 1e-5 and math.abs(t.w) == 1, "along u, with a handedness")
quad.tangents = {Engine.Vector4(0, 1, 0, 1), Engine.Vector4(0, 1, 0, 1), Engine.Vector4(0, 1, 0, 1),
                 Engine.Vector4(0, 1, 0, 1)}
assert(quad.tangents[3].y == 1)
assert(not pcall(function() quad.tangents = {Engine.Vector4(1, 0, 0, 1)} end), "one tangent for four vertices")

local colours = {
    Engine.Color(1, 0, 0, 1), Engine.Color(0, 0.8, 0, 1), Engine.Color(0, 0, 1, 1),
    Engine.Color(1, 0.8, 0, 1), Engine.Color(0.8, 0, 0.8, 1), Engine.Color(0, 0.8, 0.8, 1),
}

-- Pieces under a turned root, so that three faces of the crate (centred on the origin) face the camera.
local function Assemble(meshes)
    local root = Engine.SceneObject("debris")
    root.transform.eulerAngles = Engine.Vector3(25, 35, 0)
    local pieces = {}
    for i = 0, meshes.Count - 1 do
        local mesh = meshes[i]
        assert(#mesh.tangents == mesh.vertexCount, "every piece keeps its tangents")
        local object = Engine.SceneObject("piece")
        object.transform:SetParent(root.transform, false)
        object.transform.localPosition = Engine.Vector3(0, -0.5, 0)
        object:AddComponent(Engine.MeshFilter).sharedMesh = mesh
        local material = Engine.Material(Engine.Shader.Find("Unlit/Color"))
        material:SetColor("_Color", colours[i + 1])
        object:AddComponent(Engine.MeshRenderer).sharedMaterial = material
        pieces[#pieces + 1] = {object = object, normal = mesh.normals[0], colour = colours[i + 1]}
    end
    return root, pieces
end

local function Pixel(world)
    local p = camera:WorldToScreenPoint(world)
    return Test.Pixel(math.floor(p.x), math.floor(p.y))
end
local function Is(world, colour)
    local r, g, b = Pixel(world)
    return math.abs(r - colour.r * 255) < 30 and math.abs(g - colour.g * 255) < 30 and math.abs(b - colour.b * 255) < 30
end
local white = Engine.Color(1, 1, 1, 1)

-- Each piece moves out along its face's normal, a little every frame.
local function FlyApart(root, pieces, name)
    Test.Frames(1)
    assert(not Is(Engine.Vector3(0, 0, 0), white), name .. ": whole, the crate covers the centre")
    for _ = 1, 20 do
        for _, piece in ipairs(pieces) do
            local at = piece.object.transform.localPosition
            piece.object.transform.localPosition = at + piece.normal * 0.06
        end
        Test.Frames(1)
    end
    Test.Screenshot("build/screenshots/" .. name .. ".png")
    assert(Is(Engine.Vector3(0, 0, 0), white), name .. ": the pieces have left the centre")
    local seen = 0
    for _, piece in ipairs(pieces) do
        local centre = piece.object:GetComponent(Engine.MeshRenderer).bounds.center
        if Is(centre, piece.colour) then seen = seen + 1 end
    end
    assert(seen >= 3, name .. ": the faces towards the camera are seen apart: " .. seen)
    Engine.SceneObject.Destroy(root)
    Test.Frames(1)
end

local runs = Client.MeshUtils.BreakMesh(source, 2)
assert(runs.Count == 6, "twelve triangles in runs of two: " .. runs.Count)
assert(runs[0].vertexCount == 4 and #runs[0].triangles == 6, "a face of four vertices")
local runRoot, runPieces = Assemble(runs)
FlyApart(runRoot, runPieces, "mesh_break_runs")

local groups = Client.MeshUtils.BreakMeshConnectMesh(source)
assert(groups.Count == 6, "the crate's faces share no vertices: " .. groups.Count)
local root, pieces = Assemble(groups)
FlyApart(root, pieces, "mesh_break_groups")
Engine.SceneObject.Destroy(crate)
