/*
 * Turns a string into glyph quads and answers where its characters and links lie. Setters mark the
 * label stale; ProcessText wraps the string as the overflow rule allows, and OnFill prints the
 * wrapped text, moves it into the widget's rectangle and adds shadow or outline copies. Hit tests
 * and caret queries read the boxes left by a fill and run one themselves when those are stale.
 * When IsTrans is on, the label is also turned round, and its position and alignment are worked
 * out from a recorded width, x and alignment.
 */
#include "client/ui/toolkit/widget_label.h"

#include "client/text/rtl/string_util.h"
#include "client/ui/toolkit/widget_shaders.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/text_mesh.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Engine;

// Holds enabled labels without owning them: OnEnable adds, OnDisable removes, and the atlas
// callback walks the list.
std::vector<WidgetLabel*> WidgetLabel::_live;

namespace {

/// The smallest size a shrinking label goes down to.
constexpr int smallestFontSize = 4;
constexpr float unbounded = 1e6f;

Material& SharedMaterial() {
    static Ref<Material> material = [] {
        WidgetShaders::Install();
        auto made = MakeRef<Material>(Shader::Find(WidgetShaders::text));
        made->name = "widget labels";
        return made;
    }();
    return *material;
}

void WatchAtlas() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    // A full atlas clears itself: every label prints again.
    WidgetText::atlas().AddRebuildCallback([] {
        for (WidgetLabel* label : WidgetLabel::live()) label->MarkAsChanged();
    });
}

}  // namespace

void WidgetLabel::SetText(const std::string& value) {
    if (value == _text) return;
    // The width may have changed since it was recorded, so the base is refreshed before the new
    // text is wrapped.
    if (IsTrans && _isUse && _normalWidgeX != float(_width)) {
        _normalWidgeX = float(_width);
        reSetChange();
    }
    if (value.empty()) {
        if (!_text.empty()) {
            _text.clear();
            MarkAsChanged();
            ProcessText();
        }
    } else {
        _text = value;
        MarkAsChanged();
        ProcessText();
        // Wrapping may have resized the label, so its width is recorded again and its position
        // worked out anew.
        ReChangeTransData2();
    }
    ResizeCollider();
}

void WidgetLabel::SetTrueTypeFont(Font* value) {
    if (_font.get() == value) return;
    _font = value;
    MarkAsChanged();
}

void WidgetLabel::SetFontSize(int value) {
    value = std::clamp(value, 1, GlyphAtlas::maxPixelSize);
    if (_fontSize == value) return;
    _fontSize = value;
    MarkAsChanged();
    ProcessText();
}

void WidgetLabel::SetFontStyle(FontStyle value) {
    if (_fontStyle == value) return;
    _fontStyle = value;
    MarkAsChanged();
}

// Center and Automatic take the side opposite the pivot's column. Mirroring twice does not always
// restore the value: Center on a left pivot gives Right, and mirroring that gives Left.
WidgetLabel::Alignment WidgetLabel::Mirrored(Alignment value, WidgetPivot pivot) {
    switch (value) {
        case Alignment::Left:
            return Alignment::Right;
        case Alignment::Right:
            return Alignment::Left;
        case Alignment::Automatic:
        case Alignment::Center:
            if (IsLeftColumn(pivot)) return Alignment::Right;
            if (IsRightColumn(pivot)) return Alignment::Left;
            return value;
        case Alignment::Justified:
            return value;
    }
    return value;
}

// With an input on the object, InitResetAlignment has already mirrored the stored value, and
// mirroring it again here would turn Right back into Left.
WidgetLabel::Alignment WidgetLabel::alignment() const {
    if (IsTrans && !IsHasWidgetInputComponment) return Mirrored(_alignment, _pivot);
    return _alignment;
}

void WidgetLabel::SetAlignment(Alignment value) {
    if (_alignment == value) return;
    _alignment = value;
    MarkAsChanged();
}

