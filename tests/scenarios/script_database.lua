-- The scripts' database outlives a soft restart: the root component's teardown closes the file, and the new VM
-- opens it again and finds what the first one wrote.
local Db = Client.SQLite.SqliteMgr
if Test.run == 1 then
    local opened = false
    Db.Init("scenario", "1001", function(code) opened = code == 0 end)
    assert(opened, "the callback runs once the file is open")
    Db.CreateTable({tableName = "city", dto = {id_i = 0, name_s = "", level_i = 0}})
    Db.Insert({tableName = "city", values = {id_i = 1, name_s = "北城 🏯", level_i = 3}})
    Db.Insert({tableName = "city", values = {id_i = 2, name_s = "it's \"quoted\"", level_i = 1}})
    Db.Update({tableName = "city", values = {level_i = 4}, conditionValues = {id_i = 1}})
    Db.AddColumn({tableName = "city", addConditions = {"gold_l", "l"}})
    Db.Update({tableName = "city", values = {gold_l = "9007199254740993"}, conditionValues = {id_i = 2}})
    Client.GameFrameWork.GameManager.instance:RestartGame()
    Test.Frames(600)
    error("the soft restart never tore the game down")
end

assert(Test.run == 2)
assert(Db.SQLiteWrapper == nil, "the teardown closed the database")
Db.Init("scenario", "1001", nil)
local rows = Db.ReadTable("city", "id_i")
assert(rows["1"].name_s == "北城 🏯" and rows["1"].level_i == 4 and rows["1"].gold_l == 0, "row 1 as written")
assert(rows["2"].name_s == "it's \"quoted\"" and rows["2"].gold_l == "9007199254740993", "row 2 as written")
Db.DeleteRow({tableName = "city", deleteConditions = {{"level_i", "<", 2}}})
Db.DeleteColumn({tableName = "city", deleteConditions = {"level_i"}})
rows = Db.ReadTable("city", "name_s")
local names = {}
for name, row in pairs(rows) do
    names[#names + 1] = name
    assert(row.level_i == nil and row.id_i == 1)
end
assert(#names == 1 and names[1] == "北城 🏯", table.concat(names, ","))
Db.DeletTable("city")
assert(not Db.HasTable("city") and Db.GetTableRowCount("city") == 0)
Db.Close()
