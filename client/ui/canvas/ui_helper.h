#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/routine.h"

#include <string>
#include <vector>

class WidgetTweener;

namespace Script::Game::Utils {

/// Canvas-UI shortcuts for scripts: sprites, sizes, anchored positions and grey materials. The grey materials are
/// made on first use from the shaders "UI/Gray" and "UI/GrayETC1" (none while those shaders are not loaded) and live
/// until `Clear`, which the soft restart calls.
class UIHelper {
public:
    static void Reflect(Engine::TypeBuilder<UIHelper>& type);

    static void SetImageSprite(Engine::Image* image, Engine::Sprite* sprite);
    static void SetGraphicSize(Engine::Graphic* graphic, float x, float y);
    /// The size delta, x then y.
    static void GetGraphicSize(Engine::Graphic* graphic, float& x, float& y);
    /// Throws an invalid-cast error when `transform`'s object has no rectangle transform.
    static void SetAnchoredPosition(Engine::Transform* transform, float x, float y);
    static Engine::Material* GrayMat();
    static Engine::Material* GrayMatETC1();
    /// Grey: the grey material (the alpha-split one for an image whose sprite has a separate alpha); else none.
    static void SetGraphicGray(Engine::Graphic* graphic, bool isGray);
    static void Clear();
};

}  // namespace Script::Game::Utils

namespace Script::Game::Camera {

/// Gives a canvas the camera of the object tagged `targetTag` (else "MainCamera") when it starts.
class SetCanvasCam final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SetCanvasCam>& type);

    Engine::Handle<Engine::Canvas> canvas;
    std::string targetTag;

protected:
    void OnStart() override;
};

}  // namespace Script::Game::Camera

/// Fills a sprite renderer over time through its material's "_FillAmount" (current / duration, not clamped), once a
/// frame by the scaled time step, and calls back when done. One fill at a time: a new one replaces the running one.
class SpriteRendererFilled final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SpriteRendererFilled>& type);

    /// With `isSpriteAtlas` the sprite's place in its texture goes to "_UVRect" and "_UVScale".
    void SetFill(float current, float duration, Engine::Delegate<void()> callback, bool isSpriteAtlas);

protected:
    void OnCreate() override;

private:
    Engine::Routine Fill(float current, float duration, Engine::Delegate<void()> callback);

    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Handle<Engine::Material> _mat;
    Engine::RoutineHandle _routine;
};

/// Plays every toolkit tweener found on its object and its active descendants when it was created, forward (or in
/// reverse) each time it is enabled when `playOnEnable`.
class AutoUITweenPlayer final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AutoUITweenPlayer>& type);

    std::vector<Engine::Handle<WidgetTweener>> tweeners;
    bool playOnEnable = true;
    bool isForward = true;

    void PlayForward();
    void PlayReverse();
    void ResetToBeginning();

protected:
    void OnCreate() override;
    void OnEnable() override;
};

/// Stand-ins that put toolkit controls where canvas controls were, for a template conversion tool.
namespace TempCode4UIConvert {

class CanvasInputRef final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CanvasInputRef>& type);
    void Convert(Engine::SceneObject* rootObj);
};

class CanvasSliderRef final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CanvasSliderRef>& type);
    void Convert(Engine::SceneObject* rootObj);
};

/// Also adds a 100 x 100 box collider when the object has none.
class CanvasToggleRef final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CanvasToggleRef>& type);
    void Convert(Engine::SceneObject* rootObj);
};

}  // namespace TempCode4UIConvert