// Never yields Automatic, so the printer gets a definite alignment. Under right-to-left a recorded
// Automatic prints opposite the pivot, a left pivot giving Right; any other recorded value uses
// what alignment() reads.
WidgetLabel::Alignment WidgetLabel::PrinterAlignment() const {
    auto byPivot = [this] {
        if (IsLeftColumn(_pivot)) return Alignment::Left;
        if (IsRightColumn(_pivot)) return Alignment::Right;
        return Alignment::Center;
    };
    if (!IsTrans) return _alignment == Alignment::Automatic ? byPivot() : _alignment;
    if (_normalAlignmeng != Alignment::Automatic) {
        const Alignment read = alignment();
        return read == Alignment::Automatic ? byPivot() : read;
    }
    if (IsLeftColumn(_pivot)) return Alignment::Right;
    if (IsRightColumn(_pivot)) return Alignment::Left;
    return Alignment::Center;
}

void WidgetLabel::SetOverflowMethod(Overflow value) {
    if (_overflow != value) _overflow = value, MarkAsChanged(), ProcessText();
}
void WidgetLabel::SetMaxLineCount(int value) {
    if (_maxLines != value) _maxLines = std::max(0, value), MarkAsChanged();
}
void WidgetLabel::SetSpacingX(int value) {
    if (_spacingX != value) _spacingX = value, MarkAsChanged();
}
void WidgetLabel::SetSpacingY(int value) {
    if (_spacingY != value) _spacingY = value, MarkAsChanged();
}
void WidgetLabel::SetSupportEncoding(bool value) {
    if (_encoding != value) _encoding = value, MarkAsChanged();
}
// Effects change neither wrapping nor character boxes, so the three effect setters call the base
// version and skip the text and box flags.
void WidgetLabel::SetEffectStyle(Effect value) {
    if (_effect != value) _effect = value, WidgetElement::MarkAsChanged();
}
void WidgetLabel::SetEffectColor(const Color& value) {
    if (!(_effectColor == value)) _effectColor = value, WidgetElement::MarkAsChanged();
}
void WidgetLabel::SetEffectDistance(const Vector2& value) {
    if (!(_effectDistance == value)) _effectDistance = value, WidgetElement::MarkAsChanged();
}

void WidgetLabel::MarkAsChanged() {
    _boxesStale = true;
    // ProcessText resizes the label, and a call coming back from that must not mark the text just
    // wrapped as stale.
    if (!_processing) _textChanged = true;
    WidgetElement::MarkAsChanged();
}

void WidgetLabel::OnApplicationPause(bool paused) {
    // Glyphs may be gone with the context: the label prints again, its children stay.
    if (!paused) Invalidate(false), MarkAsChanged();
}

void WidgetLabel::OnResize() {
    if (_processing) return;
    _textChanged = true;
}

Material* WidgetLabel::material() const {
    if (_material) return _material.get();
    return &SharedMaterial();
}

Texture* WidgetLabel::mainTexture() const {
    GlyphAtlas& atlas = WidgetText::atlas();
    if (atlas.pages().empty()) return nullptr;
    return GlyphTextures::Page(atlas, 0);
}

Shader* WidgetLabel::shader() const { return material()->shader(); }

WidgetText::Settings WidgetLabel::PrintSettings(int size) const {
    WidgetText::Settings settings;
    settings.font = _font ? _font.get() : &WidgetText::defaultFont();
    settings.fontSize = size;
    settings.style = _fontStyle;
    settings.regionWidth = float(_width);
    settings.regionHeight = float(_height);
    settings.maxLines = _maxLines;
    settings.spacingX = float(_spacingX);
    settings.spacingY = float(_spacingY);
    settings.encoding = _encoding;
    settings.alignment = PrinterAlignment();
    return settings;
}

