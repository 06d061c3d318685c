-- The chat window's Lua class: a few lines of chat in the language shown, with a link to a place on the map.
local Backdrop = require("game.windows.backdrop")

local Chat = {}

-- A line per language, as other players would send them.
Chat.LINES = {
    en = "[#C1]Aldric[#CEND]: meet at the north gate <sprite=3> before the scouts return, "
        .. "[#LINK({\"key\":\"map\",\"params\":\"12,40\"})]see the map[#LEND]",
    ["zh-CN"] = "[#C1]阿尔德里克[#CEND]：侦察兵回来之前在北门集合 <sprite=3> 大家一起出发，"
        .. "[#LINK({\"key\":\"map\",\"params\":\"12,40\"})]查看地图[#LEND]",
    ar = "[#C1]ألدريك[#CEND]: نلتقي عند البوابة الشمالية [#3] قبل عودة الكشافة "
        .. "[#LINK({\"key\":\"map\",\"params\":\"12,40\"})]انظر الخريطة[#LEND]",
}

-- The emoji the lines show by number: one picture of four faces, cut into sprites "1" to "4".
Chat.EMOJI_PICTURE = "UIArt_A/emoji.png"
Chat.EMOJI_SPRITES = [[{"sprites": [
    {"name": "1", "x": 0, "y": 0, "width": 32, "height": 32},
    {"name": "2", "x": 32, "y": 0, "width": 32, "height": 32},
    {"name": "3", "x": 64, "y": 0, "width": 32, "height": 32},
    {"name": "4", "x": 96, "y": 0, "width": 32, "height": 32}]}]]

-- The screen module keeps what the last link click handed to the scripts.
function Chat.OnLink(key, params, label, info)
    require("game.screens.chat").lastLink = {key = key, params = params, info = info, label = label}
end

-- The lines of the language shown, each time the window shows.
function Chat:Fill()
    local language = Client.GameFrameWork.XLocalizationManager.instance:GetCurrentLg()
    local lines = self.window.transform:Find("Dialog/Lines"):GetComponent(Client.GameFrameWork.RichLabel)
    lines:SetText(Chat.LINES[language] or Chat.LINES.en, "chat")
end

function Chat:OnBaseStart()
    Backdrop.OnClick(self.window, "Dialog/Close", function() Backdrop.Close(self.window) end)
    Client.GameFrameWork.RichLabelManager.intance:RegisterLinkKeyHandler("map", Chat.OnLink)
    self:Fill()
    -- The emoji come with their picture; the lines are laid out again once it is here.
    Client.AssetManager.LoadAsset(Chat.EMOJI_PICTURE, function(picture)
        if not picture or not self.window then return end
        local lines = self.window.transform:Find("Dialog/Lines"):GetComponent(Client.GameFrameWork.RichLabel)
        lines.uiAtlas = Client.WidgetAtlas.Parse(Chat.EMOJI_SPRITES, picture, "Emoji")
        self:Fill()
    end, nil)
    return 0
end

function Chat:OnEnable()
    if self.window then self:Fill() end
end

function Chat:BackToLastWindow() end

function Chat:Update() Backdrop.Follow(self.window) end

return Chat
