-- The language window's Lua class: a button per language; a click switches and closes. The widgets turn for a
-- right-to-left language when they start, so a change of direction restarts the game, whose new UI starts turned.
local Backdrop = require("game.windows.backdrop")

local Language = {}

Language.CODES = {"en", "zh-CN", "ar"}  -- Each button is named after its code.

Language.fetching = nil  -- The code whose packs are on their way from the CDN, if any.
Language.error = nil     -- The text of the last failed fetch, if any.

-- Switches to `code`. An update fetches only the packs of the language in use, so a language whose packs the device
-- lacks, or holds at an older version, has them fetched first; the switch follows when they are in, or at once when
-- there is no CDN to ask. After a failed fetch the client's alert restarts the game.
function Language.Switch(code)
    local languages = Client.GameFrameWork.XLocalizationManager.instance
    local mirrored = languages.isImageOpt
    Client.LocalData.instance():SetData(require("game.sample").LANGUAGE_KEY, code)
    local function apply()
        Language.fetching = nil
        languages:ChangeLg(code)
        if languages.isImageOpt ~= mirrored then Client.GameFrameWork.GameManager.instance:RestartGame() end
    end
    local cdn = require("game.start_up").Cdn()
    if cdn == "" then return apply() end
    Language.fetching = code
    Client.GameFrameWork.ResManager.instance:CheckLanguageDataUpdate(cdn, code, apply, function() end,
        function(failure)
            Language.fetching = nil
            Language.error = failure.msg
        end)
end

function Language:OnBaseStart()
    for _, code in ipairs(Language.CODES) do
        Backdrop.OnClick(self.window, "Dialog/" .. code, function()
            Backdrop.Close(self.window)
            Language.Switch(code)
        end)
    end
    return 0
end

function Language:BackToLastWindow() end

function Language:Update() Backdrop.Follow(self.window) end

return Language
