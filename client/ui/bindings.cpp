#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_draw_call.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_root.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/toolkit/widget_texture.h"
#include "client/ui/ui_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

void WidgetRect::Reflect(TypeBuilder<WidgetRect>& type) {
    using R = WidgetRect;
    type.Base<Behaviour>()
        .Field("toRemove", &R::toRemove)
        .Field("updateAnchors", &R::updateAnchors)
        .Property("alpha", &R::alpha, &R::SetAlpha)
        .Property("finalAlpha", &R::finalAlpha)
        .Property("isAnchored", &R::isAnchored)
        .Method("ResetAnchors", &R::ResetAnchors)
        .Method("UpdateAnchors", &R::UpdateAnchors)
        .Method("SetAnchor", +[](R& rect, Transform* target) { rect.SetAnchor(target); })
        .Method("SetAnchor", +[](R& rect, Transform* target, int left, int bottom, int right, int top) {
            rect.SetAnchor(target, left, bottom, right, top);
        })
        .Static("StaticUpdate", &R::StaticUpdate);
}

void WidgetElement::Reflect(TypeBuilder<WidgetElement>& type) {
    using W = WidgetElement;
    type.Base<WidgetRect>()
        .Property("color", &W::color, &W::SetColor)
        .Property("pivot", &W::pivot, &W::SetPivot)
        .Property("depth", &W::depth, &W::SetDepth)
        .Property("width", &W::width, &W::SetWidth)
        .Property("height", &W::height, &W::SetHeight)
        .Property("raycastDepth", &W::raycastDepth)
        .Property("material", &W::material, &W::SetMaterial)
        .Property("mainTexture", &W::mainTexture)
        .Property("panel", &W::panel)
        .Property("minWidth", &W::minWidth)
        .Property("minHeight", &W::minHeight)
        .Property("preferredWidth", &W::preferredWidth)
        .Property("preferredHeight", &W::preferredHeight)
        .Property("flexibleWidth", &W::preferredWidth)
        .Property("flexibleHeight", &W::preferredHeight)
        .Property("layoutPriority", &W::layoutPriority)
        .Field("autoResizeBoxCollider", &W::autoResizeBoxCollider)
        .Field("hasLabel", &W::hasLabel)
        .Field("addWnum", &W::addWnum)
        .Method("SetDimensions", &W::SetDimensions)
        .Method("SetRect", &W::SetRect)
        .Method("MarkAsChanged", &W::MarkAsChanged)
        .Method("Invalidate", &W::Invalidate)
        .Method("OnPreFill", &W::OnPreFill)
        .Method("OnRemove", &W::RemoveFromPanel)
        .Method("widthchange", &W::widthchange)
        .Method("SetColorNoAlpha", &W::SetColorNoAlpha);
}

void WidgetWidget::Reflect(TypeBuilder<WidgetWidget>& type) { type.Base<WidgetElement>().Constructor<>(); }

void WidgetBoxCollider::Reflect(TypeBuilder<WidgetBoxCollider>& type) {
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("center", &WidgetBoxCollider::center)
        .Field("size", &WidgetBoxCollider::size);
}

void WidgetDrawCall::Reflect(TypeBuilder<WidgetDrawCall>& type) {
    type.Base<Renderer>()
        .Constructor<>()
        .ReadOnly("depthStart", &WidgetDrawCall::depthStart)
        .ReadOnly("depthEnd", &WidgetDrawCall::depthEnd)
        .ReadOnly("renderQueue", &WidgetDrawCall::renderQueue)
        .Property("dynamicMaterial", &WidgetDrawCall::dynamicMaterial)
        .StaticProperty("activeCount", &WidgetDrawCall::activeCount);
}

