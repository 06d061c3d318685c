/*
 * Describes the UI toolkit's classes to the engine's registry, so that they can be reached by
 * name. Each Reflect function lists one class's members under strings, and RegisterUiTypes is the
 * entry point that adds the enums, then the classes, then the groups with a registration function
 * of their own. The strings are the outside contract: a C++ member can be renamed freely, but a
 * changed string breaks whoever looks it up. Property goes through a getter and perhaps a setter,
 * while Field and Private bind the member itself. Lambdas stand where a signature needs narrowing,
 * a null check or a choice of overload.
 */
#include "client/assets/atlas/atlas_types.h"
#include "client/ui/canvas/canvas_ui_types.h"
#include "client/ui/controls/controls_types.h"
#include "client/ui/hud/hud_types.h"
#include "client/ui/lists/list_types.h"
#include "client/ui/lua/lua_ui_types.h"
#include "client/ui/render_queue/render_queue_types.h"
#include "client/ui/toolkit/ui_texture_loader.h"
#include "client/ui/toolkit/widget_anchor.h"
#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_button.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_drag_drop.h"
#include "client/ui/toolkit/widget_draw_call.h"
#include "client/ui/toolkit/widget_event_delegate.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_ext.h"
#include "client/ui/toolkit/widget_grid.h"
#include "client/ui/toolkit/widget_input.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_math.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_panel_spring.h"
#include "client/ui/toolkit/widget_popup_list.h"
#include "client/ui/toolkit/widget_progress_bar.h"
#include "client/ui/toolkit/widget_root.h"
#include "client/ui/toolkit/widget_scroll_view.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/toolkit/widget_text.h"
#include "client/ui/toolkit/widget_texture.h"
#include "client/ui/toolkit/widget_toggle.h"
#include "client/ui/toolkit/widget_tools.h"
#include "client/ui/toolkit/widget_tweener.h"
#include "client/ui/toolkit/widget_typewriter.h"
#include "client/ui/ui_types.h"
#include "client/ui/windows/window_types.h"
#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

// No constructor is registered here, nor in WidgetElement, WidgetBasicSprite and WidgetTweener:
// they serve as bases, and the concrete classes built on them register their own.
void WidgetRect::Reflect(TypeBuilder<WidgetRect>& type) {
    using R = WidgetRect;
    // SetAnchor stands twice under one name, told apart by its arguments: a target alone, or a
    // target with four integers in the order left, bottom, right, top. The unary plus turns a
    // lambda without captures into a plain function pointer, whose type carries the signature.
    // finalAlpha and isAnchored have no setter, so they can be read but not assigned.
    type.Base<Behaviour>()
        .Field("toRemove", &R::toRemove)
        .Field("updateAnchors", &R::updateAnchors)
        .Property("alpha", &R::alpha, &R::SetAlpha)
        .Property("finalAlpha", &R::finalAlpha)
        .Property("isAnchored", &R::isAnchored)
        .Method("ResetAnchors", &R::ResetAnchors)
        .Method("UpdateAnchors", &R::UpdateAnchors)
        .Method(
            "SetAnchor", +[](R& rect, Transform* target) { rect.SetAnchor(target); })
        .Method(
            "SetAnchor", +[](R& rect, Transform* target, int left, int bottom, int right,
                             int top) { rect.SetAnchor(target, left, bottom, right, top); })
        .Static("StaticUpdate", &R::StaticUpdate);
}

// The getters of material and mainTexture are virtual, and a pointer to a virtual member calls the
// override of the actual object. Read on a WidgetSdfText, material therefore gives the OrigMat of
// its text, not the _material that mMat reaches.
void WidgetElement::Reflect(TypeBuilder<WidgetElement>& type) {
    using W = WidgetElement;
    // Size, depth, pivot and colour are written through setters, while the Private names bind the
    // stored members: a value put into mWidth does not pass through SetWidth, so nothing that
    // setter does takes place. Use the property to change a live widget. The name OnRemove leads
    // to RemoveFromPanel, so searching the C++ code for the registered name does not find the
    // function.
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
        .Method("SetColorNoAlpha", &W::SetColorNoAlpha)
        .Private("mColor", &W::_color)
        .Private("mPivot", &W::_pivot)
        .Private("mDepth", &W::_depth)
        .Private("mWidth", &W::_width)
        .Private("mHeight", &W::_height)
        .Private("mMat", &W::_material);
}

// Adds nothing to WidgetElement but a constructor, which makes it the plain widget that can be
// created by name.
void WidgetWidget::Reflect(TypeBuilder<WidgetWidget>& type) { type.Base<WidgetElement>().Constructor<>(); }

