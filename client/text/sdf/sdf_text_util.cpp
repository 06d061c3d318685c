/*
 * Animates a text in two independent ways: a letter-by-letter reveal made of rich-text tags, and a
 * bend of the letter quads along a curve. PlayTypeAnim starts the reveal, and each update advances
 * it by rebuilding the tagged string from the remembered plain source. The bend runs in the late
 * update, after the reveal has set its text, and works on the vertices of a freshly built mesh.
 * The last tagged string is remembered so that the reveal can tell its own output from text set by
 * others.
 */
#include "client/text/sdf/sdf_text_util.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/base/text16.h"
#include "engine/graphics/sdf_text.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/scene/time.h"

namespace GameFrameWork {
namespace {

constexpr float radiansToDegrees = 57.29578f;
constexpr float tangentStep = 0.0001f;

Engine::Ref<Engine::AnimationCurve> Curve(std::initializer_list<Engine::Keyframe> keys) {
    const std::vector<Engine::Keyframe> list(keys);
    return Engine::MakeRef<Engine::AnimationCurve>(list);
}

// Curves with fewer than two keys count as 0.
float SecondKeyValue(const Engine::AnimationCurve* curve) {
    return curve && curve->length() > 1 ? curve->keys()[1].value : 0;
}

}  // namespace

SdfTextUtil::SdfTextUtil()
    : VertexCurve(Curve({{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}})),
      OneLetterTweenCurve(Curve({{0, 0}, {0.5f, 1}, {1, 0}})) {}

Engine::Ref<Engine::AnimationCurve> SdfTextUtil::CopyAnimationCurve(const Engine::AnimationCurve* curve) {
    if (!curve) return Engine::MakeRef<Engine::AnimationCurve>();
    return Engine::MakeRef<Engine::AnimationCurve>(std::span<const Engine::Keyframe>(curve->keys()));
}

void SdfTextUtil::OnCreate() { _textComponent = GetComponent<Engine::SdfSceneText>(); }

void SdfTextUtil::PlayTypeAnim(bool isResetSrcText) {
    _isPlayTypeAni = true;
    // Starts half a range early, so that with no delay the first letter is still hidden.
    _typeAniIndex = startDelayLetter - TypeAniRange * 0.5f;
    Engine::SdfSceneText* text = _textComponent.get();
    // The text shown may be the reveal's own tagged output; then the source it came from is revealed again.
    if (isResetSrcText && !(text && _hasSrcText && text->text() == _shownText)) _hasSrcText = false;
}

void SdfTextUtil::OnEnable() {
    forceUpdateCurve = true;
    if (!isEnabledPlayTypeAni) return;
    PlayTypeAnim(false);
    // A step of zero time puts the starting state on the text at once, instead of leaving the full
    // text visible until the next update.
    StepReveal(0);
    Bend();
}

void SdfTextUtil::OnUpdate() {
    if (_isPlayTypeAni) StepReveal(Engine::Time::deltaTime());
}

void SdfTextUtil::OnLateUpdate() { Bend(); }

void SdfTextUtil::StepReveal(float deltaTime) {
    Engine::SdfSceneText* text = _textComponent.get();
    if (!text || !_isPlayTypeAni) return;
    _typeAniIndex += deltaTime * TypeAniSpeed;
    if (!_hasSrcText) {
        _srcText = text->text();
        _hasSrcText = true;
    }
    // Text that differs from the last output is laid out again from the source, so text set by
    // others during a reveal is replaced unless PlayTypeAnim(true) has dropped the old source.
    if (_posInfo.empty() || text->text() != _shownText) {
        // Positions come from the plain source, laid out as it is, so that every letter keeps its place.
        text->SetText(_srcText);
        text->ForceMeshUpdate();
        const std::vector<Engine::SdfCharacterInfo>& layout = text->characterInfo();
        _characters.clear(), _posInfo.clear();
        for (const Engine::SdfCharacterInfo& info : layout) {
            _characters.push_back(info.character);
            // Offsets count from the first letter: origins -30, -18 and -5 become 0, 12 and 25.
            // The pos tags then hold each letter in place while its neighbours change size.
            _posInfo.push_back(info.origin - layout.front().origin);
        }
    }
    std::string built;
    built.reserve(_characters.size() * 24);
    int count = 0;
    bool hidden = false;
    const float half = TypeAniRange * 0.5f;
    for (std::size_t i = 0; i < _characters.size(); ++i) {
        const char32_t character = _characters[i];
        fmt::format_to(std::back_inserter(built), "<pos={}>", _posInfo[i]);
        std::string glyph;
        Engine::Text16::AppendUtf8(glyph, character);
        if (character == U' ' || character == U'\n') {
            built += glyph;
        } else {
            // Spaces and line breaks are not counted, so the reveal does not pause on them.
            ++count;
            // With a range of 4, the first letter has t = 0 at index -1, 0.5 at index 1 and 1 at
            // index 3. A range of 0 or less shows every letter at once.
            const float t = TypeAniRange > 0 ? (_typeAniIndex - float(count) + half) / TypeAniRange : 1;
            if (t < 0) {
                // One alpha tag is enough, because t falls with each further letter and all that
                // follow are hidden too.
                if (!hidden) built += "<alpha=#00>";
                hidden = true;
                built += glyph;
            } else {
                const float c = OneLetterTweenCurve ? OneLetterTweenCurve->Evaluate(t) : 0;
                if (c == 0 || hidden) {
                    built += glyph;
                } else {
                    // A curve value of 1 with a scale of 0.5 gives 150 percent.
                    const int percent = int(c * OneLetterScale * 100) + 100;
                    fmt::format_to(std::back_inserter(built), "<size={}%>", percent);
                    built += glyph;
                    built += "</size>";
                }
            }
        }
        built += "</pos>";
    }
    _shownText = built;
    text->SetText(std::move(built));
    // By this index even the last letter has t above 1: 10 letters with a range of 4 end past 12.
    if (_typeAniIndex > float(_characters.size()) + half) _isPlayTypeAni = false;
}

void SdfTextUtil::Bend() {
    Engine::SdfSceneText* text = _textComponent.get();
    if (!text || !VertexCurve) return;
    // Of the curve only the second key's value is compared; an edit to other keys shows once
    // forceUpdateCurve is set or the text changes.
    if (!forceUpdateCurve && !text->havePropertiesChanged() && VertexCurveScale == _oldCurveScale &&
        SecondKeyValue(_oldcurve.get()) == SecondKeyValue(VertexCurve.get()))
        return;
    forceUpdateCurve = false;
    _oldCurveScale = VertexCurveScale;
    // Needs a copy, since a shared curve would always equal itself.
    _oldcurve = CopyAnimationCurve(VertexCurve.get());
    text->ForceMeshUpdate();
    const std::vector<Engine::SdfCharacterInfo>& characters = text->characterInfo();
    if (characters.empty()) return;
    const Engine::Bounds bounds = text->textBounds();
    const float minX = bounds.min().x, maxX = bounds.max().x, width = maxX - minX;
    // Avoids dividing by zero below, and written this way also rejects NaN.
    if (!(width > 0)) return;
    std::vector<Engine::Vector3>& vertices = text->vertices();
    for (const Engine::SdfCharacterInfo& info : characters) {
        if (!info.isVisible || info.vertexIndex + 3 >= int(vertices.size())) continue;
        Engine::Vector3* quad = &vertices[std::size_t(info.vertexIndex)];
        const float mid = (quad[0].x + quad[2].x) / 2;
        const Engine::Vector3 offset{mid, info.baseLine, 0};
        // Moves the pivot to the letter's middle on the baseline, so that the rotation turns it in
        // place; the offset is added back afterwards.
        for (int k = 0; k < 4; ++k) quad[k] = quad[k] - offset;
        const float x0 = (mid - minX) / width, x1 = x0 + tangentStep;
        const float y0 = VertexCurve->Evaluate(x0) * VertexCurveScale,
                    y1 = VertexCurve->Evaluate(x1) * VertexCurveScale;
        // The x part comes to tangentStep * width, so the vector follows the curve's slope in text
        // units.
        Engine::Vector3 tangent{x1 * width + minX - mid, y1 - y0, 0};
        const float length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
        const float unitX = length > 0 ? tangent.x / length : 0;
        float angle = std::acos(std::clamp(unitX, -1.0f, 1.0f)) * radiansToDegrees;
        // acos yields 0 to 180 and loses the direction: a slope falling at 45 degrees becomes 315,
        // and a flat one 360, which is no turn.
        if (!(tangent.y > 0)) angle = 360 - angle;
        const Engine::Matrix4x4 matrix =
            Engine::Matrix4x4::TRS({0, y0, 0}, Engine::Quaternion::Euler(0, 0, angle), {1, 1, 1});
        for (int k = 0; k < 4; ++k) quad[k] = matrix.MultiplyPoint3x4(quad[k]) + offset;
    }
    text->UpdateVertexData();
}

}  // namespace GameFrameWork
