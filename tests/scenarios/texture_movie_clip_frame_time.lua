-- A texture movie clip with a frame time far below the fixed step still plays, draws and ends: each step moves on a
-- bounded number of frames instead of spinning for ever.
local root, _, camera = Test.Require("stages").Widgets("Clip", 2000)

local colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}
local textures = {}
for i, c in ipairs(colours) do
    local texture = Engine.Texture2D(4, 4)
    for x = 0, 3 do
        for y = 0, 3 do texture:SetPixel(x, y, Engine.Color(c[1] / 255, c[2] / 255, c[3] / 255, 1)) end
    end
    texture:Apply()
    textures[i] = texture
end

local function Clip(name, x)
    local object = Engine.SceneObject(name)
    object.transform:SetParent(root.transform, false)
    object.transform.localPosition = Engine.Vector3(x, 0, 0)
    local shown = object:AddComponent(Client.WidgetTexture)
    shown.width, shown.height = 80, 80
    shown.mainTexture = textures[1]
    local clip = object:AddComponent(Client.GameFrameWork.ExtendTextureMovieClip)
    clip.srcTexture = shown
    clip.textureList = textures
    clip.frameTime = 1e-10
    return object, shown, clip
end

local _, looping, loopClip = Clip("Looping", -80)
loopClip.isHidePlayEnd = false
local ending, _, endClip = Clip("Ending", 80)
endClip.isEndStop = true

Test.Frames(3)
assert(loopClip.isPlaying, "a looping clip plays on")
local seen = {}
for _ = 1, 6 do
    local at = camera:WorldToScreenPoint(looping.transform.position)
    local r, g, b = Test.Pixel(math.floor(at.x), math.floor(at.y))
    local found
    for i, c in ipairs(colours) do
        if math.abs(r - c[1]) < 8 and math.abs(g - c[2]) < 8 and math.abs(b - c[3]) < 8 then found = i end
    end
    assert(found, string.format("the clip draws one of its textures, not %d %d %d", r, g, b))
    assert(looping.mainTexture == textures[found], "what is drawn is the texture the clip chose")
    seen[found] = true
    Test.Frames(1)
end
assert(next(seen) and (seen[2] or seen[3]), "the clip moved past its first texture")

assert(not endClip.isPlaying, "a clip that stops at its end has stopped")
assert(not ending.activeSelf, "and hid its texture")