void WidgetBoxCollider::Reflect(TypeBuilder<WidgetBoxCollider>& type) {
    // Both values are plain fields, so a write changes the member and no setter runs to react to
    // it.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("center", &WidgetBoxCollider::center)
        .Field("size", &WidgetBoxCollider::size);
}

// The material given by dynamicMaterial is the one that WidgetSdfText::OnUpdateDrawCall puts on
// its text, and whose render queue it copies to the sub-mesh materials.
void WidgetDrawCall::Reflect(TypeBuilder<WidgetDrawCall>& type) {
    // The depth range and the render queue are bound as ReadOnly members and dynamicMaterial as a
    // getter without a setter, so a draw call can be inspected by name but not altered through
    // these entries. activeCount is static and is asked of the class, not of one draw call.
    type.Base<Renderer>()
        .Constructor<>()
        .ReadOnly("depthStart", &WidgetDrawCall::depthStart)
        .ReadOnly("depthEnd", &WidgetDrawCall::depthEnd)
        .ReadOnly("renderQueue", &WidgetDrawCall::renderQueue)
        .Property("dynamicMaterial", &WidgetDrawCall::dynamicMaterial)
        .StaticProperty("activeCount", &WidgetDrawCall::activeCount);
}

// A panel extends WidgetRect and not WidgetElement: it has anchors and alpha, but none of the
// widget's size, colour or material entries. Its depth is its own property, separate from a
// widget's depth.
void WidgetPanel::Reflect(TypeBuilder<WidgetPanel>& type) {
    using P = WidgetPanel;
    // Depth, clipping, clip region and clip offset have setters, but clipSoftness, clipTexture,
    // sortingOrder and the two render queue fields are written in place, with nothing run on the
    // change. Find is offered with its second argument fixed to false, so a caller by name passes
    // just the transform to start from. RebuildAllDrawCalls is the call that
    // SdfTextWidget::SetNewFontMat makes after it takes a new material.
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
        .Static(
            "Find", +[](Transform* start) { return P::Find(start, false); })
        .Private("mAlpha", &P::_alpha)
        .Private("mDepth", &P::_depth)
        .Private("mClipping", &P::_clipping)
        .Private("mClipRange", &P::_clipRegion)
        .Private("mClipOffset", &P::_clipOffset);
}

// No constructor is registered for the atlas. Among these entries, Parse is the one that takes an
// atlas's data: the JSON text, its texture and a name.
void WidgetAtlas::Reflect(TypeBuilder<WidgetAtlas>& type) {
    using A = WidgetAtlas;
    // Parse receives a plain Texture pointer and wraps it in a Ref for the C++ function. The
    // sprite material can be set by assigning the property or by calling SetSpriteMaterial, and
    // both ways run the same function. The path and size entries are plain fields, so writing one
    // of them loads or refreshes nothing by itself.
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
        .Static(
            "Parse", +[](const std::string& json, Texture* texture,
                         const std::string& name) { return A::Parse(json, Ref<Texture>(texture), name); })
        .StaticProperty(
            "atlasLoadCompleteMap", +[] {
                // The map stays on the C++ side and the property gives a new list of its keys.
                // With atlases under the paths a and b the result holds a and b, and with an empty
                // map it is an empty list. Changing the list does not touch the map, and a list
                // read earlier does not follow later loads.
                std::vector<std::string> paths;
                // The pair is bound by reference, so walking the map copies no atlas entry; just
                // the path is copied into the list.
                for (const auto& [path, atlas] : A::atlasLoadCompleteMap()) paths.push_back(path);
                return paths;
            });
}

// Holds the drawing settings that WidgetSprite and WidgetTexture have in common. They are
// registered once here, and both classes reach them by naming this one as their base.
void WidgetBasicSprite::Reflect(TypeBuilder<WidgetBasicSprite>& type) {
    using S = WidgetBasicSprite;
    // fillCenter is the one setting here without a setter, so writing it runs no code. The other
    // five go through their setters, and their Private twins go round them: writing mFillAmount
    // skips whatever SetFillAmount does with the value.
    type.Base<WidgetElement>()
        .Property("type", &S::type, &S::SetType)
        .Property("flip", &S::flip, &S::SetFlip)
        .Property("fillDirection", &S::fillDirection, &S::SetFillDirection)
        .Property("fillAmount", &S::fillAmount, &S::SetFillAmount)
        .Property("invert", &S::invert, &S::SetInvert)
        .Field("fillCenter", &S::fillCenter)
        .Private("mType", &S::_type)
        .Private("mFlip", &S::_flip)
        .Private("mFillDirection", &S::_fillDirection)
        .Private("mFillAmount", &S::_fillAmount)
        .Private("mInvert", &S::_invert);
}

