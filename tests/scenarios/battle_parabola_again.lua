-- A pooled shot fired twice: once its first arc has landed, setting up the same kind of path again moves it along
-- the new arc and reports the second landing too.
local Battles = Client.JovScripts.Logic.Battle
local Move, Position = Battles.BattleMoveHelper, Battles.BattlePositionHelper
local ends = {}
Move.OnMovePathEnd = function(id) ends[#ends + 1] = id end

local shot = Engine.SceneObject("Pooled Shot")
shot:AddComponent(Battles.BattleEntity)
Position.SetInstancePosition(shot, 7, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, true)

local function Fire(x, z)
    Move.SetParabolaPath(shot, 10, true, 0.5, nil, x, 0, z)
    Test.WaitUntil(function() return #ends > 0 end, 60)
    local px, py, pz = Position.GetInstancePositionAndDir(shot)
    assert(math.abs(px - x) < 0.3 and math.abs(pz - z) < 0.3 and math.abs(py) < 0.3,
           string.format("landed at %.2f %.2f %.2f", px, py, pz))
    assert(#ends == 1 and ends[1] == 7, "one end, for the shot")
    ends = {}
end

Fire(4, 0)
Test.Frames(3)  -- The pool keeps the object; its finished path stays with it.
Fire(4, 6)
Fire(-2, 6)
Move.OnMovePathEnd = nil
