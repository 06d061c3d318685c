#pragma once
// Small components that object templates carry: trigger an animator, play particles in unscaled time, tween
// shader values through script callbacks, swap a renderer's material, and editor-only vertex data.

#include <map>
#include <string>
#include <vector>

#include "client/util/containers/serializable_dictionaries.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/base/value.h"
#include "engine/graphics/renderer.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

/// Fires the animator's "isPlay" trigger at the first frame (`isStartPlay`), on each enable (`isEnablePlay`) or on
/// request.
class AnimatorPlayControl final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AnimatorPlayControl>& type);

    Engine::Handle<Engine::Animator> animator;
    bool isStartPlay = false;
    bool isEnablePlay = false;

    void Play();
    /// Fires "isPlay", then sets the integer "playType".
    void Play(int playType);

private:
    void OnStart() override;
    void OnEnable() override;
};

/// Advances the particle system of its object (and its children) by the unscaled frame time, so it plays while
/// the game is paused, and stops and clears a non-looping one after its duration.
class IgnoreTimeParticleSystem final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<IgnoreTimeParticleSystem>& type);

    /// Collects the particle systems of the object and its children again.
    void InitChildren();
    float playedTime() const { return _timeCount; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    Engine::Handle<Engine::ParticleSystem> _rootParticleSystem;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _particleSystems;
    float _timeCount = 0;
};

enum class ShaderPropertyType { Color = 0, Float = 1 };

/// Tweens indexed shader values. Reading and writing a value goes through callbacks the scripts set; the values
/// are read once before the first frame, and only indices read then take motions. Float properties move over
/// their time; colours change only through immediate sets. The owner calls `UpdateMotion` every frame.
class ShaderMotionControl final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<ShaderMotionControl>& type);

    Engine::Delegate<void(ShaderPropertyType, int, std::string, Engine::Value)> onProtertyChange;
    Engine::Delegate<Engine::Value(ShaderPropertyType, int, std::string)> onGetProtertyValue;
    std::vector<ShaderPropertyType> shaderMotionProtertyTypes;
    std::vector<std::string> shaderMotionProtertys;
    bool isUnscaleTime = false;

    /// Sets the value at once when both times are 0 or less (dropping a running motion), else starts a motion
    /// from the current value after `delayTime` seconds. Ignored for an index that was not read.
    void StartMotion(int propertyIndex, const Engine::Value& targetValue, float needTime, float delayTime);
    void UpdateMotion();

    /// The current value of an index; none when unknown.
    Engine::Value CurrentValue(int propertyIndex) const;
    bool HasMotion(int propertyIndex) const { return _targetProtertyValue.count(propertyIndex) != 0; }

private:
    struct MotionData {
        Engine::Value srcValue, targetValue;
        float needTime = 0, motionStartTime = 0;
    };

    void OnStart() override;
    void OnDestroy() override;
    float Now() const;
    void Write(int index, ShaderPropertyType type, const Engine::Value& value);

    std::vector<int> _shaderMotionProtertyIds;
    std::vector<int> _deleteMotions;  // Motions that ended in the pass under way.
    std::map<int, Engine::Value> _curProtertyValue;
    std::map<int, MotionData> _targetProtertyValue;
};

/// Puts one of `materials` into a material slot of the renderer on its object.
class SkinnedMaterialList final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SkinnedMaterialList>& type);

    std::vector<Engine::Ref<Engine::Material>> materials;

    /// Slot `skinIndex` = `materials[listIndex]`; nothing outside either.
    void ChangeSkinMaterial(int skinIndex, int listIndex);

private:
    void OnCreate() override;

    Engine::Handle<Engine::Renderer> _smr;
};

/// Editor data about a vertex animation; nothing reads it at run time.
class VertexShaderUtil final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<VertexShaderUtil>& type);

    enum class VertexDirection { X = 0, Y = 1, Z = 2 };

    VertexDirection vertexDirection = VertexDirection::X;
    bool isReversal = false;
    std::string shaderName;
    Engine::Ref<GameFrameWork::DictionaryKStringVString> shaderParmMap;
};
