// Rich-text markup: laid out by a rich label (colours, links, emoji, breaks, wrapping, right to left) and put
// through the markup's text helpers. The first byte picks the width and the direction; the rest is the text.
#include "client/text/rich/rich_label.h"
#include "client/text/rich/rich_label_manager.h"
#include "client/ui/toolkit/widget_root.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/fuzz/fuzz_target.h"

using namespace GameFrameWork;

namespace {

RichLabel& Label() {
    static RichLabel* const label = [] {
        Fuzz::RequireGraphics();
        static const Engine::Ref<Engine::SceneObject> root = Engine::SceneObject::Create("UI Root");
        root->AddComponent<WidgetRoot>();
        const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("rich");
        object->transform().SetParent(&root->transform(), false);
        return object->AddComponent<RichLabel>();
    }();
    return *label;
}

}  // namespace

FUZZ_TARGET(markup) {
    if (input.empty()) return;
    const std::uint8_t options = input[0];
    const std::string text(Fuzz::Text(input.subspan(1)));
    RichLabel& label = Label();
    label.SetWidth(options >> 1);
    label.isArab = options & 1;
    label.maxLine = (options & 2) ? 2 : -1;
    try {
        label.SetText(text, (options & 4) ? Engine::Value("extra") : Engine::Value());
    } catch (const std::exception&) {
    }
    label.GetLineNum();
    RichLabelManager::FormatWidgetCode(text);
    RichLabelManager::FormatColorCode(text);
    RichLabelManager::instance().ClearAllCache();
}
