-- The screens of the city's menu, one line each, in the order of their buttons: the key of the button's title in
-- "Sample.txt", the module whose Open() shows the screen, and `ownWorld` for a screen with a world and a camera of its
-- own, which puts the city out of sight.
return {
    {title = "menu_notice", module = "game.screens.notice"},
    {title = "menu_language", module = "game.screens.language"},
    {title = "menu_crate", module = "game.showcase"},
    {title = "menu_server", module = "game.screens.server"},
    {title = "menu_battle", module = "game.screens.battle", ownWorld = true},
    {title = "menu_ranking", module = "game.screens.ranking"},
    {title = "menu_chat", module = "game.screens.chat"},
    {title = "menu_gallery", module = "game.screens.gallery"},
    {title = "menu_worldmap", module = "game.screens.world_map"},
    {title = "menu_hotel", module = "game.screens.hotel", ownWorld = true},
    {title = "menu_story", module = "game.screens.story", ownWorld = true},
}
