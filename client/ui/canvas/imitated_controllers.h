#pragma once

#include "engine/base/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

#include <map>
#include <string>
#include <vector>

class WidgetElement;

namespace Engine {
class Animation;
}

/// Named tag controllers and the aspects that follow them: switching a controller to a tag applies, on every target
/// object, the records of that tag of each aspect bound to the controller. All records live on the `UIController`.
namespace UI::Imitated {

/// A controller's tags and which one is selected.
class TagController final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<TagController>& type);

    std::string Name;
    std::int32_t SelectedIndex = 0;
    std::vector<std::string> Tags;
};

/// One aspect of a target object. `relatedController` counts tag controllers from 1; 0 or less follows none.
class ControlBase : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ControlBase>& type);

    std::int32_t relatedController = 0;

    bool Valid() const { return relatedController > 0; }
    /// Applies the record of tag `to` to `target` when this aspect follows controller `controllerIndex` (from 0).
    virtual void Trigger(int controllerIndex, int from, int to, Engine::SceneObject& target);

protected:
    bool Follows(int controllerIndex) const { return relatedController == controllerIndex + 1; }
};

/// Active only for the listed tags.
class DisplayController final : public ControlBase {
public:
    static void Reflect(Engine::TypeBuilder<DisplayController>& type);
    std::vector<std::int32_t> DisplayTags;
    void Trigger(int controllerIndex, int from, int to, Engine::SceneObject& target) override;
};

/// The toolkit sprite's name per tag; unchanged when the old and new tags name the same sprite.
class ImageController final : public ControlBase {
public:
    static void Reflect(Engine::TypeBuilder<ImageController>& type);
    struct SpriteRecord {
        static void Reflect(Engine::TypeBuilder<SpriteRecord>& type);
        std::string SpriteName;
        std::string AtlasPath;  ///< Kept with the record; not used here.
        bool operator==(const SpriteRecord& other) const { return SpriteName == other.SpriteName; }
    };
    std::vector<SpriteRecord> tagRecords;
    void Trigger(int controllerIndex, int from, int to, Engine::SceneObject& target) override;
};

/// Local x and y per tag (z becomes 0).
class PositionController final : public ControlBase {
public:
    static void Reflect(Engine::TypeBuilder<PositionController>& type);
    std::vector<Engine::Vector2> posRecords;
    void Trigger(int controllerIndex, int from, int to, Engine::SceneObject& target) override;
};

/// Widget width and height (rounded half to even) and local scale per tag.
class SizeController final : public ControlBase {
public:
    static void Reflect(Engine::TypeBuilder<SizeController>& type);
    std::vector<Engine::Vector2> sizeRecords;
    std::vector<Engine::Vector3> scaleRecords;
    void Trigger(int controllerIndex, int from, int to, Engine::SceneObject& target) override;

private:
    Engine::Handle<WidgetElement> _widget;
    bool _looked = false;
};

/// Plays the target's legacy animation for the listed tags, and stops it on its first frame for the others.
class AnimController final : public ControlBase {
public:
    static void Reflect(Engine::TypeBuilder<AnimController>& type);
    std::vector<std::int32_t> PlayTags;
    void Trigger(int controllerIndex, int from, int to, Engine::SceneObject& target) override;
    /// Plays or stops at once as tag `selectedIndex` wants.
    void InitAnimationState(Engine::SceneObject& target, int selectedIndex);
};

/// The canvas rect transform's offsets per tag.
class AnchorPresetController final : public ControlBase {
public:
    static void Reflect(Engine::TypeBuilder<AnchorPresetController>& type);
    std::vector<Engine::Vector2> offsetMin, offsetMax;
    void Trigger(int controllerIndex, int from, int to, Engine::SceneObject& target) override;
};

/// A target object with at most one aspect of each kind.
class ObjectController final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ObjectController>& type);

    Engine::Handle<Engine::SceneObject> targetObject;
    Engine::Ref<DisplayController> displayController;
    Engine::Ref<ImageController> imageController;
    Engine::Ref<PositionController> positionController;
    Engine::Ref<SizeController> sizeController;
    Engine::Ref<AnimController> animController;
    Engine::Ref<AnchorPresetController> anchorPresetController;
};

/// Holds the tag controllers and their targets; scripts switch a controller by name and tag name.
class UIController final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<UIController>& type);

    std::vector<Engine::Ref<TagController>> Controllers;
    std::vector<Engine::Ref<ObjectController>> TargetObjects;

    /// Selects the tag and applies it on every target (image, display, position, size, animation, anchor preset).
    /// An unknown controller or tag logs an error and changes nothing; the tag already selected applies nothing.
    void Trigger(const std::string& controllerName, const std::string& tagName);

protected:
    void OnEnable() override;
};

/// Keeps a legacy animation playing or stopped as wanted, also across deactivation.
class AnimationControllerSynchronizer final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AnimationControllerSynchronizer>& type);

    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void StopAtStart();

    Engine::Handle<Engine::Animation> _animation;
    bool _playState = false;
};

/// Objects below it named "m_..." or "s_..." by name, for scripts; the children of an "s_" object are not looked at.
class UIComponent final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<UIComponent>& type);

    std::map<std::string, Engine::Handle<Engine::SceneObject>> objectCache;

    /// Throws a key-not-found error for a name that is not cached.
    Engine::SceneObject* GetChild(const std::string& name) const;

protected:
    void OnCreate() override;
    void OnDestroy() override { objectCache.clear(); }

private:
    void Visit(Engine::SceneObject& object, bool isOwn);
};

}  // namespace UI::Imitated
