-- Distance-field text from the scripts: panel text with a shared style, a style change, tweens of its colour, size
-- and counted number, the typewriter, and a localizing text in English, Chinese and Arabic.
local Manager = Client.GameFrameWork.XLocalizationManager.instance
local Styles = Client.GameFrameWork.SdfTextMaterialManager
local Tweens = Client.GameFrameWork.TweenSettingManager.instance

local root = Test.Require("stages").Widgets("Sdf", 2000, "UICamera")

local function Text(name, y, content)
    local object = Engine.SceneObject(name)
    object.transform:SetParent(root.transform, false)
    object.transform.localPosition = Engine.Vector3(0, y, 0)
    local widget = object:AddComponent(Client.WidgetSdfText)
    widget:SetDimensions(300, 60)
    local text = object:AddComponent(Client.SdfTextWidget)
    text.text = content
    text.fontSize = 40
    local style = object:AddComponent(Client.GameFrameWork.SdfTextDynamicMaterialCreater)
    return text, style, widget
end

local before = Styles.materialCount
local title, titleStyle, titleWidget = Text("Title", 200, "Sharp")
local other, otherStyle = Text("Other", 100, "Text")
assert(titleStyle.heldMaterial == otherStyle.heldMaterial, "one style, one material")
assert(Styles.materialCount == before + 1)
otherStyle:ChangeMaterialProperties(true, nil, Engine.Color(1, 0, 0, 1), 4)
assert(titleStyle.heldMaterial ~= otherStyle.heldMaterial, "a new outline, a new material")
assert(otherStyle.heldMaterial.name:find("FF0000$"), otherStyle.heldMaterial.name)
assert(Styles.ReferenceCount(titleStyle.meshKey) == 1)
Test.Frames(3)
Test.Screenshot("build/screenshots/sdf_text_panel.png")

-- Tweens: colour to red, the size up, a counter.
Tweens:TweenColor(title, Engine.Color(1, 0, 0, 1), 0.2)
Tweens:TweenFontSize(title, 60, 0.2)
local counter = Text("Counter", 0, "0")
Tweens:TweenCounter(counter, 0, 12345, 0.2, true)
Test.Frames(10)
assert(title.color.g < 0.01 and math.abs(title.fontSize - 60) < 0.01, "tweened: " .. title.fontSize)
assert(counter.text == "12,345", "counted to " .. counter.text)

-- The typewriter on a scene text reveals it in steps.
local util = title.sceneObject:AddComponent(Client.GameFrameWork.SdfTextUtil)
util.TypeAniSpeed = 30
util.VertexCurveScale = 0
util:PlayTypeAnim(true)
Test.Frames(1)
assert(util.isPlaying and title.text:find("<pos="), "revealing")
Test.Frames(20)
assert(not util.isPlaying)

-- A localizing text follows the language.
local greeting = Text("Greeting", -100, "template")
local localizer = greeting.sceneObject:AddComponent(Client.GameFrameWork.XSdfTextUILocalize)
localizer.fileName = "UI/Sample.txt"
localizer.key = "greeting"
Manager:ChangeLg("en")
Test.Frames(2)
assert(greeting.text == "Hello, commander", "English: " .. greeting.text)
for _, language in ipairs({"zh-CN", "ar"}) do
    Manager:ChangeLg(language)
    Test.Frames(2)
    assert(greeting.text ~= "Hello, commander" and greeting.text ~= "", language .. ": " .. greeting.text)
    assert(greeting.characterCount > 0)
end
Test.Screenshot("build/screenshots/sdf_text_arabic.png")
Manager:ChangeLg("en")

-- Broken input draws no harm.
greeting.text = "<size=<pos=<alpha=#zz>\255\254<size=99999999%>x"
Test.Frames(1)

-- Destroying the texts gives their materials back.
for _, text in ipairs({title, other, counter, greeting}) do Engine.SceneObject.DestroyImmediate(text.sceneObject) end
assert(Styles.materialCount == before, "every style freed")
