-- What the sample does before its city: it unpacks the archives a new install ships with, before the scripts start,
-- then asks the CDN of the setting "cdnUrl" (ending in "/") whether a newer version is there. A newer version is fetched and the game
-- restarts softly to run it. Without the setting, or when the check fails, the version on the device plays; a failed
-- update leaves that version as it was, and the client's alert restarts the game to try again.
local StartUp = {}

StartUp.state = "none"  -- "unpacking", "checking", "updating", "restarting", "failed", "done"
StartUp.error = nil     -- The text of the last failure, if any.
StartUp.unpacked = false  -- Whether the device holds every archive of the install.

local UPDATE_ERROR = "GAME_UPDATE_ERROR"

-- The CDN base the sample checks against; "" when none is set.
function StartUp.Cdn() return Engine.Settings.GetString("cdnUrl", "") end

local function Finish(done)
    StartUp.state = "done"
    done()
end

function StartUp.CheckVersion(done)
    local cdn = StartUp.Cdn()
    if cdn == "" then return Finish(done) end
    local manager = Client.GameFrameWork.ResManager.instance
    local bus = Client.EventManager.instance
    manager:InitCDNList({cdn})
    StartUp.state = "checking"
    -- A failed check answers nothing: the error event says so instead.
    local token
    token = bus:AddHandler(UPDATE_ERROR, function(_, _, args)
        token:Clear()
        if StartUp.state ~= "checking" then return end
        StartUp.error = tostring(args[0])
        Finish(done)
    end, nil, {})
    manager:HasServerResfresh(cdn, function(newer)
        token:Clear()
        if not newer then return Finish(done) end
        StartUp.state = "updating"
        manager:StartVersionResfresh(cdn, function()
            StartUp.state = "restarting"
            Client.GameFrameWork.GameManager.instance:RestartGame()
        end, function() end, function(failure)
            StartUp.state = "failed"
            StartUp.error = failure.msg
        end, false)
    end)
end

-- Whether an alert stands that the player must answer, such as too little space to unpack.
local function Alerting()
    local Alert = Client.GameFrameWork.GameAlert
    local object = Alert.alertObject()
    return object ~= nil and object:GetComponent(Alert).isShow
end

-- Starts unpacking the install's archives, and calls `ready` once they are on the device, or at once when the
-- unpacking waits on the player, whom the scripts then tell why. A failed unpack never calls it: its alert ends the
-- game, and the scripts do not start on a broken install.
function StartUp.Unpack(ready)
    StartUp.state = "unpacking"
    Client.GameFrameWork.DecompressPackage.instance:DoDecompress(function()
        StartUp.unpacked = true
        ready()
    end)
    if not StartUp.unpacked and Alerting() then ready() end
end

-- Checks the version once the archives are unpacked, and calls `done` when the game may go on with what is on the
-- device.
function StartUp.Run(done)
    if StartUp.unpacked then return StartUp.CheckVersion(done) end
    StartUp.state = "unpacking"
    -- Still waiting on the player: the unpacker takes this call instead of the first.
    Client.GameFrameWork.DecompressPackage.instance:DoDecompress(function()
        StartUp.unpacked = true
        StartUp.CheckVersion(done)
    end)
end

return StartUp
