-- The notice window's Lua class.
local Backdrop = require("game.windows.backdrop")

local Notice = {}

function Notice:OnBaseStart()
    Backdrop.OnClick(self.window, "Dialog/Close", function() Backdrop.Close(self.window) end)
    return 0
end

-- Its presence asks for the blurred picture behind the window.
function Notice:BackToLastWindow() end

function Notice:Update() Backdrop.Follow(self.window) end

return Notice
