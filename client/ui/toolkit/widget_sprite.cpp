/*
 * Ties a widget to one named entry of an atlas and converts that entry's pixel rectangle into the
 * UVs, border and padding that the base class's Fill draws from. A waiting flag links the
 * lifecycle methods: taking an atlas or being enabled sets it while the material is late, the rect
 * update polls it, and it drops when the material arrives or the sprite is disabled. The manager's
 * hooks are optional and tested before each call. The instance id keys the asset dependencies,
 * which are collected as atlases are set and released together on destruction.
 */
#include "client/ui/toolkit/widget_sprite.h"

#include "client/assets/loading/common_asset_manager.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_panel.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cstdlib>

using namespace Engine;

// Holds plain pointers without ownership: OnEnable adds a sprite and OnDisable removes it, so an
// entry is valid only between the two.
std::vector<WidgetSprite*> WidgetSprite::_live;

namespace {
/// Frames between two checks of a sprite that waits for its atlas.
constexpr int waitCheckFrames = 10;
// Starts at 1, so the member's default of 0 means that OnCreate has not run yet.
int nextInstanceId = 1;
}  // namespace

void WidgetSprite::OnCreate() { _instanceId = nextInstanceId++; }

void WidgetSprite::SetAtlas(WidgetAtlas* value) {
    if (_atlas.get() == value) return;
    // Leaving the panel happens while the old atlas is still set, and CreatePanel follows once the
    // new one is, so material() answers with the matching atlas in both steps.
    RemoveFromPanel();
    _atlas = value;
    // Each path is recorded once per sprite, so switching back to an earlier atlas adds no second
    // dependency. Paths of earlier atlases stay in the set until OnDestroy.
    if (value && !value->assetsPath.empty() && !_dynamicAtlas.contains(value->assetsPath)) {
        _dynamicAtlas.insert(value->assetsPath);
        GameFrameWork::CommonAssetManager::AddSpriteDepend(_instanceId, value->assetsPath);
    }
    if (value) {
        if (_spriteName.empty() && !value->spriteList().empty()) _spriteName = value->spriteList().front().name;
    }
    CreatePanel();
    MarkAsChanged();
    CheckWaiting();
}

void WidgetSprite::CheckWaiting() {
    if (!isActiveAndEnabled()) return;
    // An atlas without a material path has nothing to wait for and takes the other branch. That
    // branch also runs for sprites that never waited, so the onStopWaiting handler must accept
    // those.
    if (_atlas && !_atlas->CheckMaterial() && !_atlas->materialPath.empty()) {
        _checkUI = true;
        if (onWaitForMaterial) onWaitForMaterial(*this);
    } else {
        _checkUI = false;
        if (onStopWaiting) onStopWaiting(*this);
    }
}

void WidgetSprite::SetSpriteName(const std::string& value) {
    if (value.empty()) {
        if (!_spriteName.empty()) _spriteName.clear(), MarkAsChanged();
    } else if (value != _spriteName) {
        _spriteName = value;
        MarkAsChanged();
    }
    transImg();
}

void WidgetSprite::transImg() {
    if (!IsTrans) return;
    // Only an unflipped sprite changes, so repeated calls, such as one for each SetSpriteName, do
    // not toggle the flip back.
    if (_flip == Flip::Nothing) SetFlip(Flip::Horizontally);
}

const WidgetSpriteData* WidgetSprite::GetAtlasSprite() const {
    return _atlas ? _atlas->GetSprite(_spriteName) : nullptr;
}

// The size includes the trimmed padding and is rounded to the nearest whole number: width 30 with
// paddings 1 and 2 at scale 0.5 gives 16.5, which becomes 17. Other sprite types keep their size,
// and a found sprite implies that the atlas is set.
void WidgetSprite::MakePixelPerfect() {
    const WidgetSpriteData* sprite = GetAtlasSprite();
    if (!sprite || (_type != Type::Simple && _type != Type::Filled)) return;
    const float scale = _atlas->pixelSize;
    SetDimensions(int(float(sprite->width + sprite->paddingLeft + sprite->paddingRight) * scale + 0.5f),
                  int(float(sprite->height + sprite->paddingBottom + sprite->paddingTop) * scale + 0.5f));
}

void WidgetSprite::CheckWebUIHandler() {
    if (_checkUI && onCheckWaiting) onCheckWaiting(*this);
}

Material* WidgetSprite::material() const {
    if (_material) return _material.get();
    return _atlas ? _atlas->spriteMaterial() : nullptr;
}

Texture* WidgetSprite::mainTexture() const {
    if (_material) return _material->mainTexture();
    return _atlas && _atlas->CheckMaterial() ? _atlas->texture() : nullptr;
}