void WidgetPanel::Reflect(TypeBuilder<WidgetPanel>& type) {
    using P = WidgetPanel;
    type.Base<WidgetRect>()
        .Constructor<>()
        .Property("depth", &P::depth, &P::SetDepth)
        .Property("clipping", &P::clipping, &P::SetClipping)
        .Property("baseClipRegion", &P::baseClipRegion, &P::SetBaseClipRegion)
        .Property("finalClipRegion", &P::finalClipRegion)
        .Property("clipOffset", &P::clipOffset, &P::SetClipOffset)
        .Field("clipSoftness", &P::clipSoftness)
        .Field("clipTexture", &P::clipTexture)
        .Field("renderQueue", &P::renderQueue)
        .Field("startingRenderQueue", &P::startingRenderQueue)
        .Field("sortingOrder", &P::sortingOrder)
        .Field("widgetsAreStatic", &P::widgetsAreStatic)
        .Field("canResetSvPosition", &P::canResetSvPosition)
        .Property("hasClipping", &P::hasClipping)
        .Property("clipCount", &P::clipCount)
        .Method("IsVisible", &P::IsVisible)
        .Method("Refresh", &P::Refresh)
        .Method("SimpleRefresh", &P::SimpleRefresh)
        .Method("RebuildAllDrawCalls", &P::RebuildAllDrawCalls)
        .Method("addRenderQueueManage", &P::addRenderQueueManage)
        .Method("removeRenderQueueManage", &P::removeRenderQueueManage)
        .Static("StaticLateUpdate", &P::StaticLateUpdate)
        .Static("Custom_LateUpdate", &P::Custom_LateUpdate)
        .Static("Find", +[](Transform* start) { return P::Find(start, false); });
}

void WidgetAtlas::Reflect(TypeBuilder<WidgetAtlas>& type) {
    using A = WidgetAtlas;
    type.Base<Object>()
        .Field("name", &A::name)
        .Field("pixelSize", &A::pixelSize)
        .Field("replacement", &A::replacement)
        .Field("materialPath", &A::materialPath)
        .Field("assetsPath", &A::assetsPath)
        .Field("showMaterialPath", &A::showMaterialPath)
        .Field("materialTextureWidth", &A::materialTextureWidth)
        .Field("materialTextureHeight", &A::materialTextureHeight)
        .Field("_useMaterialPath", &A::_useMaterialPath)
        .Property("texture", &A::texture)
        .Property("spriteMaterial", &A::spriteMaterial, &A::SetSpriteMaterial)
        .Method("MarkAsChangedByUI", &A::MarkAsChangedByUI)
        .Method("RefreshMaterial", &A::RefreshMaterial)
        .Method("CheckMaterial", &A::CheckMaterial)
        .Method("CheckIsLowScale", &A::CheckIsLowScale)
        .Method("CheckTextureLowScale", &A::CheckTextureLowScale)
        .Method("SetSpriteMaterial", &A::SetSpriteMaterial)
        .Method("LoadMaterialCallBack", &A::LoadMaterialCallBack)
        .Method("GetListOfSprites", &A::GetListOfSprites)
        .Static("Parse", +[](const std::string& json, Texture* texture, const std::string& name) {
            return A::Parse(json, Ref<Texture>(texture), name);
        })
        .StaticProperty("atlasLoadCompleteMap", +[] {
            std::vector<std::string> paths;
            for (const auto& [path, atlas] : A::atlasLoadCompleteMap()) paths.push_back(path);
            return paths;
        });
}

void WidgetBasicSprite::Reflect(TypeBuilder<WidgetBasicSprite>& type) {
    using S = WidgetBasicSprite;
    type.Base<WidgetElement>()
        .Property("type", &S::type, &S::SetType)
        .Property("flip", &S::flip, &S::SetFlip)
        .Property("fillDirection", &S::fillDirection, &S::SetFillDirection)
        .Property("fillAmount", &S::fillAmount, &S::SetFillAmount)
        .Property("invert", &S::invert, &S::SetInvert)
        .Field("fillCenter", &S::fillCenter);
}

void WidgetSprite::Reflect(TypeBuilder<WidgetSprite>& type) {
    using S = WidgetSprite;
    type.Base<WidgetBasicSprite>()
        .Constructor<>()
        .Property("atlas", &S::atlas, &S::SetAtlas)
        .Property("spriteName", &S::spriteName, &S::SetSpriteName)
        .Field("isTransOver", &S::isTransOver)
        .StaticField("IsTrans", &S::IsTrans)
        .Method("MakePixelPerfect", &S::MakePixelPerfect)
        .Method("SetFillAmout", &S::SetFillAmout)
        .Method("SetChange", &S::SetChange)
        .Method("CheckWebUIHandler", &S::CheckWebUIHandler)
        .Method("transImg", &S::transImg);
}

