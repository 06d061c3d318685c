-- The crate screen: a crate whose material and picture come from bundles of their own. The menu's button puts it
-- away, which unloads its bundles, and brings it back. With `autoplay` a tap does the same.
local Showcase = {}

Showcase.PATH = "UI/Crate/Crate.prefab"
Showcase.SPIN = 45  -- Degrees a second.

Showcase.crate = nil   -- The crate on screen, once its bundles are in.
Showcase.loading = false
Showcase.autoplay = false
Showcase.spin = true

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
    if Showcase.crate and Showcase.spin then
        local angles = Showcase.crate.transform.localEulerAngles
        angles.z = angles.z + Showcase.SPIN * frameMs / 1000
        Showcase.crate.transform.localEulerAngles = angles
    end
    if Showcase.autoplay and Engine.Input.GetMouseButtonDown(0) then
        if Showcase.crate then Showcase.Hide() else Showcase.Show() end
    end
end

local registered = false

-- The menu's entry: the crate comes, or goes when it is there.
function Showcase.Open()
    -- Under a test the crate stands still.
    Showcase.spin = rawget(_G, "Test") == nil
    if not registered then
        registered = true
        require("game.sample").game.AddUpdateFun(Showcase.Update, Showcase)
    end
    if Showcase.crate then Showcase.Hide() else Showcase.Show() end
end

return Showcase
