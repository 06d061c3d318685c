-- The city's menu: a button per line of game.menu_entries, laid out in rows of three from the bottom up.
local Entries = require("game.menu_entries")

local Menu = {}

Menu.PER_ROW = 3
Menu.CELL_WIDTH, Menu.CELL_HEIGHT = 112, 60  -- Virtual pixels.
Menu.GOLD = 1250

function Menu:OnBaseStart()
    local root = self.window.transform
    local bar = root:Find("BottomBar")
    local template = bar:Find("ButtonTemplate").sceneObject
    local rows = math.max(1, math.ceil(#Entries / Menu.PER_ROW))
    self.buttons = {}
    for index, entry in ipairs(Entries) do
        local column, row = (index - 1) % Menu.PER_ROW, rows - 1 - (index - 1) // Menu.PER_ROW
        local button = Engine.SceneObject.Instantiate(template)
        button.name = entry.title
        button.transform:SetParent(bar, false)
        button.transform.localPosition =
            Engine.Vector3((column - (Menu.PER_ROW - 1) / 2) * Menu.CELL_WIDTH, row * Menu.CELL_HEIGHT, 0)
        button:SetActive(true)
        button.transform:Find("Title"):GetComponent(Client.GameFrameWork.XUILocalize):ChangeKeyAndReplace(entry.title)
        require("game.sound").ClickOn(button, function()
            local screen = require(entry.module)
            if entry.ownWorld then require("game.screens.own_world").Enter(screen) end
            screen.Open()
        end)
        self.buttons[#self.buttons + 1] = button
    end
    -- The bar grows upwards with its rows.
    local back = bar:GetComponent(Client.WidgetTexture)
    back.height = back.height + (rows - 1) * Menu.CELL_HEIGHT
    local at = bar.localPosition
    bar.localPosition = Engine.Vector3(at.x, at.y + (rows - 1) * Menu.CELL_HEIGHT / 2, at.z)
    for _, button in ipairs(self.buttons) do
        local p = button.transform.localPosition
        button.transform.localPosition = Engine.Vector3(p.x, p.y - (rows - 1) * Menu.CELL_HEIGHT / 2, p.z)
    end
    root:Find("TopBar/Gold"):GetComponent(Client.GameFrameWork.XUILocalize):ReplaceTextLabel({Menu.GOLD})
    return 0
end

return Menu
