-- A player in Arabic mode types into a real input: the Arabic letters are shaped and reversed, while the Latin
-- letters, digits, colour codes and backslashes typed with them show as they were typed.
local Manager = Client.GameFrameWork.XLocalizationManager.instance

-- The field goes on the game's own UI, whose camera takes the device's touches.
local ui = Client.WidgetCamera.current
local camera = ui.sceneObject:GetComponent(Engine.Camera)
local field = Engine.SceneObject("Name Field")
field.layer = ui.sceneObject.layer
field.transform:SetParent(ui.sceneObject.transform.parent, false)
local label = field:AddComponent(Client.WidgetLabel)
label:SetDimensions(340, 40)
label.fontSize = 20
label.depth = 5000
field:AddComponent(Client.WidgetBoxCollider).size = Engine.Vector3(340, 40, 0)
local input = field:AddComponent(Client.WidgetInput)
input.label = label
Test.Frames(2)

local at = camera:WorldToScreenPoint(field.transform.position)
Test.Press(at.x, at.y)
Test.Frames(1)
Test.Release()
Test.Frames(1)
assert(input.isSelected, "the tap selects the input")

-- The pixels along the field, as a signature of what it draws.
local function Row()
    local pixels = {}
    for x = -160, 160, 2 do
        local p = camera:WorldToScreenPoint(field.transform:TransformPoint(Engine.Vector3(x, 0, 0)))
        pixels[#pixels + 1] = table.concat({Test.Pixel(math.floor(p.x), math.floor(p.y))}, ",")
    end
    return table.concat(pixels, " ")
end
local empty = Row()

Manager:ChangeLg("ar")
Test.Frames(2)
assert(Client.WidgetLabel.IsTrans, "Arabic mode")

local typed = {"abc 123", "[CCCCCC]x[-]", "AAAA", "a\\qb", "1/2"}
Test.Type("مرحبا ")
Test.Type(table.concat(typed, " "))
Test.Frames(2)
assert(input.value == "مرحبا " .. table.concat(typed, " "), "the value is what was typed: " .. input.value)
local shown = label.text
assert(shown ~= input.value, "the Arabic word is shaped for display")
-- The pieces read right to left as words do; each shows as it was typed.
for _, piece in ipairs(typed) do
    assert(shown:find(piece, 1, true), "typed " .. piece .. " shows unchanged: " .. shown)
end
assert(shown:find(Client.LuaManager.ArabStrTrans("مرحبا"), 1, true), "beside the shaped word: " .. shown)
assert(not shown:find("[&", 1, true) and not shown:find("\a", 1, true), "no restored placeholder: " .. shown)

assert(Row() ~= empty, "the label draws what it shows")
Manager:ChangeLg("en")