Shader* WidgetSprite::shader() const {
    Material* own = material();
    return own ? own->shader() : nullptr;
}

void WidgetSprite::OnEnable() {
    _live.push_back(this);
    WidgetBasicSprite::OnEnable();
    CheckWaiting();
}

void WidgetSprite::OnDisable() {
    std::erase(_live, this);
    // Ends the polling; OnEnable decides afresh through CheckWaiting.
    _checkUI = false;
    WidgetBasicSprite::OnDisable();
}

void WidgetSprite::OnDestroy() {
    if (onStopWaiting) onStopWaiting(*this);
    if (!_dynamicAtlas.empty())
        GameFrameWork::CommonAssetManager::RemoveSpriteDepend(
            _instanceId, std::vector<std::string>(_dynamicAtlas.begin(), _dynamicAtlas.end()));
    WidgetBasicSprite::OnDestroy();
}

void WidgetSprite::OnInit() {
    // The switch read here is WidgetLabel's, which is separate from this class's own IsTrans.
    if (!WidgetLabel::IsTrans || isTransOver) return;
    isTransOver = true;
    // Mirrors about the parent's origin once, unless the parent is a label that sizes itself to its text.
    Transform* parent = transform()->parent();
    WidgetLabel* label = parent ? parent->object()->GetComponent<WidgetLabel>() : nullptr;
    // Only a sprite directly below a label gets here to be mirrored, for example from x = 40 to x
    // = -40; under any other parent the position stays.
    if (label && label->overflowMethod() != WidgetLabel::Overflow::ResizeFreely) {
        Vector3 at = transform()->localPosition();
        at.x = -at.x;
        transform()->SetLocalPosition(at);
    }
}

void WidgetSprite::OnRectUpdate() {
    if (!_checkUI) return;
    const int now = frame();
    if (std::abs(now - _lastFrame) >= waitCheckFrames) {
        _lastFrame = now;
        if (onCheckWaiting) onCheckWaiting(*this);
    }
    if (_atlas && _atlas->CheckMaterial()) {
        // The material came between two checks: the atlas manager takes the indicator away now.
        _checkUI = false;
        // The flag is already down for this last call, so the handler sees waitingForMaterial()
        // return false.
        if (onCheckWaiting) onCheckWaiting(*this);
    }
}

void WidgetSprite::OnFill(WidgetGeometry& geometry) {
    const WidgetSpriteData* sprite = GetAtlasSprite();
    if (_atlas) _atlas->spriteMaterial();  // The first read asks a late atlas for its material.
    Texture* texture = mainTexture();
    if (!sprite || !texture || !_atlas->CheckMaterial()) return;  // Nothing wrong is drawn while the atlas waits.
    const float tw = float(texture->width()), th = float(texture->height());
    const float scale = _atlas->pixelSize;
    Source source;
    const float u0 = float(sprite->x) / tw, u1 = float(sprite->x + sprite->width) / tw;
    // Atlas rows count down from the top while V counts up from the bottom, hence the subtraction.
    // With y = 64, height 32 and a texture 256 high, v1 is 0.75 and v0 is 0.625.
    const float v1 = 1 - float(sprite->y) / th, v0 = 1 - float(sprite->y + sprite->height) / th;
    source.outerUV = Rect(u0, v0, u1 - u0, v1 - v0);
    const float iu0 = float(sprite->x + sprite->borderLeft) / tw;
    const float iu1 = float(sprite->x + sprite->width - sprite->borderRight) / tw;
    const float iv1 = 1 - float(sprite->y + sprite->borderTop) / th;
    const float iv0 = 1 - float(sprite->y + sprite->height - sprite->borderBottom) / th;
    source.innerUV = Rect(iu0, iv0, iu1 - iu0, iv1 - iv0);
    source.border = Vector4{float(sprite->borderLeft), float(sprite->borderBottom), float(sprite->borderRight),
                            float(sprite->borderTop)} *
                    scale;
    source.size = Vector2{float(sprite->width), float(sprite->height)} * scale;
    // Padding is passed as a share of the untrimmed size, so it needs no scale: width 90 with 10
    // on the left and 0 on the right gives a left share of 0.1.
    const float fullW = float(sprite->width + sprite->paddingLeft + sprite->paddingRight);
    const float fullH = float(sprite->height + sprite->paddingBottom + sprite->paddingTop);
    source.padding = {float(sprite->paddingLeft) / fullW, float(sprite->paddingBottom) / fullH,
                      float(sprite->paddingRight) / fullW, float(sprite->paddingTop) / fullH};
    Fill(geometry, source);
}
