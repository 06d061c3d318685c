-- The sample's world map, opened from the city's menu.
local City = require("game.city")
local WorldMap = require("game.screens.world_map")
local windows = Client.GameFrameWork.WinsManager.instance

Client.GameFrameWork.XLocalizationManager.instance:ChangeLg("en")
City.Open()
Test.WaitUntil(function() return City.shown end)
WorldMap.Open()
Test.WaitUntil(function() return WorldMap.shown end)
Test.WaitUntil(function() local w = windows:GetWin(WorldMap.WINDOW); return w and w.isAlive end)
WorldMap.glide = false
Test.Frames(20)
local w = windows:GetWin(WorldMap.WINDOW)
print("window", w, w.sceneObject.activeInHierarchy, w.transform.position)
local bubble = w.transform:Find("Bubble")
print("bubble", bubble.sceneObject.activeSelf, bubble.position, bubble.localPosition)
local banner = w.transform:Find("TopBar/Banner"):GetComponent(Client.WidgetSprite)
print("banner", banner.atlas, banner.spriteName)
Test.Screenshot("build/screenshots/scenario-world-map.png")
