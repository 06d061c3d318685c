-- The main table: the frame functions the client calls, and the lists through which windows, items and components
-- join those frames.
local cjson = require("cjson")

local MainTable = {}

-- A list of (instance, function) in the order they were added; removal by instance keeps the order of the rest.
local function NewList()
    local list = {}
    function list.Add(fun, instance)
        list[#list + 1] = {fun = fun, instance = instance}
    end
    function list.Remove(instance)
        for i = #list, 1, -1 do
            if list[i].instance == instance then table.remove(list, i) end
        end
    end
    -- The lists run every frame: their copies are kept from one call to the next, one for each depth of calls
    -- running at once (a function may run its own list again), so that a frame makes no garbage.
    local copies, depth = {}, 0
    function list.Call(...)
        -- A copy, so that a function may add or remove entries while the list runs.
        depth = depth + 1
        local entries = copies[depth]
        if not entries then
            entries = {}
            copies[depth] = entries
        end
        local count, kept = #list, #entries
        for i = 1, count do entries[i] = list[i] end
        for i = kept, count + 1, -1 do entries[i] = nil end  -- Nothing removed stays held by the copy.
        for i = 1, count do
            local entry = entries[i]
            entry.fun(entry.instance, ...)
        end
        depth = depth - 1
    end
    return list
end

function MainTable.New()
    local updates, lateUpdates, fixedUpdates, renders = NewList(), NewList(), NewList(), NewList()
    local game = {frameMs = 0, escapePressed = false, serverMs = 0}

    function game.Update(frameMs, escape, serverMs)
        game.frameMs, game.escapePressed, game.serverMs = frameMs, escape, serverMs
        updates.Call(frameMs)
    end
    function game.LateUpdate() lateUpdates.Call() end
    function game.FixedUpdate() fixedUpdates.Call() end
    function game.OnRenderObject() renders.Call() end
    function game.OnRestart(self) end

    game.AddUpdateFun, game.RemoveUpdateFun = updates.Add, updates.Remove
    game.AddLateUpdateFun, game.RemoveLateUpdateFun = lateUpdates.Add, lateUpdates.Remove
    game.AddFixedUpdateFun, game.RemoveFixedUpdateFun = fixedUpdates.Add, fixedUpdates.Remove
    game.AddOnRenderFun, game.RemoveOnRenderFun = renders.Add, renders.Remove

    function game.ByteToCJson(bytes, length)
        return cjson.decode(string.sub(bytes, 1, length))
    end

    -- Formulas of the game's data, such as "2 * (3 + 4)": arithmetic with the math library only.
    function game.FormulaByString(text)
        local formula = load("return " .. text, "formula", "t", {math = math})
        if not formula then return 0 end
        local ok, result = pcall(formula)
        return ok and tonumber(result) or 0
    end

    return game
end

return MainTable
