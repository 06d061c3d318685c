-- The game's first screen, made once the boot window has gone: a camera of our own clears the screen green.
return function()
    local camera = Engine.SceneObject("My camera"):AddComponent(Engine.Camera)
    camera.backgroundColor = Engine.Color(0.2, 0.55, 0.25, 1)
    print("my game started")
end