void WidgetSprite::Reflect(TypeBuilder<WidgetSprite>& type) {
    using S = WidgetSprite;
    // isTransOver belongs to a single sprite, but IsTrans is a static member: a write to it holds
    // for the whole class at once. The atlas and the sprite name are separate properties with
    // separate setters, so changing both takes two assignments.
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
        .Method("transImg", &S::transImg)
        .Private("mAtlas", &S::_atlas)
        .Private("mSpriteName", &S::_spriteName);
}

// mainTexture is registered again because WidgetElement offers it for reading alone. Here it also
// has a setter, so a texture widget can be given its picture by name.
void WidgetTexture::Reflect(TypeBuilder<WidgetTexture>& type) {
    using T = WidgetTexture;
    // The Private names do not all follow the public ones: uvRect is stored under mRect. border is
    // a plain field and has no setter, unlike the texture, the shader and the UV rectangle.
    type.Base<WidgetBasicSprite>()
        .Constructor<>()
        .Property("mainTexture", &T::mainTexture, &T::SetMainTexture)
        .Property("shader", &T::shader, &T::SetShader)
        .Property("uvRect", &T::uvRect, &T::SetUVRect)
        .Field("border", &T::border)
        .Method("MakePixelPerfect", &T::MakePixelPerfect)
        .Private("mTexture", &T::_texture)
        .Private("mShader", &T::_shader)
        .Private("mRect", &T::_uvRect);
}

// The Private strings and the members behind them differ in places: mOverflow binds _overflow, but
// mMaxLineCount binds _maxLines and mEffectStyle binds _effect. Look an entry up by its string,
// and leave the string alone when the member gets a new name.
void WidgetLabel::Reflect(TypeBuilder<WidgetLabel>& type) {
    using L = WidgetLabel;
    // text is what was assigned, while processedText and printedSize have getters alone and cannot
    // be set. As in the sprite, IsTrans is static and counts for the class, whereas
    // IsNeedArabTrans is set label by label through its setter. IsHasWidgetInputComponment is a
    // plain field, so writing it runs no code.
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
        .Method("GetIsTransStr", &L::GetIsTransStr)
        .Private("mText", &L::_text)
        .Private("mFontSize", &L::_fontSize)
        .Private("mAlignment", &L::_alignment)
        .Private("mOverflow", &L::_overflow)
        .Private("mMaxLineCount", &L::_maxLines)
        .Private("mSpacingX", &L::_spacingX)
        .Private("mSpacingY", &L::_spacingY)
        .Private("mEncoding", &L::_encoding)
        .Private("mEffectStyle", &L::_effect)
        .Private("mEffectColor", &L::_effectColor)
        .Private("mEffectDistance", &L::_effectDistance);
}

