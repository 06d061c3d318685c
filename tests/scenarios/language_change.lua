-- Labels of the packed sample's texts follow a language change, keep their parameters, catch up when shown again,
-- read English while a language has no packs, and the UI turns right to left for Arabic.
local Manager = Client.GameFrameWork.XLocalizationManager.instance

local root = Test.Require("stages").Widgets("Language", 1000)

local function Localized(name, key, y)
    local object = Engine.SceneObject(name)
    object.transform:SetParent(root.transform, false)
    object.transform.localPosition = Engine.Vector3(0, y, 0)
    local label = object:AddComponent(Client.WidgetLabel)
    label:SetDimensions(340, 40)
    label.fontSize = 24
    local localizer = object:AddComponent(Client.GameFrameWork.XUILocalize)
    localizer.fileName = "UI/Sample.txt"
    localizer.key = key
    return label, localizer
end

local greeting = Localized("Greeting", "greeting", 100)
local level, levelLocalizer = Localized("Level", "level", 0)
levelLocalizer:ReplaceTextLabel({5, 7})
Manager:ChangeLg("en")
Test.Frames(2)
assert(greeting.text == "Hello, commander", "English greeting: " .. tostring(greeting.text))
assert(level.text == "City level 5 of 7", "English level: " .. tostring(level.text))

-- The label's pixels, as a signature of lit points across its row.
local function Row(y)
    local lit = {}
    for x = 10, 350, 2 do
        local r, g, b = Test.Pixel(x, y)
        lit[#lit + 1] = (r + g + b > 300) and "1" or "0"
    end
    return table.concat(lit)
end
local englishRow = Row(420)
assert(englishRow:find("1"), "the greeting draws")
Test.Screenshot("build/screenshots/language_en.png")

level.sceneObject:SetActive(false)
Manager:ChangeLg("zh-CN")
Test.Frames(2)
assert(greeting.text == "你好，指挥官", "Chinese greeting: " .. tostring(greeting.text))
assert(Row(420) ~= englishRow, "the pixels follow the language")
assert(level.text == "City level 5 of 7", "a hidden label waits")
level.sceneObject:SetActive(true)
assert(level.text == "城市等级 5 / 7", "shown again, it catches up and keeps its parameters: " .. level.text)
Test.Frames(1)
Test.Screenshot("build/screenshots/language_zh.png")

Manager:ChangeLg("ar")
Test.Frames(2)
assert(Manager.isImageOpt and Client.WidgetLabel.IsTrans, "Arabic reads right to left")
-- The label gets the text shaped and in the order it prints in.
assert(greeting.text == Client.LuaManager.TransArabStr("مرحبا أيها القائد"), "Arabic greeting: " .. greeting.text)
Test.Screenshot("build/screenshots/language_ar.png")

-- A language without packs reads the English folder.
Manager:ChangeLg("fr")
Test.Frames(1)
assert(not Manager.isImageOpt and not Client.WidgetLabel.IsTrans, "left to right again")
assert(greeting.text == "Hello, commander", "no packs: English texts, got " .. tostring(greeting.text))
assert(Client.GameFrameWork.LocalizationResManager.instance:GetLanguageRes("fr") == -1, "French has no packs")
assert(Client.GameFrameWork.LocalizationResManager.instance:GetLanguageRes("zh-CN") == 0, "Chinese ships its packs")
Manager:ChangeLg("en")
root:SetActive(false)
