-- Canvas controls in the real client: an extended button draws, clicks, double clicks and long presses for the
-- script, greys and refuses clicks when disabled, and the script helpers tween canvas rectangles, fills and fades.
local Stages = Test.Require("stages")
local root = Stages.Canvas()

local function Box(name, x0, y0, x1, y1, r, g, b)
    local object = Stages.Stretched(root, name, x0, y0, x1, y1)
    local image = object:AddComponent(Engine.Image)
    image.color = Engine.Color(r, g, b, 1)
    return object, image
end

-- The lower left quarter of a 360x640 screen: 0..180 by 0..160.
local object = Box("Button", 0, 0, 0.5, 0.25, 1, 1, 1)
local button = object:AddComponent(Client.ButtonEx)
button.normalColor = Engine.Color(1, 0, 0, 1)
button.onDoubleClickCalls = {Engine.PersistentCall()}
local log = {}
for _, name in ipairs({"onLongPress", "onDoubleClick"}) do
    button[name]:Add(function() log[#log + 1] = name end)
end
button.onClick:Add(function() log[#log + 1] = "click" end)
Test.Frames(2)
local r, g, b = Test.Pixel(90, 80)
assert(r > 200 and g < 50 and b < 50, string.format("the button is drawn red: %d %d %d", r, g, b))

Test.Tap(90, 80)
Test.Tap(90, 80)
Test.Tap(300, 600)  -- Outside.
assert(table.concat(log, ",") == "click,onDoubleClick", table.concat(log, ","))
Test.Frames(40)
log = {}
Test.Press(90, 80)
Test.Frames(40)
Test.Release()
Test.Frames(1)
assert(table.concat(log, ",") == "onLongPress", "a long press and no click: " .. table.concat(log, ","))

button.interactable = false
Test.Frames(1)
r, g, b = Test.Pixel(90, 80)
assert(math.abs(r - g) < 10 and math.abs(g - b) < 10 and r > 100, string.format("greyed: %d %d %d", r, g, b))
log = {}
Test.Frames(40)
Test.Tap(90, 80)
assert(#log == 0, "a disabled button takes no click")

-- Script helpers on canvas objects.
local bar, barImage = Box("Bar", 0.5, 0.75, 1, 1, 0, 0, 1)
local label = Stages.Stretched(root, "Label", 0, 0.4, 1, 0.6)
local text = label:AddComponent(Engine.Text)
text.text = "Canvas text"
text.fontSize = 40
text.alignment = 4
barImage.type = Engine.Image.Type.Filled
barImage.fillAmount = 0
local filled = false
bar:FillAmount(1, 0.5, function() filled = true end, Engine.Ease.Linear)
bar:AnchorMove(-20, 0, 0, 0.5, nil, Engine.Ease.Linear)
local group = bar:AddComponent(Engine.CanvasGroup)
Client.GameFrameWork.UIComponentExtention.Fade(group, 0.5, 0.5)
Test.Frames(20)
assert(filled and barImage.fillAmount == 1, "the fill tween ran")
assert(bar:GetAnchorPosition().x == -20, "the anchored position tween ran")
assert(math.abs(group.alpha - 0.5) < 1e-3, "the group faded")
bar.transform:GetComponent(Engine.RectTransform):SizeDelta(10, 0, 0.1, Engine.Ease.Linear)
Test.Frames(5)
assert(bar:GetComponent(Engine.RectTransform).sizeDelta.x == 10, "the size delta tween ran")
local lit = 0
for x = 40, 320, 4 do
    local tr = Test.Pixel(x, 320)
    if tr > 200 then lit = lit + 1 end
end
assert(lit > 5, "the text is drawn across the middle: " .. lit)
Test.Screenshot("build/screenshots/canvas_controls.png")
