-- The world map's window: its title, a banner from an atlas whose material comes late, the speech bubble over a
-- town and the button back to the city.
local Backdrop = require("game.windows.backdrop")

local Window = {}

Window.BANNERS = [[{"sprites": [{"name": "red", "x": 0, "y": 0, "width": 32, "height": 32},
                               {"name": "blue", "x": 32, "y": 0, "width": 32, "height": 32}],
                   "materialPath": "WorldFlags_A/flags.mat"}]]
Window.TALK_RAISE = 30  -- Virtual pixels from the town's top to the bubble's middle.

local texts = Client.GameFrameWork.XLocalizationManager.instance

function Window:OnBaseStart()
    local WorldMap = require("game.screens.world_map")
    local root = self.window.transform
    Backdrop.OnClick(self.window, "Close", function() WorldMap.Close() end)
    self.bubble = root:Find("Bubble")
    self.banner = root:Find("TopBar/Banner"):GetComponent(Client.WidgetSprite)
    -- The atlas manager copies the indicator template onto sprites whose material is still loading.
    Client.AssetManager.LoadAsset(WorldMap.INDICATOR, function(template)
        if not template then return end
        Client.GameFrameWork.WebUIAtlasManager.instance:SetObject(template)
        Client.AssetManager.LoadAsset("WorldArt_A/flags.png", function(texture)
            if not texture or not self.window then return end
            self.banner.atlas = Client.WidgetAtlas.Parse(Window.BANNERS, texture, "Banners")
            self.banner.spriteName = "red"
        end, nil)
    end, nil)
    return 0
end

function Window:Update()
    local WorldMap = require("game.screens.world_map")
    if not WorldMap.shown or not self.bubble then return end
    local talk = self.bubble:GetComponent(Client.HUDTalk)
    if not self.talked then
        self.talked = true
        talk:ShowTalk(texts:GetValue("Sample.txt", "worldmap_talk"))
    end
    self.bubble.position = WorldMap.anchor:PosTop()
    local at = self.bubble.localPosition
    self.bubble.localPosition = Engine.Vector3(at.x, at.y + Window.TALK_RAISE, 0)
end

return Window
