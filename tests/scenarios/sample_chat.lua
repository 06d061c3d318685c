-- The sample's chat window: a name coloured from the scripts' data, an inline emoji, lines wrapped at blanks and an
-- underlined link whose real click reaches Lua; in English, Chinese and Arabic, and the same after a soft restart.
local City = require("game.city")
local Chat = require("game.screens.chat")
local windows = Client.GameFrameWork.WinsManager.instance
local texts = Client.GameFrameWork.XLocalizationManager.instance

City.Open()
Test.WaitUntil(function() local w = windows:GetWin("UI/Sample/Menu.prefab"); return w and w.isAlive end)

local function Check(language)
    texts:ChangeLg(language)
    Test.Frames(2)
    Chat.lastLink = nil
    Chat.Open()
    Test.WaitUntil(function() local w = windows:GetWin("UI/Sample/Chat.prefab"); return w and w.isAlive end)
    Test.Frames(2)
    local window = windows:GetWin("UI/Sample/Chat.prefab")
    local rich = window.transform:Find("Dialog/Lines"):GetComponent(Client.GameFrameWork.RichLabel)
    assert(rich:GetLineNum() > 1, language .. ": the line wraps")
    assert(rich.text == require("game.windows.chat").LINES[language], language .. ": the line of its language")

    local coloured, link = false, nil
    for i = 0, #rich._useLabelList - 1 do
        local piece = rich._useLabelList[i]
        local text = piece.widgetLabel.text
        if text:find("[D23C1E]", 1, true) then coloured = true end
        if text:find("[url=", 1, true) then link = piece end
        local startsLine = piece.sceneObject.transform.localPosition.x == 0
        assert(not (startsLine and text:match("^%[%x%x%x%x%x%x%] ")), language .. ": a line starts with a blank: " .. text)
    end
    assert(coloured, language .. ": the name takes its colour from the scripts' data")
    assert(#rich._useIconList == 1 and rich._useIconList[0].widgetSprite.spriteName == "3", language .. ": one emoji")
    -- The emoji draws its face (the third, blue) once its picture is here.
    local emoji = rich._useIconList[0]
    local view = emoji.sceneObject.transform.root.sceneObject:GetComponentInChildren(Engine.Camera)
    local sprite = emoji.widgetSprite
    local centre = emoji.sceneObject.transform:TransformPoint(Engine.Vector3(sprite.width / 2, -sprite.height / 2, 0))
    local seen = false
    Test.WaitUntil(function()
        for dy = -8, 8, 4 do
            for dx = -8, 8, 4 do
                local p = view:WorldToScreenPoint(centre)
                local r, g, b = Test.Pixel(math.floor(p.x) + dx, math.floor(p.y) + dy)
                if b > 200 and r < 160 then seen = true end
            end
        end
        return seen
    end, 60)
    assert(seen, language .. ": the emoji shows its face")
    assert(link and link.widgetLabel.text:find("[u]", 1, true), language .. ": the link is underlined")

    local box = link.sceneObject:GetComponent(Client.WidgetBoxCollider)
    local camera = link.sceneObject.transform.root.sceneObject:GetComponentInChildren(Engine.Camera)
    local screen = camera:WorldToScreenPoint(link.sceneObject.transform:TransformPoint(box.center))
    Test.Press(screen.x, screen.y)
    Test.Frames(1)
    Test.Release()
    Test.Frames(2)
    local clicked = Chat.lastLink
    assert(clicked, language .. ": the click reached the link handler")
    assert(clicked.key == "map" and clicked.params == "12,40" and clicked.info == "chat",
           language .. ": the handler has the link's key, parameters and the line's information")
    Test.Screenshot("build/screenshots/chat_" .. language .. ".png")
    windows:CloseWin("UI/Sample/Chat.prefab", true)
    Test.WaitUntil(function() local w = windows:GetWin("UI/Sample/Chat.prefab"); return not (w and w.isAlive) end)
    Test.Frames(2)
end

for _, language in ipairs({"en", "zh-CN", "ar"}) do Check(language) end
texts:ChangeLg("en")
Test.Frames(2)

if Test.run == 1 then
    Client.GameFrameWork.GameManager.instance:RestartGame()
    Test.Frames(600)
    error("the soft restart never tore the game down")
end
assert(Test.run == 2)
