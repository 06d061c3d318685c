-- The sample's flow once the client has started the main table: the boot bar runs to its end, then the city
-- comes with its menu.
local Sample = {}

Sample.game = nil  -- The main table.

local bus = Client.EventManager.instance
local BOOT_WINDOW = "UI/GameStart/GameStartContent.prefab"

-- The scripts' part of the start-up: the bar's third phase, here done at once.
local SCRIPT_PHASE, SCRIPT_SHARE = 3, 0.5

-- Hides the boot window; `done` also stops its bar, which otherwise reports itself full every frame.
function Sample.CloseBootWindow(done)
    if done then bus:SendEvent("DISABLE_GAME_START_PROGRESS") end
    local boot = Client.GameFrameWork.WinsManager.instance:GetWin(BOOT_WINDOW)
    if boot then boot.sceneObject:SetActive(false) end
end

Sample.LANGUAGE_KEY = "SampleLanguage"  -- The stored preference of the player's language.
Sample.DEFAULT_LANGUAGE = "en"

-- The player's language, or English; a right-to-left one mirrors the UI camera, which is new after each restart.
function Sample.ApplyLanguage()
    local languages = Client.GameFrameWork.XLocalizationManager.instance
    local stored = Client.LocalData.instance():GetData(Sample.LANGUAGE_KEY)
    languages:ChangeLg(type(stored) == "string" and stored ~= "" and stored or Sample.DEFAULT_LANGUAGE)
    if languages.isImageOpt then Client.GameFrameWork.CameraManager.instance:LanguageTransCamera() end
end

function Sample.Start(game)
    Sample.game = game
    Sample.ApplyLanguage()
    -- Under a test the flow holds back, so that the test decides what happens.
    if rawget(_G, "Test") then
        Sample.CloseBootWindow()
        -- The test's file starts once the device holds a whole version.
        local StartUp = require("game.start_up")
        StartUp.Run(function() end)
        -- Or once the start-up waits on the player: an alert that stops the unpacking, such as too little space.
        local Alert = Client.GameFrameWork.GameAlert
        local function alerting()
            local object = Alert.alertObject()
            return object ~= nil and object:GetComponent(Alert).isShow
        end
        Test.ready = function() return StartUp.state == "done" or StartUp.state == "failed" or alerting() end
        return
    end
    require("game.login").onReady = function()
        Sample.CloseBootWindow(true)
        require("game.city").Open()
    end
    require("game.start_up").Run(function()
        bus:SendEvent("UPDATE_GAME_START_PROGRESS", nil, SCRIPT_PHASE, 1, SCRIPT_SHARE, false)
    end)
end

return Sample