void WidgetLabel::ProcessText() {
    // Without a text change this returns at once, so callers need not check first. _processing
    // also stops re-entry should SetDimensions below lead back here.
    if (!_textChanged || _processing) return;
    _processing = true;
    _textChanged = false;
    WidgetText::Settings settings = PrintSettings(_fontSize);
    _printedFontSize = _fontSize;
    switch (_overflow) {
        case Overflow::ResizeFreely: {
            settings.regionWidth = settings.regionHeight = unbounded;
            WidgetText::Wrap(settings, _text, _processedText, mIsNeedArabTrans);
            const Vector2 size = WidgetText::CalculatePrintedSize(settings, _processedText);
            SetDimensions(std::max(minSize, int(size.x)), std::max(minSize, int(size.y)));
            break;
        }
        case Overflow::ResizeHeight: {
            settings.regionHeight = unbounded;
            WidgetText::Wrap(settings, _text, _processedText, mIsNeedArabTrans);
            const Vector2 size = WidgetText::CalculatePrintedSize(settings, _processedText);
            SetDimensions(_width, std::max(minSize, int(size.y)));
            break;
        }
        case Overflow::ShrinkContent: {
            // Steps down one size at a time until Wrap reports a fit: if 20 and 19 fail and 18
            // fits, 18 is kept in _printedFontSize. If none down to 4 fits, the wrap at 4 stands.
            for (int size = _fontSize; size >= smallestFontSize; --size) {
                settings.fontSize = size;
                _printedFontSize = size;
                if (WidgetText::Wrap(settings, _text, _processedText, mIsNeedArabTrans)) break;
            }
            break;
        }
        case Overflow::ClampContent:
            WidgetText::Wrap(settings, _text, _processedText, mIsNeedArabTrans);
            break;
    }
    settings.fontSize = _printedFontSize;
    _printedSize = WidgetText::CalculatePrintedSize(settings, _processedText);
    _processing = false;
}

Vector2 WidgetLabel::printedSize() {
    ProcessText();
    return _printedSize;
}

void WidgetLabel::OnFill(WidgetGeometry& geometry) {
    WatchAtlas();
    ProcessText();
    // Cleared before the early return, so an empty label does not refill on each query.
    _boxesStale = false;
    _urls.clear(), _boxes.clear();
    if (_processedText.empty()) return;
    WidgetText::Settings settings = PrintSettings(_printedFontSize);
    settings.tint = drawingColor();
    const std::size_t first = geometry.verts.size();
    WidgetText::Print(settings, _processedText, geometry, &_urls, &_boxes);
    // Place the text block in the rectangle: left edge, and top, middle or bottom by the pivot's row.
    const Vector4 d = drawingDimensions();
    const float height = _printedSize.y;
    const Vector2 pivot = pivotOffset();
    // For a rectangle from -50 to 50 and text 30 high, the top goes to 50 for a top pivot, to -20
    // for a bottom one and to 15 for a middle one, where the text spans 15 to -15.
    const float top = pivot.y >= 1 ? d.w : (pivot.y <= 0 ? d.y + height : std::round((d.y + d.w + height) * 0.5f));
    _textOrigin = {d.x, top};
    for (std::size_t i = first; i < geometry.verts.size(); ++i) geometry.verts[i] += Vector3{d.x, top, 0};
    // Links and boxes move with the glyphs, so that queries in the widget's space match what is
    // drawn.
    for (auto& area : _urls) area.x0 += d.x, area.x1 += d.x, area.y0 += top, area.y1 += top;
    for (auto& box : _boxes) box.x0 += d.x, box.x1 += d.x, box.y0 += top, box.y1 += top;
    // Glyphs drawn by this print must reach the page texture.
    if (!WidgetText::atlas().pages().empty()) GlyphTextures::Page(WidgetText::atlas(), 0);
    if (_effect == Effect::None) return;
    // Effect copies go first so that the text draws over them.
    static const Vector2 shadow[] = {{1, -1}};
    static const Vector2 outline[] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
    static const Vector2 outline8[] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::span<const Vector2> offsets = _effect == Effect::Shadow    ? std::span<const Vector2>(shadow)
                                       : _effect == Effect::Outline ? std::span<const Vector2>(outline)
                                                                    : std::span<const Vector2>(outline8);
    // The text is lifted out and put back last. 10 glyphs make 40 vertices; an Outline adds 4
    // copies, 160 vertices, for 200 in all.
    const std::size_t count = geometry.verts.size() - first;
    std::vector<Vector3> textVerts(geometry.verts.begin() + std::ptrdiff_t(first), geometry.verts.end());
    std::vector<Vector2> textUvs(geometry.uvs.begin() + std::ptrdiff_t(first), geometry.uvs.end());
    std::vector<Color> textCols(geometry.cols.begin() + std::ptrdiff_t(first), geometry.cols.end());
    geometry.verts.resize(first), geometry.uvs.resize(first), geometry.cols.resize(first);
    Color effect = _effectColor;
    effect.a *= finalAlpha();
    for (const Vector2& offset : offsets) {
        for (std::size_t i = 0; i < count; ++i) {
            geometry.verts.push_back(textVerts[i] +
                                     Vector3{offset.x * _effectDistance.x, offset.y * _effectDistance.y, 0});
            geometry.uvs.push_back(textUvs[i]);
            Color c = effect;
            // Dividing by the tint's alpha leaves the vertex's own fade: 0.25 under a tint of 0.5
            // gives 0.5. The floor of 0.001 avoids a division by zero when the tint is fully
            // transparent.
            c.a *= textCols[i].a / std::max(settings.tint.a, 0.001f);
            geometry.cols.push_back(c);
        }
    }
    geometry.verts.insert(geometry.verts.end(), textVerts.begin(), textVerts.end());
    geometry.uvs.insert(geometry.uvs.end(), textUvs.begin(), textUvs.end());
    geometry.cols.insert(geometry.cols.end(), textCols.begin(), textCols.end());
}

