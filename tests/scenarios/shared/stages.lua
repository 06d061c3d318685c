-- What the scenarios build their own user interface on, apart from the sample's screens. `Test.Require("stages")`
-- gives it.
local Stages = {}

-- A widget root at `x` on the world's x axis, away from the main camera, which would draw its widgets a second time:
-- its layout is 640 units high, a camera of its own (tagged `cameraTag` when one is given) draws it over the frame,
-- and its panel draws the widgets below it. Gives the root, the panel and the camera.
function Stages.Widgets(name, x, cameraTag)
    local root = Engine.SceneObject(name .. " Root")
    root.transform.position = Engine.Vector3(x, 0, 0)
    local scaler = root:AddComponent(Client.WidgetRoot)
    scaler.manualHeight = 640
    scaler.fitWidth = false
    scaler.fitHeight = true
    local eye = Engine.SceneObject(name .. " Camera")
    if cameraTag then eye.tag = cameraTag end
    eye.transform:SetParent(root.transform, false)
    eye.transform.localPosition = Engine.Vector3(0, 0, -100)
    local camera = eye:AddComponent(Engine.Camera)
    camera.orthographic = true
    camera.orthographicSize = 1
    camera.nearClipPlane = 0.01
    camera.farClipPlane = 10
    camera.depth = 10
    camera.clearFlags = Engine.CameraClearFlags.Depth
    return root, root:AddComponent(Client.WidgetPanel), camera
end

-- The root of a canvas drawn over the sample's (sorting order 10).
function Stages.Canvas()
    local root = Engine.SceneObject("Canvas Root")
    root:AddComponent(Engine.RectTransform)
    root:AddComponent(Engine.Canvas).sortingOrder = 10
    return root
end

-- An object under `parent` whose rectangle spans the parent's from (x0, y0) to (x1, y1), each from 0 to 1. Gives the
-- object and its rectangle.
function Stages.Stretched(parent, name, x0, y0, x1, y1)
    local object = Engine.SceneObject(name)
    object.transform:SetParent(parent.transform, false)
    local rect = object:AddComponent(Engine.RectTransform)
    rect.anchorMin = Engine.Vector2(x0, y0)
    rect.anchorMax = Engine.Vector2(x1, y1)
    rect.sizeDelta = Engine.Vector2(0, 0)
    return object, rect
end

return Stages