// activeHeight and pixelSizeAdjustment are offered as values to read; what can be changed by name
// are the scaling style, the sizes and the two fit switches.
void WidgetRoot::Reflect(TypeBuilder<WidgetRoot>& type) {
    using R = WidgetRoot;
    // The settings are plain fields, so assigning one stores the number and does not call
    // UpdateScale. A caller that changes several of them can assign them all and then call
    // UpdateScale once.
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

// Most of the state is static, so it is read from the class without a camera at hand;
// eventReceiverMask, dragThreshold and Raycast need an instance. Among the static properties,
// selectedObject is the one with a setter. The last event and world positions and isDragging are
// bound as static fields, which leaves them open to being written by name as well.
void WidgetCamera::Reflect(TypeBuilder<WidgetCamera>& type) {
    using C = WidgetCamera;
    // The macro makes one static property for an event list, and its #name turns the list's C++
    // name into the registered string, so renaming a list in the delegates type renames it for
    // callers too. A read builds a new EventObject from the shared delegates object and the chosen
    // list: two reads of onClick give two objects over the same list, so compare or store handlers
    // and not these objects. The macro is undefined right after use to keep it out of the rest of
    // the code.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("eventReceiverMask", &C::eventReceiverMask)
        .Field("dragThreshold", &C::dragThreshold)
        .StaticProperty("current", &C::current)
        .StaticProperty("hoveredObject", &C::hoveredObject)
        .StaticProperty("selectedObject", &C::selectedObject, &C::SetSelectedObject)
        .StaticProperty("pressedObject", &C::pressedObject)
        .StaticProperty(
            "isOverUI", +[] { return C::isOverUI(); })
        .StaticField("lastEventPosition", &C::lastEventPosition)
        .StaticField("lastWorldPosition", &C::lastWorldPosition)
        .StaticField("isDragging", &C::isDragging)
        .Method(
            "Raycast", +[](C& camera, Vector2 screen) { return camera.Raycast(screen); })
        .Static(
            "Notify",
            +[](SceneObject* target, const std::string& event, const Value& value) { C::Notify(target, event, value); })
#define WIDGET_CAMERA_LIST(name) \
    .StaticProperty(             \
        #name, +[] { return MakeRef<EventObject>(Ref<Object>(&C::delegates()), C::delegates().name); })
            WIDGET_CAMERA_LIST(onPress) WIDGET_CAMERA_LIST(onHover) WIDGET_CAMERA_LIST(onSelect)
                WIDGET_CAMERA_LIST(onTooltip) WIDGET_CAMERA_LIST(onClick) WIDGET_CAMERA_LIST(onDoubleClick)
                    WIDGET_CAMERA_LIST(onDragStart) WIDGET_CAMERA_LIST(onDragEnd) WIDGET_CAMERA_LIST(onScroll)
                        WIDGET_CAMERA_LIST(onDrag) WIDGET_CAMERA_LIST(onDragOver) WIDGET_CAMERA_LIST(onDragOut)
                            WIDGET_CAMERA_LIST(onDrop) WIDGET_CAMERA_LIST(onKey);
#undef WIDGET_CAMERA_LIST
}

// Common part of the tweens below: timing, playing and the finish callbacks. It has no constructor
// entry, so a concrete tween has to be created instead.
void WidgetTweener::Reflect(TypeBuilder<WidgetTweener>& type) {
    using T = WidgetTweener;
    // AddOnFinished appends to the list, so a callback added twice is in it twice, and no entry
    // here takes one out again. A caller that reuses a tween should therefore add its callback
    // once, not before every play. tweenFactor can be assigned through its setter, while direction
    // can just be read.
    type.Base<Behaviour>()
        .Field("method", &T::method)
        .Field("style", &T::style)
        .Field("duration", &T::duration)
        .Field("delay", &T::delay)
        .Field("ignoreTimeScale", &T::ignoreTimeScale)
        .Field("tweenGroup", &T::tweenGroup)
        .Property("tweenFactor", &T::tweenFactor, &T::SetTweenFactor)
        .Property("direction", &T::direction)
        .Method(
            "AddOnFinished", +[](T& tween, Delegate<void()> callback) { tween.onFinished.push_back(callback); })
        .Method("PlayForward", &T::PlayForward)
        .Method("PlayReverse", &T::PlayReverse)
        .Method("Play", &T::Play)
        .Method("Toggle", &T::Toggle)
        .Method("ResetToBeginning", &T::ResetToBeginning)
        .Method("Sample", &T::Sample)
        .StaticProperty("current", &T::current);
}

// The end values from and to are registered with the concrete tweens and not with WidgetTweener.
// What is registered for the base is enough to play, toggle or reset a tween, but not to change
// where it leads.
void WidgetTweenPosition::Reflect(TypeBuilder<WidgetTweenPosition>& type) {
    using T = WidgetTweenPosition;
    // worldSpace is found in this tween alone among the seven. Begin is static, so it is called on
    // the class and needs no existing tween.
    type.Base<WidgetTweener>()
        .Constructor<>()
        .Field("from", &T::from)
        .Field("to", &T::to)
        .Field("worldSpace", &T::worldSpace)
        .Static("Begin", &T::Begin);
}
void WidgetTweenScale::Reflect(TypeBuilder<WidgetTweenScale>& type) {
    using T = WidgetTweenScale;
    type.Base<WidgetTweener>().Constructor<>().Field("from", &T::from).Field("to", &T::to).Static("Begin", &T::Begin);
}
// Registers no Begin, unlike the position, scale, alpha and colour tweens: by name, a rotation
// tween is created first and then given its from and to.
void WidgetTweenRotation::Reflect(TypeBuilder<WidgetTweenRotation>& type) {
    using T = WidgetTweenRotation;
    type.Base<WidgetTweener>().Constructor<>().Field("from", &T::from).Field("to", &T::to);
}
void WidgetTweenAlpha::Reflect(TypeBuilder<WidgetTweenAlpha>& type) {
    using T = WidgetTweenAlpha;
    type.Base<WidgetTweener>().Constructor<>().Field("from", &T::from).Field("to", &T::to).Static("Begin", &T::Begin);
}
void WidgetTweenColor::Reflect(TypeBuilder<WidgetTweenColor>& type) {
    using T = WidgetTweenColor;
    type.Base<WidgetTweener>().Constructor<>().Field("from", &T::from).Field("to", &T::to).Static("Begin", &T::Begin);
}
// Like the rotation tween, the width and height tweens offer no Begin and are set up through their
// fields.
void WidgetTweenWidth::Reflect(TypeBuilder<WidgetTweenWidth>& type) {
    using T = WidgetTweenWidth;
    type.Base<WidgetTweener>().Constructor<>().Field("from", &T::from).Field("to", &T::to);
}
void WidgetTweenHeight::Reflect(TypeBuilder<WidgetTweenHeight>& type) {
    using T = WidgetTweenHeight;
    type.Base<WidgetTweener>().Constructor<>().Field("from", &T::from).Field("to", &T::to);
}

void WidgetAnchor::Reflect(TypeBuilder<WidgetAnchor>& type) {
    using A = WidgetAnchor;
    // The settings are plain fields, so a changed offset or side is stored without any call;
    // UpdateAnchor is registered next to them for a caller that wants to run the placement itself.
    // relativeOffset and pixelOffset are two separate values, and ResetPixelOffsetY is named for
    // the second.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("side", &A::side)
        .Field("container", &A::container)
        .Field("uiCamera", &A::uiCamera)
        .Field("relativeOffset", &A::relativeOffset)
        .Field("pixelOffset", &A::pixelOffset)
        .Field("runOnlyOnce", &A::runOnlyOnce)
        .Field("anchorIphoneX", &A::anchorIphoneX)
        .Method("ResetPixelOffsetY", &A::ResetPixelOffsetY)
        .Method("GetOffByPixOff", &A::GetOffByPixOff)
        .Method("UpdateAnchor", &A::UpdateAnchor);
}

// Has neither a base nor a constructor entry: these are static helpers, called on the class.
void WidgetTools::Reflect(TypeBuilder<WidgetTools>& type) {
    // AddChild is registered for a parent with a prefab and for a parent alone. The lambdas pick
    // the C++ overload for each, since the address of an overloaded function alone does not say
    // which one is meant. clipboard reads and writes through a pair of static functions, so it is
    // not a stored field of the class.
    type.StaticField("IsTrans", &WidgetTools::IsTrans)
        .StaticProperty("clipboard", &WidgetTools::clipboard, &WidgetTools::SetClipboard)
        .Static(
            "AddChild", +[](SceneObject* parent, SceneObject* prefab) { return WidgetTools::AddChild(parent, prefab); })
        .Static(
            "AddChild", +[](SceneObject* parent) { return WidgetTools::AddChild(parent); })
        .Static("BroadcastLocalize", &WidgetTools::BroadcastLocalize);
}

// Static helpers again. The two lambdas adapt C++ signatures that do not fit a call by name: one
// takes references, the other gives back a second result.
void WidgetMath::Reflect(TypeBuilder<WidgetMath>& type) {
    type.Static(
            "CalculateRelativeWidgetBounds",
            +[](Transform* relativeTo, Transform* content, bool considerInactive) {
                // The C++ function takes references, and dereferencing a null pointer would be
                // undefined, so a missing transform becomes an error for the caller.
                // Defaults(false) supplies considerInactive when a caller passes the two
                // transforms alone.
                if (!relativeTo || !content) throw Error("CalculateRelativeWidgetBounds needs two transforms");
                return WidgetMath::CalculateRelativeWidgetBounds(*relativeTo, *content, considerInactive);
            },
            Defaults(false))
        .Static("ConstrainRect", &WidgetMath::ConstrainRect)
        .Static("SpringLerp", &WidgetMath::SpringLerp)
        .Static(
            "SpringDampen", +[](Vector3 velocity, float strength, float deltaTime, Vector3& slowed) {
                // velocity is the lambda's own copy, so the caller's argument keeps its value. The
                // copy must be read after this call and not before, or slowed would just repeat
                // the velocity passed in. The caller gets the movement as the return value and the
                // velocity through the last parameter.
                const Vector3 moved = WidgetMath::SpringDampen(velocity, strength, deltaTime);
                slowed = velocity;
                return moved;
            });
}

void WidgetText::Reflect(TypeBuilder<WidgetText>& type) {
    // The text functions are bound directly, without lambdas, and need no label to work on. The
    // alignment enum declared in this class is registered further down under WidgetLabel's name.
    type.StaticField("IsTrans", &WidgetText::IsTrans)
        .Static("StripSymbols", &WidgetText::StripSymbols)
        .Static("HasArabic", &WidgetText::HasArabic)
        .Static("ReverseLines", &WidgetText::ReverseLines);
}

// Separate from the reveal in SdfTextUtil, which has its own speed and state; settings made here
// do not reach that one.
void WidgetTypewriter::Reflect(TypeBuilder<WidgetTypewriter>& type) {
    using T = WidgetTypewriter;
    // onFinished is bound as a field, so callers reach the member itself, whereas WidgetTweener
    // offers an AddOnFinished method for its callbacks. isActive has no setter; Play, Finish and
    // ResetToBeginning are the entries for controlling the effect. transStr is static and is
    // called on the class.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("charsPerSecond", &T::charsPerSecond)
        .Field("delayOnPeriod", &T::delayOnPeriod)
        .Field("delayOnNewLine", &T::delayOnNewLine)
        .Field("onFinished", &T::onFinished)
        .Property("isActive", &T::isActive)
        .Method("ResetToBeginning", &T::ResetToBeginning)
        .Method("Play", &T::Play)
        .Method("Finish", &T::Finish)
        .Static("transStr", &T::transStr);
}

namespace Widget::Scripts::Extend {
void UITextureLoader::Reflect(TypeBuilder<UITextureLoader>& type) {
    using L = UITextureLoader;
    // AssetPath and assetPath differ by one capital letter and do different things: the first
    // assigns through SetAssetPath, the second is the Private name of the stored _assetPath and
    // runs no setter. The switches, such as autoLoad and useAlphaTween, are plain fields.
    // CheckDispose is static and takes no particular loader.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("uiTex", &L::uiTex)
        .Field("makePixelPerfect", &L::makePixelPerfect)
        .Field("autoLoad", &L::autoLoad)
        .Field("useAlphaTween", &L::useAlphaTween)
        .Property("AssetPath", &L::AssetPath, &L::SetAssetPath)
        .Private("assetPath", &L::_assetPath)
        .Method("Load", &L::Load)
        .Method("Remove", &L::Remove)
        .Static("CheckDispose", &L::CheckDispose);
}

// Gives callers by name the simple form of the clip update: one material, one panel and one
// camera. WidgetSdfText::UpdateClip uses the fuller C++ form, with a list of sub-mesh materials
// and the main material as an extra argument.
void WidgetExt::Reflect(TypeBuilder<WidgetExt>& type) {
    type.Static(
        "UpdateClip", +[](WidgetPanel* panel, Camera* camera, Material* material) {
            // Panel and camera are dereferenced in the next statement, so null must stop here.
            // WidgetSdfText::UpdateClip meets the same case by returning quietly, but a caller by
            // name gets an error.
            if (!panel || !camera || !material) throw Error("UpdateClip needs a panel, a camera and a material");
            // The braces make a list of one from the single material, as the C++ function takes
            // several.
            WidgetExt::UpdateClip({material}, *panel, *camera);
        });
}
}  // namespace Widget::Scripts::Extend

// Adds the enums first, then the classes, with WidgetRect, WidgetElement, WidgetBasicSprite and
// WidgetTweener ahead of the classes built on them; put a new class below its base.
// RegisterSdfTextTypes is not called here and has to run after this function, because
// WidgetSdfText extends WidgetElement.
void RegisterUiTypes(Registry& registry) {
    // The enum is declared outside any class in C++, but its registered name places it inside
    // WidgetElement, which has the pivot property. Items are matched by their strings, so a new
    // pivot value needs an Item line before it can be used by name.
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
    // Nested enums are registered under the dotted name of their class, and the item strings
    // repeat the C++ enumerators.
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
    // Names the panel's way of choosing render queues. It is not the queue number itself, which
    // materials carry and OnUpdateDrawCall copies.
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
    // The neutral item is called Nothing here, whereas Clipping, Effect, DragEffect and Sorting
    // call theirs None; a lookup of None in Flip finds no item.
    registry.Enum<WidgetBasicSprite::Flip>("Client.WidgetBasicSprite.Flip")
        .Item("Nothing", WidgetBasicSprite::Flip::Nothing)
        .Item("Horizontally", WidgetBasicSprite::Flip::Horizontally)
        .Item("Vertically", WidgetBasicSprite::Flip::Vertically)
        .Item("Both", WidgetBasicSprite::Flip::Both);
    // WidgetProgressBar has a FillDirection of its own with different items, registered below. The
    // class part of the name keeps the two apart.
    registry.Enum<WidgetBasicSprite::FillDirection>("Client.WidgetBasicSprite.FillDirection")
        .Item("Horizontal", WidgetBasicSprite::FillDirection::Horizontal)
        .Item("Vertical", WidgetBasicSprite::FillDirection::Vertical)
        .Item("Radial90", WidgetBasicSprite::FillDirection::Radial90)
        .Item("Radial180", WidgetBasicSprite::FillDirection::Radial180)
        .Item("Radial360", WidgetBasicSprite::FillDirection::Radial360);
    // Declared in WidgetText but registered under WidgetLabel, so callers must ask for
    // Client.WidgetLabel.Alignment. Moving the enum to another C++ class would not change that
    // name.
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
    // Shadow, Outline and Outline8 are separate choices, not flags to combine: a label's
    // effectStyle holds one of them at a time.
    registry.Enum<WidgetLabel::Effect>("Client.WidgetLabel.Effect")
        .Item("None", WidgetLabel::Effect::None)
        .Item("Shadow", WidgetLabel::Effect::Shadow)
        .Item("Outline", WidgetLabel::Effect::Outline)
        .Item("Outline8", WidgetLabel::Effect::Outline8);
    registry.Enum<WidgetRoot::Scaling>("Client.WidgetRoot.Scaling")
        .Item("Flexible", WidgetRoot::Scaling::Flexible)
        .Item("Constrained", WidgetRoot::Scaling::Constrained)
        .Item("ConstrainedOnMobiles", WidgetRoot::Scaling::ConstrainedOnMobiles);
    // Four directions along the two axes; unlike the sprite's enum of the same short name, there
    // are no radial ones.
    registry.Enum<WidgetProgressBar::FillDirection>("Client.WidgetProgressBar.FillDirection")
        .Item("LeftToRight", WidgetProgressBar::FillDirection::LeftToRight)
        .Item("RightToLeft", WidgetProgressBar::FillDirection::RightToLeft)
        .Item("BottomToTop", WidgetProgressBar::FillDirection::BottomToTop)
        .Item("TopToBottom", WidgetProgressBar::FillDirection::TopToBottom);
    registry.Enum<WidgetInput::InputType>("Client.WidgetInput.InputType")
        .Item("Standard", WidgetInput::InputType::Standard)
        .Item("Password", WidgetInput::InputType::Password);
    registry.Enum<WidgetScrollView::Movement>("Client.WidgetScrollView.Movement")
        .Item("Horizontal", WidgetScrollView::Movement::Horizontal)
        .Item("Vertical", WidgetScrollView::Movement::Vertical)
        .Item("Unrestricted", WidgetScrollView::Movement::Unrestricted);
    registry.Enum<WidgetScrollView::DragEffect>("Client.WidgetScrollView.DragEffect")
        .Item("None", WidgetScrollView::DragEffect::None)
        .Item("Momentum", WidgetScrollView::DragEffect::Momentum)
        .Item("MomentumAndSpring", WidgetScrollView::DragEffect::MomentumAndSpring);
    // Horizontal and Vertical also occur as items of Sorting below. They belong to different
    // enums, so the same word selects a layout here and an order there.
    registry.Enum<WidgetGrid::Arrangement>("Client.WidgetGrid.Arrangement")
        .Item("Horizontal", WidgetGrid::Arrangement::Horizontal)
        .Item("Vertical", WidgetGrid::Arrangement::Vertical)
        .Item("CellSnap", WidgetGrid::Arrangement::CellSnap);
    registry.Enum<WidgetGrid::Sorting>("Client.WidgetGrid.Sorting")
        .Item("None", WidgetGrid::Sorting::None)
        .Item("Alphabetic", WidgetGrid::Sorting::Alphabetic)
        .Item("Horizontal", WidgetGrid::Sorting::Horizontal)
        .Item("Vertical", WidgetGrid::Sorting::Vertical);
    registry.Enum<WidgetTable::Direction>("Client.WidgetTable.Direction")
        .Item("Down", WidgetTable::Direction::Down)
        .Item("Up", WidgetTable::Direction::Up);
    // Method means the easing of a tween, not a function; how a tween repeats is chosen separately
    // by Style.
    registry.Enum<WidgetTweener::Method>("Client.WidgetTweener.Method")
        .Item("Linear", WidgetTweener::Method::Linear)
        .Item("EaseIn", WidgetTweener::Method::EaseIn)
        .Item("EaseOut", WidgetTweener::Method::EaseOut)
        .Item("EaseInOut", WidgetTweener::Method::EaseInOut)
        .Item("BounceIn", WidgetTweener::Method::BounceIn)
        .Item("BounceOut", WidgetTweener::Method::BounceOut);
    registry.Enum<WidgetTweener::Style>("Client.WidgetTweener.Style")
        .Item("Once", WidgetTweener::Style::Once)
        .Item("Loop", WidgetTweener::Style::Loop)
        .Item("PingPong", WidgetTweener::Style::PingPong);
    // Nine places, the same nine names that WidgetPivot has but listed in another order. The two
    // enums are separate types, so convert by name and never by number.
    registry.Enum<WidgetAnchor::Side>("Client.WidgetAnchor.Side")
        .Item("BottomLeft", WidgetAnchor::Side::BottomLeft)
        .Item("Left", WidgetAnchor::Side::Left)
        .Item("TopLeft", WidgetAnchor::Side::TopLeft)
        .Item("Top", WidgetAnchor::Side::Top)
        .Item("TopRight", WidgetAnchor::Side::TopRight)
        .Item("Right", WidgetAnchor::Side::Right)
        .Item("BottomRight", WidgetAnchor::Side::BottomRight)
        .Item("Bottom", WidgetAnchor::Side::Bottom)
        .Item("Center", WidgetAnchor::Side::Center);
    // The classes start with the root of the widget family, since WidgetElement and WidgetPanel
    // both name WidgetRect as their base.
    registry.Add<WidgetRect>("Client.WidgetRect");
    registry.Add<WidgetElement>("Client.WidgetElement");
    registry.Add<WidgetWidget>("Client.WidgetWidget");
    registry.Add<WidgetBoxCollider>("Client.WidgetBoxCollider");
    registry.Add<WidgetDrawCall>("Client.WidgetDrawCall");
    registry.Add<WidgetPanel>("Client.WidgetPanel");
    registry.Add<WidgetAtlas>("Client.WidgetAtlas");
    // Stands ahead of WidgetSprite and WidgetTexture, which take their fill and flip entries from
    // it.
    registry.Add<WidgetBasicSprite>("Client.WidgetBasicSprite");
    registry.Add<WidgetSprite>("Client.WidgetSprite");
    registry.Add<WidgetTexture>("Client.WidgetTexture");
    registry.Add<WidgetLabel>("Client.WidgetLabel");
    registry.Add<WidgetRoot>("Client.WidgetRoot");
    registry.Add<WidgetCamera>("Client.WidgetCamera");
    registry.Add<WidgetEventDelegate>("Client.WidgetEventDelegate");
    registry.Add<WidgetEventListener>("Client.WidgetEventListener");
    // The interactive controls follow the drawing classes. Their enums, such as InputType and
    // Movement, are already in the registry by this point.
    registry.Add<WidgetButton>("Client.WidgetButton");
    registry.Add<WidgetToggle>("Client.WidgetToggle");
    registry.Add<WidgetProgressBar>("Client.WidgetProgressBar");
    registry.Add<WidgetSlider>("Client.WidgetSlider");
    registry.Add<WidgetScrollBar>("Client.WidgetScrollBar");
    registry.Add<WidgetInput>("Client.WidgetInput");
    registry.Add<WidgetPopupList>("Client.WidgetPopupList");
    registry.Add<WidgetPopupListItem>("Client.WidgetPopupListItem");
    registry.Add<WidgetDragDropContainer>("Client.WidgetDragDropContainer");
    registry.Add<WidgetDragDropItem>("Client.WidgetDragDropItem");
    registry.Add<WidgetScrollView>("Client.WidgetScrollView");
    registry.Add<WidgetDragScrollView>("Client.WidgetDragScrollView");
    registry.Add<WidgetPanelSpring>("Client.WidgetPanelSpring");
    registry.Add<WidgetCenterOnChild>("Client.WidgetCenterOnChild");
    registry.Add<WidgetGrid>("Client.WidgetGrid");
    registry.Add<WidgetTable>("Client.WidgetTable");
    // The base comes before the seven concrete tweens that extend it.
    registry.Add<WidgetTweener>("Client.WidgetTweener");
    registry.Add<WidgetTweenPosition>("Client.WidgetTweenPosition");
    registry.Add<WidgetTweenScale>("Client.WidgetTweenScale");
    registry.Add<WidgetTweenRotation>("Client.WidgetTweenRotation");
    registry.Add<WidgetTweenAlpha>("Client.WidgetTweenAlpha");
    registry.Add<WidgetTweenColor>("Client.WidgetTweenColor");
    registry.Add<WidgetTweenWidth>("Client.WidgetTweenWidth");
    registry.Add<WidgetTweenHeight>("Client.WidgetTweenHeight");
    registry.Add<WidgetAnchor>("Client.WidgetAnchor");
    // WidgetTools, WidgetMath and WidgetText are static helpers without a registered constructor,
    // added like the other classes so that their functions have a class name to be called on.
    registry.Add<WidgetTools>("Client.WidgetTools");
    registry.Add<WidgetMath>("Client.WidgetMath");
    registry.Add<WidgetText>("Client.WidgetText");
    registry.Add<WidgetTypewriter>("Client.WidgetTypewriter");
    // The registered name repeats the C++ namespaces behind the Client prefix. It is a literal, so
    // moving the class to another namespace does not change it.
    registry.Add<Widget::Scripts::Extend::WidgetExt>("Client.Widget.Scripts.Extend.WidgetExt");
    registry.Add<Widget::Scripts::Extend::UITextureLoader>("Client.Widget.Scripts.Extend.UITextureLoader");
    // From here on, other groups of UI types add themselves to the same registry. They run after
    // the toolkit's own classes, so a type among them that extends or uses a toolkit widget finds
    // it registered; a new group belongs down here too.
    RegisterRenderQueueTypes(registry);
    RegisterListTypes(registry);
    RegisterWindowTypes(registry);
    RegisterLuaUiTypes(registry);
    RegisterCanvasUiTypes(registry);
    RegisterVirtualListTypes(registry);
    RegisterControlTypes(registry);
    RegisterHudTypes(registry);
    // Late atlas materials serve the toolkit's atlases and sprites, so they come after them.
    RegisterAtlasTypes(registry);
}