void WidgetLabel::UpdateBoxes() {
    if (!_boxesStale) return;
    // A throwaway fill refreshes the boxes, so queries work before the label is first drawn. It
    // may also wrap the text and resize the label.
    WidgetGeometry scratch;
    OnFill(scratch);
}

std::string WidgetLabel::GetUrlAtPosition(const Vector3& world) {
    UpdateBoxes();
    const Vector3 local = transform()->InverseTransformPoint(world);
    for (const WidgetText::UrlArea& area : _urls)
        if (local.x >= area.x0 && local.x <= area.x1 && local.y >= area.y0 && local.y <= area.y1) return area.url;
    return {};
}

int WidgetLabel::GetCharacterIndexAtPosition(const Vector3& world) {
    UpdateBoxes();
    const Vector3 local = transform()->InverseTransformPoint(world);
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (const WidgetText::CharacterBox& box : _boxes) {
        const bool onLine = local.y >= box.y0 && local.y <= box.y1;
        const float dx = local.x < (box.x0 + box.x1) * 0.5f ? std::abs(local.x - box.x0) : std::abs(local.x - box.x1);
        const float dy = onLine ? 0 : std::min(std::abs(local.y - box.y0), std::abs(local.y - box.y1));
        // Weighting vertical distance by 1000 makes the nearest line win before the nearest
        // character on it.
        const float distance = dy * 1000 + dx;
        if (distance < bestDistance) {
            bestDistance = distance;
            // The left half of a box gives the index before the character, the right half the one
            // after: for unit 4 spanning 10 to 20, x 13 gives 4 and x 17 gives 5. Without boxes
            // the result is 0.
            best = local.x < (box.x0 + box.x1) * 0.5f ? box.unit : box.unit + 1;
        }
    }
    return best;
}

Vector2 WidgetLabel::GetCaretPosition(int index) {
    UpdateBoxes();
    for (const WidgetText::CharacterBox& box : _boxes)
        if (box.unit == index) return {box.x0, (box.y0 + box.y1) * 0.5f};
    // An index with no box of its own, such as the one past the end, sits at the right edge of the
    // last character.
    if (!_boxes.empty()) {
        const WidgetText::CharacterBox& last = _boxes.back();
        return {last.x1, (last.y0 + last.y1) * 0.5f};
    }
    const Vector4 d = drawingDimensions();
    return {d.x, _textOrigin.y - float(_fontSize) * 0.5f};
}

void WidgetLabel::OnEnable() {
    _live.push_back(this);
    WidgetElement::OnEnable();
}

void WidgetLabel::OnDisable() {
    std::erase(_live, this);
    WidgetElement::OnDisable();
}

void WidgetLabel::OnStart() {
    WidgetElement::OnStart();
    if (IsTrans) {
        // hasInput is empty until some input has been created, which counts as no input here.
        IsHasWidgetInputComponment = hasInput && hasInput(*object());
        if (IsHasWidgetInputComponment) InitResetAlignment();
    }
}

