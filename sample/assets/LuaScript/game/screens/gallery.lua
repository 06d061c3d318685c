-- A window whose template is not in the install package: the first opening fetches its bundle from the CDN, and the
-- window shows once the bundle is on disk.
local Gallery = {PATH = "UI/Sample/Gallery.prefab"}

function Gallery.Open()
    local layers = Client.GameFrameWork.LayerManager.instance
    Client.GameFrameWork.WinsManager.instance:OpenWin(Gallery.PATH, layers.UI)
end

return Gallery
