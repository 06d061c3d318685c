/*
 * Fills an emoji record with its defaults, wraps a laid-out text piece in the toolkit's codes, and
 * orders boxed integers. The wrapping depends on the runtime type of the object in `otherInfo`;
 * colour tags are resolved through the one `RichLabelManager`.
 */
#include "client/text/rich/rich_text_vo.h"

#include "client/text/rich/rich_label_manager.h"
#include "engine/base/error.h"

namespace GameFrameWork {

// `index`, `name` and the start position keep their values, so a reused record needs them set
// separately.
void RichEDataVO::Init(std::string sprite) {
    width = height = naturalSize;
    resWidth = resHeight = naturalSize;
    baseKey.clear();
    spriteName = std::move(sprite);
}

// A link with text "Hi", no colour tag and a red default gives "[FF0000][url=" + `linkId` +
// "]Hi[/url][-]"; with `addInfo`, "[u]" and "[/u]" go outside all of that.
std::string RichStringVO::GetStringInfo(const Engine::Color& defaultColor, const Engine::Value& addInfo) const {
    Engine::Object* info = otherInfo.AsObject();
    const auto* link = dynamic_cast<const RichLinkTextVO*>(info);
    const auto* plain = dynamic_cast<const RichColorTextVO*>(info);
    if (!link && !plain) return str;
    const std::string& tag = link ? link->color : plain->color;
    const std::string color = tag.empty() ? RichLabelManager::ColorToColorString(defaultColor)
                                          : RichLabelManager::instance().GetColorById(tag);
    if (!link) return "[" + color + "]" + str + "[-]";
    std::string text = "[" + color + "][url=" + link->linkId + "]" + str + "[/url][-]";
    if (!addInfo.IsNone()) text = "[u]" + text + "[/u]";
    return text;
}

namespace {
std::int32_t BoxedInt(const Engine::Value& value) {
    if (value.kind() != Engine::ValueKind::Int32) throw Engine::Error("the comparer takes 32-bit integers");
    return value.AsInt32();
}
}  // namespace

// Equal values give -1 in either argument order, so this can't be used to test for equality.
std::int32_t CommomCompare::Compare(const Engine::Value& x, const Engine::Value& y) const {
    return BoxedInt(x) > BoxedInt(y) ? 1 : -1;
}
std::int32_t DescentCompare::Compare(const Engine::Value& x, const Engine::Value& y) const {
    return BoxedInt(x) > BoxedInt(y) ? -1 : 1;
}
std::int32_t RichKeyCompare::Compare(const Engine::Value& x, const Engine::Value& y) const {
    return BoxedInt(x) > BoxedInt(y) ? 1 : -1;
}

}  // namespace GameFrameWork
