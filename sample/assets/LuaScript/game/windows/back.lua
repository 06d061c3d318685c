-- The window over a screen with a world of its own: one button, back to the city.
local Backdrop = require("game.windows.backdrop")

local Back = {}

function Back:OnBaseStart()
    Backdrop.OnClick(self.window, "Close", function() require("game.screens.own_world").Leave() end)
    return 0
end

return Back