void WidgetTexture::Reflect(TypeBuilder<WidgetTexture>& type) {
    using T = WidgetTexture;
    type.Base<WidgetBasicSprite>()
        .Constructor<>()
        .Property("mainTexture", &T::mainTexture, &T::SetMainTexture)
        .Property("shader", &T::shader, &T::SetShader)
        .Property("uvRect", &T::uvRect, &T::SetUVRect)
        .Field("border", &T::border)
        .Method("MakePixelPerfect", &T::MakePixelPerfect);
}

void WidgetLabel::Reflect(TypeBuilder<WidgetLabel>& type) {
    using L = WidgetLabel;
    type.Base<WidgetElement>()
        .Constructor<>()
        .Property("text", &L::text, &L::SetText)
        .Property("processedText", &L::processedText)
        .Property("fontSize", &L::fontSize, &L::SetFontSize)
        .Property("alignment", &L::alignment, &L::SetAlignment)
        .Property("overflowMethod", &L::overflowMethod, &L::SetOverflowMethod)
        .Property("maxLineCount", &L::maxLineCount, &L::SetMaxLineCount)
        .Property("spacingX", &L::spacingX, &L::SetSpacingX)
        .Property("spacingY", &L::spacingY, &L::SetSpacingY)
        .Property("supportEncoding", &L::supportEncoding, &L::SetSupportEncoding)
        .Property("effectStyle", &L::effectStyle, &L::SetEffectStyle)
        .Property("effectColor", &L::effectColor, &L::SetEffectColor)
        .Property("effectDistance", &L::effectDistance, &L::SetEffectDistance)
        .Property("printedSize", &L::printedSize)
        .Property("IsNeedArabTrans", &L::IsNeedArabTrans, &L::SetIsNeedArabTrans)
        .Field("IsHasWidgetInputComponment", &L::IsHasWidgetInputComponment)
        .StaticField("IsTrans", &L::IsTrans)
        .Method("GetUrlAtPosition", &L::GetUrlAtPosition)
        .Method("GetCharacterIndexAtPosition", &L::GetCharacterIndexAtPosition)
        .Method("ProcessText", &L::ProcessText)
        .Method("reSetChange", &L::reSetChange)
        .Method("ReChangeTransData", &L::ReChangeTransData)
        .Method("ReChangeTransData2", &L::ReChangeTransData2)
        .Method("ReChangeTransData3", &L::ReChangeTransData3)
        .Method("InitResetAlignment", &L::InitResetAlignment)
        .Method("GetIsTransStr", &L::GetIsTransStr);
}

void WidgetRoot::Reflect(TypeBuilder<WidgetRoot>& type) {
    using R = WidgetRoot;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("scalingStyle", &R::scalingStyle)
        .Field("manualWidth", &R::manualWidth)
        .Field("manualHeight", &R::manualHeight)
        .Field("minimumHeight", &R::minimumHeight)
        .Field("maximumHeight", &R::maximumHeight)
        .Field("fitWidth", &R::fitWidth)
        .Field("fitHeight", &R::fitHeight)
        .Property("activeHeight", &R::activeHeight)
        .Property("pixelSizeAdjustment", &R::pixelSizeAdjustment)
        .Method("UpdateScale", &R::UpdateScale);
}

