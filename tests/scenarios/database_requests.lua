-- Each request table of the scripts' database, as its page shows them.
local Db = Client.SQLite.SqliteMgr
Db.Init("my-part", "2002", nil)

-- CreateTable: `dto` names each column with its type after the "_" and a value of that type.
Db.CreateTable({tableName = "score", dto = {id_i = 0, name_s = "", points_i = 0}})
assert(not pcall(Db.CreateTable, {tableName = "score", dto = {id_i = 0}}), "a second CreateTable raises")

-- Insert: `values`, one row (a row with the same key replaces it).
Db.Insert({tableName = "score", values = {id_i = 1, name_s = "Ann", points_i = 3}})
Db.Insert({tableName = "score", values = {id_i = 2, name_s = "Bo", points_i = 5}})

-- Update: `values` to set in the rows that match every one of `conditionValues`.
Db.Update({tableName = "score", values = {points_i = 4}, conditionValues = {id_i = 1}})

-- Select: `conditions`, a sequence of {column, operator, value}, all of which a row meets.
local rows = Db.Select({tableName = "score", conditions = {{"points_i", ">=", 4}}})
assert(#rows == 2 and rows[1].points_i == 4, "both rows have 4 points or more")

-- AddColumn: `addConditions`, the column's name and its type code.
Db.AddColumn({tableName = "score", addConditions = {"level_i", "i"}})

-- DeleteRow: `deleteConditions`, a sequence of {column, operator, value}.
Db.DeleteRow({tableName = "score", deleteConditions = {{"name_s", "=", "Bo"}}})
assert(#Db.Select({tableName = "score", conditions = {}}) == 1, "Bo's row is gone")

-- DeleteColumn: `deleteConditions`, the names of the columns to drop.
Db.DeleteColumn({tableName = "score", deleteConditions = {"level_i"}})
assert(Db.ReadTable("score", "id_i")["1"].level_i == nil, "the column is gone")

-- A misspelt request key is a request without it: nothing is written, and a warning names the table and a code.
Db.Insert({tableName = "score", value = {id_i = 3, name_s = "Cy", points_i = 1}})
assert(#Db.Select({tableName = "score", conditions = {}}) == 1, "the misspelt insert wrote nothing")

Db.DeletTable("score")
Db.Close()