void WidgetLabel::OnInit() {
    if (!IsTrans || _isUse) return;
    // The base values are recorded once, before Turn and reSetChange alter the label; a second
    // Turn would add another half turn and undo the first.
    _isUse = true;
    _normalWidgeX = float(_width);
    _normalPositionX = transform()->localPosition().x;
    _normalAlignmeng = _alignment;
    Turn();
    reSetChange();
}

void WidgetLabel::Turn() {
    Transform* t = transform();
    Quaternion turned = Quaternion::AngleAxis(180, {0, 1, 0}) * t->localRotation();
    if (turned.z != 0) turned = Quaternion::AngleAxis(90, {0, 0, 1}) * turned;
    t->SetLocalRotation(turned);
}

// Works from the recorded x, not the present one, so repeated calls do not drift. With a left
// pivot at x 10 and width 100, the half turn makes the label cover -90 to 10; moving it to 110
// makes it cover 10 to 110 again.
void WidgetLabel::reSetChange() {
    if (!IsTrans || !_isUse) return;
    const float w = _normalWidgeX, x = _normalPositionX;
    Transform* t = transform();
    Vector3 at = t->localPosition();
    const bool left = IsLeftColumn(_pivot), right = IsRightColumn(_pivot);
    switch (_normalAlignmeng) {
        case Alignment::Automatic:
            at.x = left ? x + w : (right ? x - w : x);
            break;
        case Alignment::Left:
            at.x = left || right ? x + w : x;
            break;
        case Alignment::Center:
            if (left)
                at.x = x + w;
            else if (right)
                at.x = x - w;
            break;
        // With a pivot in neither side column the stored alignment becomes Center, while the
        // recorded one stays Right, so later calls take this case again.
        case Alignment::Right:
            if (left)
                at.x = x + w;
            else if (right)
                at.x = x - w;
            else
                at.x = x, _alignment = Alignment::Center;
            break;
        case Alignment::Justified:
            break;
    }
    if (!(at == t->localPosition())) t->SetLocalPosition(at);
    MarkAsChanged();
    ProcessText();
}

// Takes the present place as the new base, so the label must first have been put where it would
// stand unturned, as WidgetTable does. Two calls in a row would shift a left-pivot label by its
// width twice.
void WidgetLabel::ReChangeTransData() {
    if (!_isUse) return;
    _normalWidgeX = float(_width);
    _normalPositionX = transform()->localPosition().x;
    _normalAlignmeng = _alignment;
    Quaternion q = transform()->localRotation();
    q.y += 180;  // Normalised by the engine: nearly a half turn for an unturned label, nearly none for a turned one.
    transform()->SetLocalRotation(q.normalized());
    reSetChange();
}

// Only the width is taken anew; the recorded x stays. A left-pivot label with base 10 going from
// 100 to 140 wide moves from 110 to 150.
void WidgetLabel::ReChangeTransData2() {
    if (!_isUse) return;
    _normalWidgeX = float(_width);
    reSetChange();
}

void WidgetLabel::ReChangeTransData3() {
    if (_isUse) widthchange(float(_width));
}

void WidgetLabel::widthchange(float width) {
    if (!_isUse) return;
    const float old = _normalWidgeX;
    _normalWidgeX = width;
    // A label centred in both pivot and alignment grows evenly to both sides and stays put; its
    // new width is already recorded by now.
    if (_pivot == WidgetPivot::Center && _normalAlignmeng == Alignment::Center) return;
    Vector3 at = transform()->localPosition();
    at.x += width - old;
    transform()->SetLocalPosition(at);
}

void WidgetLabel::InitResetAlignment() {
    if (IsTrans) _alignment = Mirrored(_alignment, _pivot);
}

std::string WidgetLabel::GetIsTransStr() const {
    if (!IsTrans) return _text;
    if (_text.empty()) return {};
    // Built from the unwrapped text, so the label's own line wrapping does not show in the result.
    return WidgetText::ReverseLines(GameFrameWork::StringUtil::albTrans(std::nullopt, _text, true));
}
