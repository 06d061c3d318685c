-- The script of the hotel's guest: it counts its physics steps and the triggers it walks into.
local Guest = {}

function Guest:OnFixUpdateFun()
    self.steps = (self.steps or 0) + 1
end

function Guest:OnTriggerEnter(other)
    self.entered = (self.entered or 0) + 1
end

return Guest
