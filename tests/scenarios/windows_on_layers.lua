-- Windows in the real client: the boot window sits on the MENU layer, a window opened at once is placed and
-- stacked on its layer, a queued close waits for the open freeze, and a template without a window component is
-- refused and can be asked for again.
local M = Client.GameFrameWork.WinsManager.instance
local L = Client.GameFrameWork.LayerManager.instance
local boot = M:GetWin("UI/GameStart/GameStartContent.prefab")
assert(boot, "the boot window is registered")
assert(boot.layerType == L.MENU and boot.winDepth == 400000, "the boot window is on the MENU layer")
assert(L.TIPS and L:GetDepth(L.TIPS) == 1100000, "the layers are found")

local function Dialog(name)
    local object = Engine.SceneObject(name)
    object:AddComponent(Client.GameFrameWork.Windows)
    return object
end
M:RealyOpenWin(Dialog("First"), "UI/Test/First.prefab", L.UI, nil, nil)
Test.Frames(1)
M:RealyOpenWin(Dialog("Second"), "UI/Test/Second.prefab", L.UI, nil, nil)
local first, second = M:GetWin("UI/Test/First.prefab"), M:GetWin("UI/Test/Second.prefab")
assert(first.transform.parent == L.UI.transform, "placed under its layer")
assert(first.winDepth == 600000 and second.winDepth == 601000, "stacked: " .. first.winDepth .. " " .. second.winDepth)
assert(M:WinIsTopInLayer("UI/Test/Second.prefab") and not M:WinIsTopInLayer("UI/Test/First.prefab"))

M:CloseWin("UI/Test/Second.prefab", false)
Test.Frames(2)
assert(second.isAlive, "the queue is held by the open freezes")
Test.WaitUntil(function() return not second.isAlive end)
assert(not second.sceneObject.activeSelf and M:HasInstance("UI/Test/Second.prefab"), "hidden in the cache")
assert(first.winDepth == 600000 and M:WinIsTopInLayer("UI/Test/First.prefab"))

-- The crate is a template, but no window: the load arrives, the window is refused, and it may be asked for again.
M:OpenWin("UI/Crate/Crate.prefab", L.UI)
Test.WaitUntil(function() return not M:isWindowShowing("UI/Crate/Crate.prefab") end)
assert(not M:HasInstance("UI/Crate/Crate.prefab"), "refused")
M:OpenWin("UI/Crate/Crate.prefab", L.UI)
assert(M:isWindowShowing("UI/Crate/Crate.prefab"), "queued again")
Test.WaitUntil(function() return not M:isWindowShowing("UI/Crate/Crate.prefab") end)

M:KillWin(first)
M:KillWin(second)
Test.Frames(1)
assert(not M:HasInstance("UI/Test/First.prefab") and not M:HasInstance("UI/Test/Second.prefab"), "disposed")
