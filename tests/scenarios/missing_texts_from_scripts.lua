-- Members that take a text accept nil from a script: nil is the empty text, and the few that tell a missing text
-- from an empty one get none. Each row calls one member with nil and checks what it gives.
local G = Client.GameFrameWork
local L = G.LuaManager
local Db = Client.SQLite.SqliteMgr

Db.Init("missing_texts", "1001", nil)

local results = function(...) return table.pack(...) end

local cases = {
    {"CheckSSLError", function() return L.CheckSSLError(nil) end, false},
    {"ReduceHttps keeps none", function() return L.ReduceHttps(nil) end, nil},
    {"ReduceHttps keeps a text", function() return L.ReduceHttps("https://a/") end, "https://a/"},
    {"CheckHttps", function() return L.CheckHttps(nil) end, false},
    {"FromUnicodeString", function() return L.FromUnicodeString(nil) end, ""},
    {"GetJsonData", function() return L.GetJsonData(nil) end, nil},
    {"GetLuaJsonData", function() return L.GetLuaJsonData(nil) end, nil},
    {"StringSplit of none", function() return L.StringSplit(nil, ",").Count end, 0},
    {"StringSplit at none", function() return L.StringSplit(" a,b ", nil)[0] end, "a,b"},
    {"GetLuaTable", function() return L.GetLuaTable(nil) end, nil},
    {"getLuaData", function() return G.GameGlobalData.instance:getLuaData(nil) end, nil},
    {"StringUtil.GetStringForBytes", function() return G.StringUtil.GetStringForBytes(nil) end, nil},
    {"SamePropertyObjectUtil.GetStringForBytes", function() return G.SamePropertyObjectUtil.GetStringForBytes(nil) end,
     nil},
    {"IsBracketsAndArab", function() return G.StringUtil.IsBracketsAndArab(nil) end, false},
    {"TryParse", function() return results(G.StringUtil.TryParse(nil)) end, {false, false}},
    {"ExecuteNonQuery", function() return Db.ExecuteNonQuery(nil) end, 1000009},
    {"AssetManager.StopLoadAsset", function() return G.AssetManager.StopLoadAsset(nil) end, nil},
    {"AssetManager.DestroyAsset", function() return G.AssetManager.DestroyAsset(nil) end, nil},
    {"ABAdapter.StopLoadAsset", function() return G.AssetManager.abAdapter:StopLoadAsset(nil) end, nil},
    {"ABAdapter.DestroyAsset", function() return G.AssetManager.abAdapter:DestroyAsset(nil) end, nil},
    {"playVoice", function() return tonumber(Client.SoundBankManager.instance:playVoice(nil)) end, 0},
    {"SetTextToClipboard", function() return G.PlatformManager.instance:SetTextToClipboard(nil) end, nil},
    {"UpLoadLog", function() return G.LogUpLoadManager.instance:UpLoadLog(nil, nil, nil, nil, nil) end, nil},
    {"UpLoadInfo", function() return G.LogUpLoadManager.instance:UpLoadInfo(nil, nil) end, nil},
    {"BeginSample", function()
        Client.ClientProfiler.BeginSample(1, nil)
        return Client.ClientProfiler.EndSample()
    end, nil},
}

local failures = {}
for _, case in ipairs(cases) do
    local name, call, expected = case[1], case[2], case[3]
    local ok, got = pcall(call)
    local same
    if type(expected) == "table" then
        same = ok and type(got) == "table" and got.n == #expected
        for i = 1, #expected do same = same and got[i] == expected[i] end
    else
        same = ok and got == expected
    end
    if not same then failures[#failures + 1] = name .. ": " .. tostring(got) end
end
assert(#failures == 0, "nil texts: " .. table.concat(failures, "; "))

-- A command registered with no log text keeps none: a later command may use any text, and registering the same
-- command again is still refused.
local command = Client.GameLuaCommand()
local function receive() end
local function send() end
command:LuaRegisterHandler("9001", receive, nil, send)
command:LuaRegisterHandler("9002", receive, "打开城市", send)
assert(not pcall(command.LuaRegisterHandler, command, "9001", receive, nil, send), "a command registers once")
command:LuaRegisterHandler("9003", receive)
