-- A video written here plays onto a sprite through the script helper, its events reach the scripts through both
-- the helper and the relay component, and a damaged file gives the error event.
-- The main camera is orthographic, 3.2 units half height on a 360 x 640 screen: 100 pixels a unit.
local SIZE, FPS = 32, 10

-- Raw frames of one colour each, full-range samples: red, green, blue.
local RED, GREEN, BLUE = {76, 85, 255}, {150, 44, 21}, {29, 255, 107}
local function Stream(path, colours)
    local file = assert(io.open(path, "wb"))
    file:write(string.format("YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C444 XCOLORRANGE=FULL\n", SIZE, SIZE, FPS))
    for _, colour in ipairs(colours) do
        file:write("FRAME\n")
        for _, sample in ipairs(colour) do file:write(string.rep(string.char(sample), SIZE * SIZE)) end
    end
    file:close()
end
local folder = Test.data .. "/files/"
Stream(folder .. "clip.y4m", {RED, RED, GREEN, GREEN, BLUE, BLUE})

local heard = {}
local function Hear(name) return function() heard[#heard + 1] = name end end

local screen = Engine.SceneObject("video")
local player = screen:AddComponent(Engine.VideoPlayer)
player.url = folder .. "clip.y4m"
local relay = screen:AddComponent(Client.CustomMediaPlayerCtrl)
relay.OnReady = Hear("ready")
relay.OnVideoFirstFrameReady = Hear("first frame")
relay.OnEnd = Hear("end (replaced)")
relay.OnEnd = Hear("end")
screen:PlayVideo(Hear("started"), Hear("ended"), function(message) heard[#heard + 1] = "error " .. message end)

assert(player.texture, "the texture is there once the player prepared")
assert(player.width == SIZE and player.height == SIZE, "the video's size: " .. player.width .. "x" .. player.height)
local sprite = screen:AddComponent(Engine.SpriteRenderer)
sprite.sprite = Engine.Sprite.Create(player.texture, Engine.Rect(0, 0, SIZE, SIZE), Engine.Vector2(0.5, 0.5), 10)

local function Colour()
    local r, g, b = Test.Pixel(180, 320)
    if r > g + 60 and r > b + 60 then return "red" end
    if g > r + 60 and g > b + 60 then return "green" end
    if b > r + 60 and b > g + 60 then return "blue" end
    return string.format("%d %d %d", r, g, b)
end

Test.Frames(1)
assert(player.isPlaying, "playing once prepared")
assert(Colour() == "red", "the first frame shows: " .. Colour())
Test.Screenshot("build/screenshots/scenario-video-first.png")
Test.WaitUntil(function() return Colour() == "green" end)
Test.WaitUntil(function() return Colour() == "blue" end)
Test.Screenshot("build/screenshots/scenario-video-last.png")
Test.WaitUntil(function() return not player.isPlaying end)
Test.Frames(2)
local order = table.concat(heard, ", ")
assert(order == "ready, started, first frame, ended, end", "the events: " .. order)
assert(Colour() == "blue", "the last frame stays: " .. Colour())

-- A damaged file: the error event with a message, and the failed step and its cause through the relay.
local damaged = folder .. "damaged.mp4"
local file = assert(io.open(damaged, "wb"))
file:write(string.rep("\0\1\2\3 not a video ", 200))
file:close()
local broken = Engine.SceneObject("broken")
local failing = broken:AddComponent(Engine.VideoPlayer)
failing.url = damaged
local codes = nil
broken:AddComponent(Client.CustomMediaPlayerCtrl).OnVideoError = function(error, extra) codes = {error, extra} end
local messages = {}
broken:PlayVideo(nil, nil, function(message) messages[#messages + 1] = message end)
Test.Frames(3)
assert(#messages == 1 and messages[1]:find("damaged.mp4", 1, true), "one error event: " .. table.concat(messages, "|"))
assert(codes and codes[1] == Engine.VideoError.Open and codes[2] == Engine.VideoError.InvalidData,
       "the relay's error codes: " .. tostring(codes and codes[1]) .. " " .. tostring(codes and codes[2]))
assert(not failing.isPlaying and not failing.isPrepared)

-- Each call of the helper adds its own set of handlers; a relay without a player refuses handlers.
local again = Engine.SceneObject("again")
local twice = again:AddComponent(Engine.VideoPlayer)
twice.url = folder .. "clip.y4m"
local starts, ends = 0, 0
for _ = 1, 2 do again:PlayVideo(function() starts = starts + 1 end, function() ends = ends + 1 end, nil) end
Test.WaitUntil(function() return ends > 0 end)
assert(starts == 2 and ends == 2, "both sets ran: " .. starts .. " " .. ends)
local lonely = Engine.SceneObject("lonely"):AddComponent(Client.CustomMediaPlayerCtrl)
local ok, message = pcall(function() lonely.OnEnd = function() end end)
assert(not ok and tostring(message):find("no video player", 1, true), "refused: " .. tostring(message))