void RegisterUiTypes(Registry& registry) {
    registry.Enum<WidgetPivot>("Client.WidgetElement.Pivot")
        .Item("TopLeft", WidgetPivot::TopLeft)
        .Item("Top", WidgetPivot::Top)
        .Item("TopRight", WidgetPivot::TopRight)
        .Item("Left", WidgetPivot::Left)
        .Item("Center", WidgetPivot::Center)
        .Item("Right", WidgetPivot::Right)
        .Item("BottomLeft", WidgetPivot::BottomLeft)
        .Item("Bottom", WidgetPivot::Bottom)
        .Item("BottomRight", WidgetPivot::BottomRight);
    registry.Enum<WidgetRect::AnchorUpdate>("Client.WidgetRect.AnchorUpdate")
        .Item("OnEnable", WidgetRect::AnchorUpdate::OnEnable)
        .Item("OnUpdate", WidgetRect::AnchorUpdate::OnUpdate)
        .Item("OnStart", WidgetRect::AnchorUpdate::OnStart)
        .Item("OnChanged", WidgetRect::AnchorUpdate::OnChanged);
    registry.Enum<WidgetPanel::Clipping>("Client.WidgetPanel.Clipping")
        .Item("None", WidgetPanel::Clipping::None)
        .Item("TextureMask", WidgetPanel::Clipping::TextureMask)
        .Item("SoftClip", WidgetPanel::Clipping::SoftClip)
        .Item("ConstrainButDontClip", WidgetPanel::Clipping::ConstrainButDontClip);
    registry.Enum<WidgetPanel::RenderQueue>("Client.WidgetPanel.RenderQueue")
        .Item("Automatic", WidgetPanel::RenderQueue::Automatic)
        .Item("StartAt", WidgetPanel::RenderQueue::StartAt)
        .Item("Explicit", WidgetPanel::RenderQueue::Explicit);
    registry.Enum<WidgetBasicSprite::Type>("Client.WidgetBasicSprite.Type")
        .Item("Simple", WidgetBasicSprite::Type::Simple)
        .Item("Sliced", WidgetBasicSprite::Type::Sliced)
        .Item("Tiled", WidgetBasicSprite::Type::Tiled)
        .Item("Filled", WidgetBasicSprite::Type::Filled)
        .Item("Advanced", WidgetBasicSprite::Type::Advanced);
    registry.Enum<WidgetBasicSprite::Flip>("Client.WidgetBasicSprite.Flip")
        .Item("Nothing", WidgetBasicSprite::Flip::Nothing)
        .Item("Horizontally", WidgetBasicSprite::Flip::Horizontally)
        .Item("Vertically", WidgetBasicSprite::Flip::Vertically)
        .Item("Both", WidgetBasicSprite::Flip::Both);
    registry.Enum<WidgetBasicSprite::FillDirection>("Client.WidgetBasicSprite.FillDirection")
        .Item("Horizontal", WidgetBasicSprite::FillDirection::Horizontal)
        .Item("Vertical", WidgetBasicSprite::FillDirection::Vertical)
        .Item("Radial90", WidgetBasicSprite::FillDirection::Radial90)
        .Item("Radial180", WidgetBasicSprite::FillDirection::Radial180)
        .Item("Radial360", WidgetBasicSprite::FillDirection::Radial360);
    registry.Enum<WidgetText::Alignment>("Client.WidgetLabel.Alignment")
        .Item("Automatic", WidgetText::Alignment::Automatic)
        .Item("Left", WidgetText::Alignment::Left)
        .Item("Center", WidgetText::Alignment::Center)
        .Item("Right", WidgetText::Alignment::Right)
        .Item("Justified", WidgetText::Alignment::Justified);
    registry.Enum<WidgetLabel::Overflow>("Client.WidgetLabel.Overflow")
        .Item("ShrinkContent", WidgetLabel::Overflow::ShrinkContent)
        .Item("ClampContent", WidgetLabel::Overflow::ClampContent)
        .Item("ResizeFreely", WidgetLabel::Overflow::ResizeFreely)
        .Item("ResizeHeight", WidgetLabel::Overflow::ResizeHeight);
    registry.Enum<WidgetLabel::Effect>("Client.WidgetLabel.Effect")
        .Item("None", WidgetLabel::Effect::None)
        .Item("Shadow", WidgetLabel::Effect::Shadow)
        .Item("Outline", WidgetLabel::Effect::Outline)
        .Item("Outline8", WidgetLabel::Effect::Outline8);
    registry.Enum<WidgetRoot::Scaling>("Client.WidgetRoot.Scaling")
        .Item("Flexible", WidgetRoot::Scaling::Flexible)
        .Item("Constrained", WidgetRoot::Scaling::Constrained)
        .Item("ConstrainedOnMobiles", WidgetRoot::Scaling::ConstrainedOnMobiles);
    registry.Add<WidgetRect>("Client.WidgetRect");
    registry.Add<WidgetElement>("Client.WidgetElement");
    registry.Add<WidgetWidget>("Client.WidgetWidget");
    registry.Add<WidgetBoxCollider>("Client.WidgetBoxCollider");
    registry.Add<WidgetDrawCall>("Client.WidgetDrawCall");
    registry.Add<WidgetPanel>("Client.WidgetPanel");
    registry.Add<WidgetAtlas>("Client.WidgetAtlas");
    registry.Add<WidgetBasicSprite>("Client.WidgetBasicSprite");
    registry.Add<WidgetSprite>("Client.WidgetSprite");
    registry.Add<WidgetTexture>("Client.WidgetTexture");
    registry.Add<WidgetLabel>("Client.WidgetLabel");
    registry.Add<WidgetRoot>("Client.WidgetRoot");
}
