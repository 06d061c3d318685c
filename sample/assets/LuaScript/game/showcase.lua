-- The first screen: a crate whose material and picture come from bundles of their own. A tap puts it away and
-- unloads its bundles; the next tap brings it back.
local Showcase = {}

Showcase.PATH = "UI/Crate/Crate.prefab"
Showcase.SPIN = 45  -- Degrees a second.

Showcase.crate = nil   -- The crate on screen, once its bundles are in.
Showcase.loading = false
Showcase.autoplay = true

local assets = Client.AssetManager

function Showcase.Show()
    if Showcase.crate or Showcase.loading then return end
    Showcase.loading = true
    assets.LoadAsset(Showcase.PATH, function(template)
        Showcase.loading = false
        if template then Showcase.crate = Engine.SceneObject.Instantiate(template) end
    end, nil)
end

function Showcase.Hide()
    if not Showcase.crate then return end
    Engine.SceneObject.Destroy(Showcase.crate)
    Showcase.crate = nil
    assets.DestroyAsset(Showcase.PATH)
end

function Showcase.Update(_, frameMs)
    if not Showcase.autoplay then return end
    if Showcase.crate then
        local angles = Showcase.crate.transform.localEulerAngles
        angles.z = angles.z + Showcase.SPIN * frameMs / 1000
        Showcase.crate.transform.localEulerAngles = angles
    end
    if Engine.Input.GetMouseButtonDown(0) then
        if Showcase.crate then Showcase.Hide() else Showcase.Show() end
    end
end

-- The scripts take over the screen from the client's boot window.
local function CloseBootWindow()
    local boot = Engine.SceneObject.Find("GameStartContent(Clone)") or Engine.SceneObject.Find("GameStartContent")
    if boot then boot:SetActive(false) end
end

function Showcase.Open(game)
    -- Under a test the crate stands still and taps do nothing, so that the test decides what happens.
    Showcase.autoplay = rawget(_G, "Test") == nil
    CloseBootWindow()
    game.AddUpdateFun(Showcase.Update, Showcase)
    Showcase.Show()
end

return Showcase
