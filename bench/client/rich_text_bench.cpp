#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/text/rich/rich_label.h"
#include "client/text/rich/rich_label_manager.h"
#include "client/ui/toolkit/widget_label.h"
#include "engine/gpu/context.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <string>

using namespace Engine;
using GameFrameWork::RichLabel;
using GameFrameWork::RichLabelManager;

namespace {

// A chat line of `length` characters: a coloured name, words, an emoji and a link.
std::string ChatLine(std::size_t length) {
    std::string line = "[#C12]Commander[#CEND]: meet at the north gate <sprite=3> ";
    const std::string link = R"([#LINK({"key":"pos","params":"12,40"})]here[#LEND] )";
    const std::string words = "before the scouts come back with news ";
    std::size_t shown = 0;  // Characters that print, markup aside.
    line += link;
    shown = 39;
    while (shown < length) {
        const std::size_t take = std::min(words.size(), length - shown);
        line += words.substr(0, take);
        shown += take;
    }
    return line;
}

}  // namespace

BENCH(richtext) {
    Bench::RegisterGameTypes();
    Gpu::Context context({.width = 4, .height = 4});  // Nothing is drawn: the target is the CPU side.
    Ref<SceneObject> root = SceneObject::Create("UI Root");
    RichLabelManager& manager = RichLabelManager::instance();

    // Each line has a label of its own, so that measuring in turns does not trade pieces between them.
    auto layout = [&](const std::string& line) {
        Ref<SceneObject> holder = SceneObject::Create("chat line");
        holder->transform().SetParent(&root->transform(), false);
        RichLabel* label = holder->AddComponent<RichLabel>();
        label->SetWidth(300);
        return [&manager, label, line] {
            manager.ClearAllCache();  // Every run lays the line out anew.
            label->SetText(line);
        };
    };
    const std::string line120 = ChatLine(120), line480 = ChatLine(480);
    Bench::Ratio("uncached layout of a 480-character line / of a 120-character line", layout(line480), layout(line120),
                 5);

    // The floor: one plain label printing the same line once, with no wrapping into pieces.
    Ref<SceneObject> plainHolder = SceneObject::Create("plain");
    plainHolder->transform().SetParent(&root->transform(), false);
    WidgetLabel* plain = plainHolder->AddComponent<WidgetLabel>();
    plain->SetOverflowMethod(WidgetLabel::Overflow::ResizeFreely);
    const std::string stripped = RichLabelManager::FormatColorCode(line120);
    int flip = 0;
    Bench::Ratio(
        "uncached layout of a 120-character chat line / one plain label printing it", layout(line120),
        [&] { plain->SetText(stripped + (++flip % 2 ? " " : "")); }, 4);
    Player::Shutdown();
}
