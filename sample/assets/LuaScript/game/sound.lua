-- The sample's sounds: one looping music track and a click for buttons, played through the client's sound manager.
-- The manager, its mixer and its two music tracks come from the template "Audio_A/AudioRoot.prefab", which stays
-- across scene changes.
local Sound = {}

Sound.PATH = "Audio_A/AudioRoot.prefab"
Sound.MUSIC = "Audio_A/music.wav"
Sound.CLICK = "Audio_A/click.wav"

Sound.root = nil      -- The sound manager's object, once its bundle is in.
Sound.loading = false
Sound.musicWanted = false
Sound.music = nil
Sound.click = nil

local function Manager()
    return Sound.root and Client.AudioManager.Instance or nil
end

local function Configs()
    if Sound.music then return end
    -- id, clip, volume, type, 2D or 3D, looping, several at once, how many.
    Sound.music = Client.SoundConfigData(1, Sound.MUSIC, 1, Client.AudioType.BGM, Client.AudioSourceType.Normal,
        Client.AudioLoopType.LoopBySequence, false, 1)
    Sound.click = Client.SoundConfigData(2, Sound.CLICK, 1, Client.AudioType.Function, Client.AudioSourceType.Normal,
        Client.AudioLoopType.Once, true, 4)
end

-- Loads the sound manager once; music asked for before it is in starts when it is.
function Sound.Open()
    if Sound.root or Sound.loading then return end
    Configs()
    Sound.loading = true
    Client.AssetManager.LoadAsset(Sound.PATH, function(template)
        Sound.loading = false
        if not template then return end
        Sound.root = Engine.SceneObject.Instantiate(template)
        Engine.SceneObject.DontDestroyOnLoad(Sound.root)
        if Sound.musicWanted then Sound.PlayMusic() end
    end, nil)
end

-- Destroys the sound manager with its sounds and releases its template; for a soft restart.
function Sound.Close()
    Sound.musicWanted = false
    if not Sound.root then return end
    Engine.SceneObject.Destroy(Sound.root)
    Sound.root = nil
    Client.AssetManager.DestroyAsset(Sound.PATH)
end

function Sound.PlayMusic()
    Sound.musicWanted = true
    local manager = Manager()
    if not manager then
        Sound.Open()
        return
    end
    manager:PlayAudio(Sound.music, nil, 0)
end

function Sound.StopMusic()
    Sound.musicWanted = false
    local manager = Manager()
    if manager then manager:StopMusic() end
end

-- Plays the click; its task id, or 0 when the manager is not in yet or the click is refused.
function Sound.Click()
    local manager = Manager()
    if not manager then return 0 end
    return manager:PlayAudio(Sound.click, nil, 0)
end

-- Gives a button of the widget toolkit its tap handler, which clicks first.
function Sound.ClickOn(button, onClick)
    Client.WidgetEventListener.Get(button).onClick = function(object)
        Sound.Click()
        if onClick then onClick(object) end
    end
end

return Sound
