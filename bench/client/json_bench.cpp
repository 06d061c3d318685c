/*
 * Times the client's own JSON parser against RapidJSON on one generated document of about 1 MB,
 * made before the timing starts. Each side builds its full tree and adds the number of records to
 * a shared count, so that the parse has a result in use.
 */
#include <rapidjson/document.h>

#include <string>

#include "bench/support/bench.h"
#include "client/lua/json/json_node.h"
#include "engine/base/error.h"
#include "engine/base/random.h"

namespace {

/// About 1 MB of the JSON the game's scripts and server exchange: records with texts, integers, fractions, flags,
/// nulls, nested lists and maps.
std::string MakeDocument() {
    // The fixed seed keeps the random fields the same from run to run.
    Engine::RandomGenerator random(7);
    std::string text = "{\"records\":[";
    // The size is tested before each record, so the text passes 1,000,000 bytes by less than one
    // record and the closing brackets.
    for (int i = 0; text.size() < 1'000'000; ++i) {
        if (i) text += ',';
        // Doubled braces come out single, and the raw string leaves \" and \n as JSON escapes for
        // the parsers to decode.
        text += fmt::format(
            R"({{"id":{},"uid":{},"name":"player_{}","title":"Hero \"{}\" of the north\n","level":{},"ratio":{},)"
            R"("alive":{},"guild":null,"items":[{},{},{},{}],"pos":{{"x":{},"y":{},"z":{}}},"tags":["a","bb","ccc"]}})",
            i, 100000000000000 + i * 7919, i, i % 97, random.Range(1, 100), random.Value(),
            i % 2 == 0 ? "true" : "false", random.Range(0, 1000), random.Range(0, 1000), random.Range(0, 1000),
            random.Range(0, 1000), random.Range(-500.0f, 500.0f), random.Range(0.0f, 50.0f),
            random.Range(-500.0f, 500.0f));
    }
    text += "]}";
    return text;
}

}  // namespace

BENCH(json) {
    const std::string document = MakeDocument();
    std::size_t nodes = 0;
    Bench::Ratio(
        "parse 1 MB into the DOM / RapidJSON's DOM of it",
        [&] {
            const auto root = GameFrameWork::JSONNode::Parse(document);
            nodes += static_cast<std::size_t>(root->Get("records")->Count());
            benchmark::DoNotOptimize(nodes);
        },
        // A fast parser's own DOM of the same bytes.
        [&] {
            rapidjson::Document root;
            root.Parse(document.data(), document.size());
            // Without this check, a parse that broke off early would pass for a very fast floor.
            if (root.HasParseError()) throw Engine::Error("the floor could not read the document");
            nodes += root["records"].Size();
            benchmark::DoNotOptimize(nodes);
        },
        2);
}
