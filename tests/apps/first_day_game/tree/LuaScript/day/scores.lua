-- The players and their scores, one row each, and the best one kept in the player's database.
local Scores = {}

Scores.ROWS = {
    {name = "Ana", score = 31},
    {name = "Bo", score = 27},
    {name = "Chen", score = 44},
    {name = "Dana", score = 12},
}

local Db = Client.SQLite.SqliteMgr

function Scores.SaveBest()
    Db.Init("first-day", "1", nil)
    if not Db.HasTable("best") then Db.CreateTable({tableName = "best", dto = {name_s = "", score_i = 0}}) end
    local best = Scores.ROWS[1]
    for _, row in ipairs(Scores.ROWS) do
        if row.score > best.score then best = row end
    end
    Db.Insert({tableName = "best", values = {name_s = best.name, score_i = best.score}})
end

function Scores.Best()
    local rows = Db.Select({tableName = "best", conditions = {{"score_i", ">", 0}}})
    return rows[#rows]
end

return Scores
