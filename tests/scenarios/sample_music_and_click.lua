-- The sample's sounds in the headless client's mix: music plays in the city, stops and comes back, and a tap on a
-- menu button clicks.
local City = require("game.city")
local Entries = require("game.menu_entries")
local Sound = require("game.sound")
local windows = Client.GameFrameWork.WinsManager.instance

City.Open()
Test.WaitUntil(function() local w = windows:GetWin("UI/Sample/Menu.prefab"); return w and w.isAlive end)
Test.WaitUntil(function() return City.shown and Sound.root ~= nil end)
local manager = Client.AudioManager.Instance
assert(manager and manager.MusicMixerGroup and manager.MusicMixerGroup.name == "Music", "the manager has its mixer")
Test.Frames(20)  -- The first track fades in over half a second.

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

-- The first menu button: the menu's rows of three stand from the bottom up, 112 pixels apart.
local rows = math.ceil(#Entries / 3)
Test.StartSoundCapture()
Test.Press(180 - 112, 40 + (rows - 1) * 60)
Test.Frames(1)
Test.Release()
Test.Frames(2)
local click = Test.SoundLevel()
assert(click > 0.01, "the menu button clicked: " .. click)
Test.Frames(10)
assert(manager:GetActiveSoundCount(Sound.click.id) == 0, "the click's task went back to the pool")

-- Music asked for again starts again, on the other track, once it has faded in.
Sound.PlayMusic()
Test.Frames(20)
Test.StartSoundCapture()
Test.Frames(10)
assert(Test.SoundLevel() > 0.01, "the music is back")
