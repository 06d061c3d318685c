-- The client boots through its fixed order to the main table's "Start".
local progress = {}
local UNPACK_COPY, UNPACK_DECODE = 6, 7  -- The sample's first-run unpacking; tested on its own.
for _, event in ipairs(Test.Events()) do
    local kind = event.name == "UPDATE_GAME_START_PROGRESS" and event.args[1]
    if kind == UNPACK_COPY or kind == UNPACK_DECODE then
        -- The scripts start only on a whole install: the unpacking comes after the VM opens and before they start.
        assert(#progress == 4, "the unpacking comes between the VM's start and the scripts' start")
    elseif event.name == "UPDATE_GAME_START_PROGRESS" then
        progress[#progress + 1] = string.format("%d:%.1f:%.1f:%s", event.args[1], event.args[2], event.args[3],
                                                tostring(event.args[4]))
    else
        progress[#progress + 1] = event.name
    end
end
local expected = {"INIT_GAME_START_PROGRESS", "1:0.1:0.5:true", "1:0.3:0.5:false", "1:0.4:0.5:false",
                  "START_GAME_LUA_MAIN", "1:1.0:0.5:false", "2:1.0:0.0:false"}
assert(table.concat(progress, " ") == table.concat(expected, " "), "boot order: " .. table.concat(progress, " "))
assert(Client.LuaManager.mainTable, "the main table is kept")
Test.Frames(2)
