-- The language window's Lua class: a button per language; a click switches and closes. The widgets turn for a
-- right-to-left language when they start, so a change of direction restarts the game, whose new UI starts turned.
local Backdrop = require("game.windows.backdrop")

local Language = {}

Language.CODES = {"en", "zh-CN", "ar"}  -- Each button is named after its code.

function Language:OnBaseStart()
    for _, code in ipairs(Language.CODES) do
        Backdrop.OnClick(self.window, "Dialog/" .. code, function()
            local languages = Client.GameFrameWork.XLocalizationManager.instance
            local mirrored = languages.isImageOpt
            Client.LocalData.instance():SetData(require("game.sample").LANGUAGE_KEY, code)
            languages:ChangeLg(code)
            Backdrop.Close(self.window)
            if languages.isImageOpt ~= mirrored then Client.GameFrameWork.GameManager.instance:RestartGame() end
        end)
    end
    return 0
end

function Language:BackToLastWindow() end

function Language:Update() Backdrop.Follow(self.window) end

return Language
