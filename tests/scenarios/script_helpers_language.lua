-- InitLanguage at start: the stored language number (10 when missing or not a number, which is then removed) goes
-- to the scripts' BaseDataManager for its code, and the client switches to it.
local L = Client.LuaManager
local store = Client.GameFrameWork.LocalData.instance()
local path = Client.GameFrameWork.XLocalizationTextPath

Client.GameFrameWork.GameGlobalData.instance:initLuaData()
local data = L.DictPathToMetaTable["Logic.Datas.GameLuaGlobalData"]
local codes = {[10] = "zh_tw", [3] = "fr", [4] = ""}
local asked
data.BaseDataManager = {
    GetLanguageInfoCS = function(_, number)
        asked = number
        return codes[number]
    end,
}

local cases = {
    {stored = "not a number", number = 10, code = "zh-TW", kept = false},
    {stored = nil, number = 10, code = "zh-TW"},
    {stored = "3", number = 3, code = "fr", kept = true},
    {stored = "4", number = 4, code = "en", kept = true},
}
for i, case in ipairs(cases) do
    store:RemoveKey("LocalLanguageKey")
    if case.stored then store:SetData("LocalLanguageKey", case.stored) end
    L.InitLanguage()
    assert(asked == case.number, string.format("case %d asked for %s", i, tostring(asked)))
    assert(path._currentLgId == case.code, string.format("case %d: %s", i, path._currentLgId))
    if case.kept ~= nil then assert(store:Judge("LocalLanguageKey") == case.kept, "case " .. i) end
end
