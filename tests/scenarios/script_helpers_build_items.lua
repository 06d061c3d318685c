-- Scene helpers on real sprites: BuildItem fills a container with five items from its first child, one item is moved
-- by a tween and one is faded to white at half alpha. The frames show all five, the moving one at its midpoint.
-- The main camera is orthographic, 3.2 units half height on a 360 x 640 screen: 100 pixels a unit, the origin at the
-- screen centre.
local L = Client.LuaManager


local texture = Engine.Texture2D(8, 8)
for x = 0, 7 do
    for y = 0, 7 do texture:SetPixel(x, y, Engine.Color(1, 1, 1, 1)) end
end
texture:Apply()
-- Half a unit square: 50 pixels.
local sprite = Engine.Sprite.Create(texture, Engine.Rect(0, 0, 8, 8), Engine.Vector2(0.5, 0.5), 16)

local container = Engine.SceneObject("items")
local template = Engine.SceneObject("item")
template.transform:SetParent(container.transform, false)
local renderer = template:AddComponent(Engine.SpriteRenderer)
renderer.sprite = sprite
renderer.color = Engine.Color(1, 0, 0, 1)

local shown = {}
container:BuildItem(5, function(i, item)
    shown[#shown + 1] = item
    item:SetLocalPosition(-1.2 + 0.6 * i, 1, 0)
end)
assert(#shown == 5 and container.transform.childCount == 5)
assert(shown[1].name == "item" and shown[5].name == "item_5", shown[5].name)

-- The fifth moves down by two units over a second; the second turns white at half alpha.
local moving = shown[5]
local done = false
moving:LocalMove(1.2, -1, 0, 1, function() done = true end, Engine.Ease.Linear)
shown[2]:GetComponent(Engine.SpriteRenderer):SetSpriteRendererAlpha(0.5)

local function ToScreen(x, y) return math.floor(180 + 100 * x + 0.5), math.floor(320 + 100 * y + 0.5) end
local background = {Test.Pixel(10, 10)}
local function Near(a, b, slack) return math.abs(a - b) <= (slack or 12) end

Test.Frames(15)  -- Half a second at 1/30 s a frame.
Test.Screenshot("build/screenshots/script_helpers_build_items.png")
local x, y = L.GetPos(moving.transform)
assert(Near(x, 1.2, 0.01) and Near(y, 0, 0.1), string.format("the midpoint, not %.2f, %.2f", x, y))
assert(not done)

for i, item in ipairs(shown) do
    local ix, iy = L.GetPos(item.transform)
    local r, g, b = Test.Pixel(ToScreen(ix, iy))
    if i == 2 then
        -- White at half alpha over the background.
        for c, value in ipairs({r, g, b}) do
            assert(Near(value, (255 + background[c]) / 2), string.format("faded item: %d, %d, %d", r, g, b))
        end
    else
        assert(r > 200 and g < 60 and b < 80, string.format("item %d at %.2f, %.2f is %d, %d, %d", i, ix, iy, r, g, b))
    end
end
-- Between the items the background shows.
local r, g, b = Test.Pixel(ToScreen(-0.9, 1))
assert(Near(r, background[1]) and Near(g, background[2]) and Near(b, background[3]))

-- Fewer items hide the rest without cloning; the tween still ends where it was sent.
container:BuildItem(3, nil)
assert(container.transform.childCount == 5 and not shown[4].activeSelf and shown[3].activeSelf)
Test.Frames(16)
assert(done, "the completion ran")
x, y = L.GetPos(moving.transform)
assert(Near(x, 1.2, 0.001) and Near(y, -1, 0.001))

-- Visibility looks at the viewport across (0, 1] and up [0, 1], never at the depth: a point behind the camera at the
-- centre counts. The orthographic view is 3.6 units wide.
local camera = Engine.Camera.main
local marker = Engine.SceneObject("marker")
for _, case in ipairs({{0, 0, -20, true}, {-1.9, 0, 0, false}, {1.7, 3.1, 0, true}, {0, 3.3, 0, false}}) do
    marker.transform.position = Engine.Vector3(case[1], case[2], case[3])
    assert(L.IsObjectVisible(camera, marker.transform) == case[4], string.format("%g, %g, %g", case[1], case[2], case[3]))
end
