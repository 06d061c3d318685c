/*
 * Runs BaseDataManager on files held in memory: one callback looks paths up in a map and records
 * them, the other returns the current language. A table is loaded on first use, indexed by the
 * column its file names as key, and overlaid with the texts of the language. Tests change the map
 * or the language between calls and check the rows, the log and the recorded reads.
 */
#include <gtest/gtest.h>

#include <map>

#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/lua/basedata/base_data_manager.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

using Engine::Value;

// Row c has its id as text while the others use numbers, so lookups must treat both alike. The
// attributes are spread so that kind 1 matches a and c, and kind 1 with side red matches a alone.
constexpr const char* heroFile = R"({"key": "id", "data": {
    "a": {"id": 101, "name": "hero_101", "kind": 1, "side": "red"},
    "b": {"id": 102, "name": "hero_102", "kind": 2, "side": "red"},
    "c": {"id": "103", "name": "hero_103", "kind": 1, "side": "blue"}}})";

class BaseData : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    // The file empty.json exists but holds null, which differs from a path that is absent. Id 999
    // in the English overlay has no base row and must not create one. These members stand before
    // the manager because its callbacks use them: they are built first and destroyed last.
    std::map<std::string, std::string> files{
        {"GameData/basedb_A/basedata/hero.json", heroFile},
        {"GameData/basedb_A/basedata/empty.json", "null"},
        {"GameData/basedb_A/en/hero.json", R"({"101": {"name": "Ann"}, "102": {"name": "Bo"}, "999": {"name": "x"}})"},
        {"GameData/basedb_A/fr/hero.json", R"({"101": {"name": "Anne"}})"},
    };
    std::string language = "en";
    std::vector<std::string> reads;
    BaseDataManager manager{{[this](const std::string& path) -> std::optional<std::string> {
                                 // Recorded before the lookup, so a request for an absent file
                                 // counts as a read too.
                                 reads.push_back(path);
                                 const auto found = files.find(path);
                                 if (found == files.end()) return std::nullopt;
                                 return found->second;
                             },
                             [this] { return language; }}};

    std::string Name(std::int32_t id) {
        const Engine::Ref<Engine::Hashtable> row = manager.getBaseDataLONoLog("hero", Value(id));
        // The marker tells a missing row apart from a row whose name is empty.
        return row ? row->Get(Value("name")).AsText() : "<none>";
    }
};

TEST_F(BaseData, RowsByIdAndInOrderWithTheLanguageMergedIn) {
    LogCapture log;
    EXPECT_EQ(manager.getBaseDataNum("hero"), 3);
    EXPECT_EQ(Name(101), "Ann");
    EXPECT_EQ(Name(103), "hero_103");  // A text id and a number id are the same text.
    EXPECT_TRUE(manager.checkBaseDataLO("hero", Value("102")));
    const Engine::Ref<Engine::ArrayList> rows = manager.getBaseDataLOAry("hero");
    ASSERT_EQ(rows->Count(), 3);
    // Index 2 is the row "c", so the list keeps the order of the file.
    EXPECT_EQ(static_cast<Engine::Hashtable*>(rows->Get(2).AsObject())->Get(Value("side")).AsText(), "blue");
    EXPECT_FALSE(manager.getBaseDataLO("hero", Value(7)));
    EXPECT_EQ(log.Count("基础数据表hero基础数据主键值为7不存在"), 1u);
    // The two reads are the base table and its English overlay; the failed lookup of id 7 adds
    // none.
    EXPECT_EQ(reads.size(), 2u) << "each file is read once";

    // The callback looks in the map at call time, so a file added now can still be loaded. Two
    // rows share id 1, and a duplicate key is an error instead of the last row winning.
    files["GameData/basedb_A/basedata/twice.json"] = R"({"key": "id", "data": {"a": {"id": 1}, "b": {"id": 1}}})";
    EXPECT_THROW(manager.getBaseDataMap("twice", true), Engine::Error);
}

TEST_F(BaseData, AMissingTableWarnsOnceAndStaysEmpty) {
    LogCapture log;
    EXPECT_TRUE(manager.getBaseDataMap("nothing", true).IsNone());
    EXPECT_EQ(manager.getBaseDataNum("nothing"), 0);
    EXPECT_FALSE(manager.checkBaseDataLO("nothing", Value(1)));
    // Three calls asked for this table, yet one warning is logged.
    EXPECT_EQ(log.Count("基础数据表nothing不存在"), 1u);
    EXPECT_TRUE(manager.getBaseDataMap("empty", false).IsNone());
    EXPECT_EQ(log.Count("基础数据表empty的json文件不存在"), 1u);
    // A table without data still gives a list object, so callers can loop over it without a null
    // check.
    EXPECT_EQ(manager.getBaseDataLOAry("empty")->Count(), 0);
}

TEST_F(BaseData, ALanguageChangeMergesTheNewOverlayOverTheOld) {
    manager.Init();
    // This read loads the table while the language is English. If the first load came under
    // French, row 102 would show "hero_102", because the French overlay has no entry for it.
    EXPECT_EQ(Name(102), "Bo");
    language = "fr";
    // The language is switched before the event is sent, since the manager asks for it while
    // handling the event.
    EventManager::instance().SendEvent(FrameWorkEventType::BEFORE_ON_LOCALIZE);
    EXPECT_EQ(Name(101), "Anne");
    EXPECT_EQ(Name(102), "Bo") << "a field the new overlay lacks keeps the earlier language's text";
}

TEST_F(BaseData, AttributeQueriesMatchByTextAndAreCachedByTheirText) {
    auto parms = Engine::MakeRef<Engine::Hashtable>();
    // Text "1" must match the number 1 in the file.
    parms->Set(Value("kind"), Value("1"));
    parms->Set(Value("side"), Value("red"));
    const Engine::Ref<Engine::ArrayList> red = manager.getBaseDataByAttr("hero", parms.get());
    ASSERT_EQ(red->Count(), 1);
    EXPECT_EQ(manager.getSingleBaseDataByAttr("hero", parms.get())->Get(Value("id")), Value(101));

    auto kind = Engine::MakeRef<Engine::Hashtable>();
    kind->Set(Value("kind"), Value(1));
    EXPECT_EQ(manager.getBaseDataByAttr("hero", kind.get())->Count(), 2);
    // The references compare equal, so callers share one list and an edit by one of them is seen
    // by the next.
    EXPECT_EQ(manager.getBaseDataByAttr("hero", parms.get()), red) << "the cached list itself";

    auto none = Engine::MakeRef<Engine::Hashtable>();
    none->Set(Value("side"), Value("green"));
    EXPECT_FALSE(manager.getSingleBaseDataByAttr("hero", none.get()));
    // Missing parameters and an unknown table both give a null list, so callers have to check
    // before they use the result.
    EXPECT_FALSE(manager.getBaseDataByAttr("hero", nullptr));
    EXPECT_FALSE(manager.getBaseDataByAttr("nothing", kind.get()));
}

}  // namespace
}  // namespace GameFrameWork
