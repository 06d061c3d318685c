-- The sample's start-up, run twice on one data folder by its test: the first start unpacks the install's archives
-- with the boot bar moving; the next one finds them unpacked. The file starts once the start-up is done.
local PROGRESS = "UPDATE_GAME_START_PROGRESS"
local COPY, DECODE = 6, 7  -- The unpacker's kinds of progress.

assert(require("game.start_up").state == "done")
assert(Client.PersistentFileUtil.IsExistFile("ABAsset/PackageVersion.txt"), "the done marker is written")
local copied, decoded = {}, {}
for _, event in ipairs(Test.Events()) do
    if event.name == PROGRESS and event.args[1] == COPY then copied[#copied + 1] = event.args[2] end
    if event.name == PROGRESS and event.args[1] == DECODE then decoded[#decoded + 1] = event.args[2] end
end
local steps = string.format("copied %s; decoded %s", table.concat(copied, " "), table.concat(decoded, " "))
-- The test tells the runs apart by the unpacker's log; each must look like one of the two.
if #copied + #decoded > 0 then
    assert(copied[#copied] == 1 and math.max(table.unpack(decoded)) > 0.5, "the bar moves: " .. steps)
end
print("unpacking steps: " .. steps)
