-- The script of the hotel desk's trigger: whoever steps up to the desk is announced to the lobby.
local Desk = {}

function Desk:OnTriggerEnter(other)
    require("game.screens.hotel").Arrived(other)
end

return Desk
