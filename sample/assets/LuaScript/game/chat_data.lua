-- The scripts' base data as the client asks for it: rows of named tables, looked up by an attribute.
local ChatData = {
    ChatColor = {
        {colorType = "#C1", color = "#D23C1E"},  -- A player's name.
        {colorType = "#C2", color = "#1E7832"},  -- An alliance.
    },
}

function ChatData:getSingleBaseDataByAttr(tableName, query)
    for _, row in ipairs(self[tableName] or {}) do
        local match = true
        for key, value in pairs(query) do
            if row[key] ~= value then match = false end
        end
        if match then return row end
    end
    return nil
end

return ChatData
