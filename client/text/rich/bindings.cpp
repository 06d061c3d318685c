/*
 * Declares which members of the rich text types can be reached by name through reflection, as
 * scripts do, and registers those types. The quoted strings are the names used from outside and
 * are independent of the C++ names beside them: a C++ member can be renamed, but a changed string
 * breaks the callers that use it. Entries point straight at a member, or go through a lambda where
 * a handle, a reference or a signature has to be adapted first.
 */
#include "client/text/rich/rich_label.h"
#include "client/text/rich/rich_label_manager.h"
#include "client/text/rich/rich_text_vo.h"
#include "client/text/rich/rich_types.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/reflect/registry.h"
#include "engine/script/lua_reference.h"

namespace GameFrameWork {

void RichColorTextVO::Reflect(Engine::TypeBuilder<RichColorTextVO>& type) {
    using V = RichColorTextVO;
    // `isNewLine` marks a part that opens a new line, as DoBrHandler sets it; `color` keeps the
    // whole colour tag as written, not a colour value.
    type.Constructor<>().Field("isNewLine", &V::isNewLine).Field("content", &V::content).Field("color", &V::color);
}

void RichLinkTextVO::Reflect(Engine::TypeBuilder<RichLinkTextVO>& type) {
    using V = RichLinkTextVO;
    // `source` is the whole link tag, `linkId` and `content` the two groups matched inside it.
    // When a break cuts a link in two, both parts carry the same `linkId` and `source`.
    type.Constructor<>()
        .Field("isNewLine", &V::isNewLine)
        .Field("linkId", &V::linkId)
        .Field("content", &V::content)
        .Field("color", &V::color)
        .Field("source", &V::source);
}

void RichEDataVO::Reflect(Engine::TypeBuilder<RichEDataVO>& type) {
    using V = RichEDataVO;
    // `Init` takes the digits of the emoji tag as text. The layout sets `index` and `name`, calls
    // `Init`, and fills in `startX` when the emoji gets its place on a line.
    type.Constructor<>()
        .Field("index", &V::index)
        .Field("name", &V::name)
        .Field("width", &V::width)
        .Field("height", &V::height)
        .Field("startX", &V::startX)
        .Field("startY", &V::startY)
        .Field("baseKey", &V::baseKey)
        .Field("spriteName", &V::spriteName)
        .Field("resWidth", &V::resWidth)
        .Field("resHeight", &V::resHeight)
        .Method("Init", &V::Init);
}

void RichStringVO::Reflect(Engine::TypeBuilder<RichStringVO>& type) {
    using V = RichStringVO;
    // The indices count UTF-16 units within the part as it is printed, not bytes of `str`.
    // `endIndex` is the first unit of the last character, so it is inclusive. `otherInfo` holds
    // the part that the run came from.
    type.Constructor<>()
        .Field("str", &V::str)
        .Field("startIndex", &V::startIndex)
        .Field("endIndex", &V::endIndex)
        .Field("otherInfo", &V::otherInfo)
        .Field("startX", &V::startX)
        .Field("startY", &V::startY)
        .Field("width", &V::width)
        .Field("height", &V::height)
        .Method("GetStringInfo", &V::GetStringInfo);
}

void RichLineVO::Reflect(Engine::TypeBuilder<RichLineVO>& type) {
    using V = RichLineVO;
    // `list` holds the line's text runs and emoji in the order they were laid out.
    type.Constructor<>()
        .Field("width", &V::width)
        .Field("height", &V::height)
        .Field("index", &V::index)
        .Field("list", &V::list);
}

void CommomCompare::Reflect(Engine::TypeBuilder<CommomCompare>& type) {
    type.Constructor<>().Method("Compare", &CommomCompare::Compare);
}
void DescentCompare::Reflect(Engine::TypeBuilder<DescentCompare>& type) {
    type.Constructor<>().Method("Compare", &DescentCompare::Compare);
}
void RichKeyCompare::Reflect(Engine::TypeBuilder<RichKeyCompare>& type) {
    type.Constructor<>().Method("Compare", &RichKeyCompare::Compare);
}

void RichLabelManager::Reflect(Engine::TypeBuilder<RichLabelManager>& type) {
    using M = RichLabelManager;
    // No constructor is declared, so a script works on the same manager as the C++ side and shares
    // its caches and link handlers. The pattern constants are read from the patterns themselves,
    // so a change to a pattern reaches the scripts too.
    type.StaticProperty(
            "intance", +[] { return Engine::Ref<M>(&M::instance()); })
        .Constant("colorReg", colorReg.text())
        .Constant("colorEndReg", colorEndReg.text())
        .Constant("linkReg", linkReg.text())
        .Constant("linkStarReg", linkStarReg.text())
        .Constant("linkEndReg", linkEndReg.text())
        .Constant("emojReg", emojReg.text())
        .Constant("arabEmojReg", arabEmojReg.text())
        .Constant("brReg", brReg.text())
        .Constant("nReg", nReg.text())
        .Constant("sharpReg", sharpReg.text())
        .Constant("widgetCodeReg", widgetCodeReg.text())
        .Property(
            "labelObj", +[](const M& m) { return m.labelObj.get(); })
        .Method(
            "GetTextWidth",
            // Fonts are not script values: scripts measure in the font last used.
            +[](M& m, const std::string& value, std::int32_t fontSize, const Engine::Value&, std::int32_t style) {
                // The third argument is accepted but not read, so that `style` keeps its place as
                // the fourth.
                return m.GetTextWidth(value, fontSize, nullptr, style);
            })
        .Method("AddStringToCache", &M::AddStringToCache)
        .Method("GetStringMapFromCache", &M::GetStringMapFromCache)
        .Method("ClearAll", &M::ClearAll)
        .Method("ClearAllCache", &M::ClearAllCache)
        .Method(
            "RegisterLinkKeyHandler",
            +[](M& m, const std::string& key, const Engine::Ref<Engine::LuaFunction>& f) {
                // The lambda fixes the second argument as a script function. On a click, RichLabel
                // passes the link's "key" and "params" to SendLinkKeyHandler.
                m.RegisterLinkKeyHandler(key, f);
            })
        .Method("SendLinkKeyHandler", &M::SendLinkKeyHandler)
        .Method("RegisterTransKeyValues", &M::RegisterTransKeyValues)
        .Method("TransString", &M::TransString)
        .Method("GetColorById", &M::GetColorById)
        .Static("ColorToColorString", &M::ColorToColorString)
        .Method("ForMatColor", &M::ForMatColor)
        .Static("FormatWidgetCode", &M::FormatWidgetCode)
        .Static("FormatColorCode", &M::FormatColorCode);
}

void LabelObject::Reflect(Engine::TypeBuilder<LabelObject>& type) {
    using P = LabelObject;
    // The handles are opened on each read, so a script gets the object itself, or null once it has
    // been destroyed. There is no constructor because RichLabel makes these pieces and uses them
    // again.
    type.Property(
            "sceneObject", +[](const P& p) { return p.sceneObject.get(); })
        .Property(
            "widgetLabel", +[](const P& p) { return p.widgetLabel.get(); })
        .Method("GetBoxCollider", &P::GetBoxCollider)
        .Method("HideBoxCollider", &P::HideBoxCollider)
        .Method("RealSetActive", &P::RealSetActive);
}

void SpriteObject::Reflect(Engine::TypeBuilder<SpriteObject>& type) {
    using P = SpriteObject;
    // RichLabel takes the sprite back at the next text and may show another emoji on it, so what a
    // script changes on it can outlast the text it was meant for.
    type.Property(
            "sceneObject", +[](const P& p) { return p.sceneObject.get(); })
        .Property(
            "widgetSprite", +[](const P& p) { return p.widgetSprite.get(); })
        .Method("GetBoxCollider", &P::GetBoxCollider)
        .Method("RealSetActive", &P::RealSetActive);
}

void RichLabel::Reflect(Engine::TypeBuilder<RichLabel>& type) {
    using R = RichLabel;
    using Setter = void (R::*)(const std::optional<std::string>&, const Engine::Value&);
    // The `Setter` alias picks the overload with an info value. A script may leave that out; none
    // is filled in, and links then take no clicks. `SetText` and `SetTextWithParam` are two names
    // for this one overload. The plain fields are only stored: a new `fontSize` or `curWidth`
    // shows at the next SetText, which reads them for the layout. `lineMap`, `isArab` and
    // `fixEmoj` are results of that layout, so they are read-only.
    type.Base<WidgetElement>()
        .Constructor<>()
        .Constant("FIX_EMOJI_OFFSET_H", FIX_EMOJI_OFFSET_H)
        .Property(
            "text", +[](const R& r) { return r.text(); },
            +[](R& r, const std::optional<std::string>& value) { r.SetText(value); })
        .Method("SetText", static_cast<Setter>(&R::SetText), Engine::Defaults(Engine::Value()))
        .Method("SetTextWithParam", static_cast<Setter>(&R::SetText), Engine::Defaults(Engine::Value()))
        .Method("SetWidth", &R::SetWidth)
        .Method("GetWidth", &R::GetWidth)
        .Method("GetHeight", &R::GetHeight)
        .Method("GetLineNum", &R::GetLineNum)
        .Method("GetOverLastLineWidth", &R::GetOverLastLineWidth)
        .Property("fontHeight", &R::fontHeight)
        .Property("lastLineWidth", &R::lastLineWidth)
        .Field("fontSize", &R::fontSize)
        .Field("fontStyle", &R::fontStyle)
        .Field("gap", &R::gap)
        .Field("maxLine", &R::maxLine)
        .Field("curWidth", &R::curWidth)
        .Field("labelWidget", &R::labelWidget)
        .Field("iconWidget", &R::iconWidget)
        .Field("textColor", &R::textColor)
        .Field("mEffectStyle", &R::mEffectStyle)
        .Field("mEffectColor", &R::mEffectColor)
        .Field("mFloatSpacingX", &R::mFloatSpacingX)
        .Field("mFloatSpacingY", &R::mFloatSpacingY)
        .Field("uiAtlas", &R::uiAtlas)
        .Field("iconHeight", &R::iconHeight)
        .ReadOnly("fixEmoj", &R::fixEmoj)
        .ReadOnly("isArab", &R::isArab)
        .ReadOnly("lineMap", &R::lineMap)
        .Property("_useLabelList", &R::usedLabels)
        .Property("_useIconList", &R::usedIcons);
}

}  // namespace GameFrameWork

// A type has to be added before code asks for it: TypeOf gives null for an unregistered one, which
// ParseTarget::Of turns into an error. The full names are lookup keys like the member names and
// must stay as they are.
void RegisterRichTextTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Add<RichColorTextVO>("Client.GameFrameWork.RichColorTextVO");
    registry.Add<RichLinkTextVO>("Client.GameFrameWork.RichLinkTextVO");
    registry.Add<RichEDataVO>("Client.GameFrameWork.RichEDataVO");
    registry.Add<RichStringVO>("Client.GameFrameWork.RichStringVO");
    registry.Add<RichLineVO>("Client.GameFrameWork.RichLineVO");
    registry.Add<CommomCompare>("Client.GameFrameWork.CommomCompare");
    registry.Add<DescentCompare>("Client.GameFrameWork.DescentCompare");
    registry.Add<RichKeyCompare>("Client.GameFrameWork.RichKeyCompare");
    registry.Add<RichLabelManager>("Client.GameFrameWork.RichLabelManager");
    registry.Add<LabelObject>("Client.GameFrameWork.LabelObject");
    registry.Add<SpriteObject>("Client.GameFrameWork.SpriteObject");
    registry.Add<RichLabel>("Client.GameFrameWork.RichLabel");
}
