// Text tables: a localization file in either of its forms, and a base-data table with its language overlay. The
// first byte picks which; the rest is the file.
#include "client/lua/basedata/base_data_manager.h"
#include "client/text/localization/x_localization.h"
#include "engine/base/error.h"
#include "engine/reflect/dictionary.h"
#include "tests/fuzz/fuzz_target.h"

using namespace GameFrameWork;

namespace {

void Localization(Fuzz::Input file) {
    ReadLocalizationLines(file);
    Engine::Ref<XLocalization> table = Engine::MakeRef<XLocalization>("GameData/fuzz.txt");
    table->loadFunction = [file](const std::string& path) -> std::optional<Engine::Bytes> {
        if (path != "GameData/fuzz.txt") return std::nullopt;
        return Engine::Bytes(file.begin(), file.end());
    };
    table->Get("key");
    table->Exists("key");
    const Engine::Value arguments[] = {Engine::Value(1), Engine::Value("two")};
    // A text asking for an argument that is not given is an error the caller hears.
    const auto format = [&](const std::string& key) {
        try {
            table->Format(key, arguments);
        } catch (const Engine::Error&) {
        }
    };
    format("key");
    for (const std::string& language : table->knownLanguages()) table->SetLanguage(language);
    for (const auto& [key, text] : table->dictionary()) format(std::string(key));
}

void BaseData(Fuzz::Input file) {
    const std::string text(Fuzz::Text(file));
    BaseDataManager tables({.readText = [&text](const std::string&) -> std::optional<std::string> { return text; },
                            .currentLanguage = [] { return std::string("en"); }});
    try {
        tables.getBaseDataMap("fuzz", true);
        tables.getBaseDataNum("fuzz");
        if (const Engine::Ref<Engine::ArrayList> rows = tables.getBaseDataLOAry("fuzz")) {
            for (std::int32_t i = 0; i < rows->Count() && i < 8; ++i) rows->Get(i);
        }
        tables.getBaseDataLO("fuzz", Engine::Value(1));
        tables.getBaseDataLO("fuzz", Engine::Value("1"));
    } catch (const std::exception&) {
    }
}

}  // namespace

FUZZ_TARGET(tables) {
    if (input.empty()) return;
    const bool localization = (input[0] & 1) == 0;
    input = input.subspan(1);
    if (localization)
        Localization(input);
    else
        BaseData(input);
}
