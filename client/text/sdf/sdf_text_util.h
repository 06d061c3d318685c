#pragma once

#include <string>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/scene/component.h"

namespace Engine {
class SdfSceneText;
}

namespace GameFrameWork {

/// Two effects for the distance-field text on its object: a typewriter reveal, in which the letters show one after
/// another, each growing and shrinking back as it shows (the text is rewritten every frame with position, alpha and
/// size tags, so the line keeps its layout), and a bend of the whole line along `VertexCurve`.
class SdfTextUtil final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SdfTextUtil>& type);

    SdfTextUtil();

    /// The bend's shape over the text's width (0 to 1) and its height scale, in the text's units.
    Engine::Ref<Engine::AnimationCurve> VertexCurve;
    float VertexCurveScale = 20;
    /// Bend again in the next late step even when nothing changed.
    bool forceUpdateCurve = false;
    /// Start the reveal whenever the component is enabled.
    bool isEnabledPlayTypeAni = true;
    float startDelayLetter = 0;   ///< Start offset of the reveal, in letters.
    float OneLetterScale = 0.5f;  ///< Growth at the tween curve's peak: 0.5 is +50 %.
    Engine::Ref<Engine::AnimationCurve> OneLetterTweenCurve;
    float TypeAniSpeed = 1;  ///< Letters per second.
    float TypeAniRange = 3;  ///< Letters in motion at a time.

    /// Starts the reveal; with `isResetSrcText` it reveals the text shown now, else the text it revealed last.
    void PlayTypeAnim(bool isResetSrcText);
    static Engine::Ref<Engine::AnimationCurve> CopyAnimationCurve(const Engine::AnimationCurve* curve);

    bool isPlaying() const { return _isPlayTypeAni; }
    float position() const { return _typeAniIndex; }

    /// One reveal step and one bend, as the frame runs them; for the component's own hooks.
    void StepReveal(float deltaTime);
    void Bend();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    Engine::Handle<Engine::SdfSceneText> _textComponent;
    float _oldCurveScale = 0;
    Engine::Ref<Engine::AnimationCurve> _oldcurve;
    bool _isPlayTypeAni = false;
    float _typeAniIndex = 0;
    bool _hasSrcText = false;
    std::string _srcText;
    std::string _shownText;  // The last text the reveal set, so that it is never taken for a new source.
    std::vector<char32_t> _characters;
    std::vector<float> _posInfo;
};

}  // namespace GameFrameWork
