-- A failed download hands its error record to the script's error callback once; the script lets go of it, the
-- collector frees it, and the client goes on. Two failures: no CDN at all (answered at once) and a CDN whose port
-- refuses the connection (answered after the retries).
local Web = Client.GameFrameWork.EngineWebRequestManager
local Res = Client.GameFrameWork.ResManager.instance

-- A loopback port that nothing listens on: the system picks it, then it is closed again.
local socket = require("socket")
local probe = assert(socket.bind("127.0.0.1", 0))
local _, port = probe:getsockname()
probe:close()

local cases = {
    {name = "no CDN", cdns = {}, otherErorr = "CDN list is empty"},
    {name = "refused", cdns = {"http://127.0.0.1:" .. port .. "/"}},
}

for _, case in ipairs(cases) do
    Res:InitCDNList(case.cdns)
    local errors, successes, seen = 0, 0, nil
    -- The callback reads the record and keeps nothing of it.
    local function Failed(error, param)
        errors = errors + 1
        seen = {www = error.wwwError, other = error.otherErorr, url = error.fullUrl}
    end
    Web.instance:GetWithNormal("x.txt", function() successes = successes + 1 end, Failed, nil)
    Test.WaitUntil(function() return errors > 0 end)
    Test.Frames(5)
    collectgarbage()
    collectgarbage()
    Test.Frames(3)
    assert(errors == 1, case.name .. ": the error callback runs once, not " .. errors)
    assert(successes == 0, case.name .. ": no success")
    assert(seen.url:find("x.txt", 1, true), case.name .. ": the record names the file: " .. seen.url)
    if case.otherErorr then
        assert(seen.other == case.otherErorr, case.name .. ": " .. seen.other)
    else
        assert(seen.www ~= "", case.name .. ": the transport's text is given")
    end
end

-- The records the collector freed leave nothing behind that a later frame trips on.
collectgarbage()
Test.Frames(10)
