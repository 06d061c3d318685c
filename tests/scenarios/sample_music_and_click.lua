-- The sample's sounds in the headless client's mix: its music plays from the start and stops, a click is heard, and
-- the sound manager came from the sample's own template with its mixer.
local Sound = require("game.sound")
Test.WaitUntil(function() return Sound.root ~= nil end)
local manager = Client.AudioManager.Instance
assert(manager and manager.MusicMixerGroup and manager.MusicMixerGroup.name == "Music", "the manager has its mixer")
Test.Frames(2)

Test.StartSoundCapture()
Test.Frames(30)
local music = Test.SoundLevel()
assert(music > 0.01, "the music is heard: " .. music)

Sound.StopMusic()
Test.Frames(1)
Test.StartSoundCapture()
Test.Frames(10)
local silence = Test.SoundLevel()
assert(silence < 1e-4, "stopped music is silent: " .. silence)

local id = Sound.Click()
assert(tonumber(id) > 0, "the click has a task")
Test.StartSoundCapture()
Test.Frames(2)
local click = Test.SoundLevel()
assert(click > 0.01, "the click is heard: " .. click)
Test.Frames(10)
assert(manager:GetActiveSoundCount(Sound.click.id) == 0, "the click's task went back to the pool")

-- Music asked for again starts again, on the other track, once it has faded in (half a second).
Sound.PlayMusic()
Test.Frames(20)
Test.StartSoundCapture()
Test.Frames(10)
assert(Test.SoundLevel() > 0.01, "the music is back")
