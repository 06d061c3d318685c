-- When the scripts switch the frame-rate display on, the client writes the rate at the top left and draws its
-- history as a line; switched off, the frame is as before.
local function Lit(x0, y0, x1, y1)
    local lit = 0
    for y = y0, y1, 2 do
        for x = x0, x1, 2 do
            local r, g, b = Test.Pixel(x, y)
            if g > 150 and b > 150 and r < 100 then lit = lit + 1 end  -- The display's cyan.
        end
    end
    return lit
end

Test.Frames(1)
assert(Lit(0, 600, 100, 639) == 0, "no frame rate before it is asked for")
Client.LuaManager.isShowFPS = true
Test.Frames(30)
Test.Screenshot("build/screenshots/scenario-fps.png")
assert(Lit(0, 600, 100, 639) > 10, "the frame rate is written at the top left")
Client.LuaManager.isShowFPS = false
Test.Frames(1)
assert(Lit(0, 600, 100, 639) == 0, "switched off, it is gone")
