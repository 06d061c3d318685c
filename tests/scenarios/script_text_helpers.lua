-- The scripts' text helpers on Chinese text and emoji: substrings, hashes and digests count 16-bit units, map
-- coordinates are found in chat lines, and emoji are removed or replaced by the rows of the scripts' data.
local L = Client.LuaManager

-- Substrings by 16-bit units: the emoji is two of them.
assert(L.StringSub("中文😀abc", 2, 2) == "😀")
assert(L.StringSub("中文😀abc", 4, 3) == "abc")
assert(not pcall(L.StringSub, "中文", 1, 5), "a substring past the end is an error")

-- Hashes and digests: the string hash walks 16-bit units in pairs.
for _, case in ipairs({{"", 371857150}, {"abc", 1099313834}, {"中文", 1842450162}, {"中文😀", 1241908063}}) do
    assert(L.GetHash(case[1]) == case[2], "GetHash of " .. case[1] .. ": " .. L.GetHash(case[1]))
end
assert(L.GetMD5Value("") == "D41D8CD98F00B204E9800998ECF8427E")
assert(L.GetMD5Value("中文😀") == "972D80F0BB04F9C49F75661A4AEB2DF1")
assert(L.DecodeBase64("5Lit5paH8J+YgA==") == "中文😀")
assert(not pcall(L.DecodeBase64, "not base64!"))

-- Coordinates: start (from 1) and length in 16-bit units, X and Y within their maxima.
local function At(found) return found and (found.startIndex .. "+" .. found.len) or "none" end
local cases = {
    {L.FormatXAndY, "去 120:455 看看", 999, 999, "3+7"},
    {L.FormatXAndY, "去 120:455 看看", 100, 999, "none"},
    {L.FormatXAndY, "012:45", 999, 999, "2+5"},      -- no leading zero: the match starts after it
    {L.FormatXAndY, "😀坐标 12：34", 999, 999, "6+5"}, -- a full-width colon, after a two-unit emoji
    {L.FormatXAndY, "没有坐标", 999, 999, "none"},
    {L.FormatKXY, "K：1 X：20 Y：30", 999, 999, "1+13"},
    {L.FormatKXY, "区:3 横:20 纵:30", 999, 999, "1+13"},
    {L.FormatKXY, "K:1 X:20 Y:3000", 999, 999, "none"},
}
for i, case in ipairs(cases) do
    local got = At(case[1](case[2], case[3], case[4]))
    assert(got == case[5], string.format("case %d (%s): %s, not %s", i, case[2], got, case[5]))
end

-- Emoji escapes.
assert(L.FromUnicodeString("\\u41\\u42") == "AB")
assert(L.FromUnicodeString("") == "" and L.FromUnicodeString(nil) == "")
assert(L.FromUnicodeString("\\u4e2d\\ud83d\\ude00") == "中😀")
assert(not pcall(L.FromUnicodeString, "\\uzz"), "a piece that is no hex number is an error")
assert(L.RemoveUnioceString("中文abc") == "中文abc")
assert(L.RemoveUnioceString("你好😀世界😀!😁") == "你好世界!")

-- Replacement through the scripts' data: a row gives the replacement; an emoji without a row is deleted rather
-- than given the replacement of the one before it.
Client.GameFrameWork.GameGlobalData.instance:initLuaData()
local data = L.DictPathToMetaTable["Logic.Datas.GameLuaGlobalData"]
local asked = {}
data.BaseDataManager = {
    getBaseDataByAttrToCS = function(_, sheet, query, _)
        asked[#asked + 1] = query.unicode
        assert(sheet == "ChatEmojiSetting")
        if query.unicode == "/ude00" then return {{replaceUnicode = "/ud83d/ude03"}} end
        return {}
    end,
}
assert(L.ToUnicodeString("😀好😁中") == "😃好中", L.ToUnicodeString("😀好😁中"))
assert(asked[1] == "/ude00" and asked[2] == "/ude01")
assert(L.ToUnicodeString("没有表情") == "没有表情")

-- Network error texts.
assert(L.CheckHttps("https://127.0.0.1/x") and not L.CheckHttps("http://127.0.0.1") and not L.CheckHttps(nil))
assert(L.ReduceHttps("https://127.0.0.1/x") == "https://127.0.0.1/x")
assert(not L.CheckSSLError("ssl handshake"), "only the listed texts, case-sensitive")
