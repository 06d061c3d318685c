-- Playing the sample's own flow: a tap puts the crate away, the next brings it back.
local Showcase = require("game.showcase")
Showcase.Open()
Test.WaitUntil(function() return Showcase.crate ~= nil end)
Showcase.autoplay = true

Test.Tap(180, 360)
assert(Showcase.crate == nil, "the tap put the crate away")
Test.Tap(60, 100)
Test.WaitUntil(function() return Showcase.crate ~= nil end)
Test.Frames(1)
local r, _, b = Test.Pixel(180, 360)
assert(r > b + 40, "the crate is back on the screen")
