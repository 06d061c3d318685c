-- The scripting guide's worked example: a behaviour of one's own, an event between scripts, a text from the
-- sample's text table, and a window opened from its template and closed by a press on its button.

-- A behaviour: a plain table bound to a component, which calls the table's hooks every frame.
local Spinner = {frames = 0}
function Spinner:Update()
    self.frames = self.frames + 1
    local angles = self.transform.localEulerAngles
    self.transform.localEulerAngles = Engine.Vector3(0, 0, angles.z + 90 * Engine.Time.deltaTime)
end
local spinner = Engine.SceneObject("Spinner")
spinner:SetActive(false)  -- Bound before it first becomes active, so that every hook reaches the table.
spinner:AddComponent(Client.GameFrameWork.LuaUpdateBehaviour):SetTableInstance(Spinner)
spinner:SetActive(true)
Test.Frames(10)
assert(Spinner.frames >= 9, "the behaviour is stepped every frame")
assert(spinner.transform.localEulerAngles.z > 20, "and turned its object")

-- Events: scripts hear the bus through one forwarder, for the names they declared they want.
local bus = Client.GameFrameWork.EventManager.instance
local scores = {}
local token = bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(_, name, args)
    if name == "GUIDE_SCORE" then scores[#scores + 1] = args[0] end
end, nil, {})
bus:Add_LuaHandler("GUIDE_SCORE")
bus:SendEvent("GUIDE_SCORE", nil, 42)
assert(scores[1] == 42, "the event reached the script")
bus:Del_LuaHandler("GUIDE_SCORE")
token:Clear()

-- Texts come from the current language's table.
local texts = Client.GameFrameWork.XLocalizationManager.instance
assert(texts:GetValue("Sample.txt", "menu_notice") == "Notice")

-- A window: its template names its Lua class; the window manager opens it on a layer.
local windows = Client.GameFrameWork.WinsManager.instance
local path = "UI/Sample/Notice.prefab"
windows:OpenWin(path, Client.GameFrameWork.LayerManager.instance.UI)
Test.WaitUntil(function() return windows:GetWin(path) ~= nil and windows:GetWin(path).isAlive end)
Test.Frames(2)
Test.Screenshot("build/screenshots/scripting_guide.png")
-- The close button sits 64 pixels below the middle of the 360x640 screen; pixels count from the bottom left.
Test.Press(180, 256)
Test.Frames(1)
Test.Release()
Test.WaitUntil(function() return not windows:isWindowShowing(path) end)
