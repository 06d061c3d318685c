#pragma once
// Components that hand values to one renderer's shader through a per-renderer property block, so that objects
// sharing one material can still differ.

#include <string>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/scene/component.h"

class WidgetAtlas;

/// Applies named values listed on the asset to the renderer on its object. Each frame every `Float` entry gets
/// `float_1`; the other kinds change only through `SetColor` and `SetVector`.
class MPBSetter final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<MPBSetter>& type);

    enum class MPBSetterType { Float = 0, Vector = 1, Color = 2 };

    std::vector<std::string> nameList;
    std::vector<MPBSetterType> typeList;  ///< The kind of each name, in the same order.
    float float_1 = 0;                    ///< Applied every frame to each float entry.
    float float_2 = 0;                    // The rest are kept with the asset and not read.
    Engine::Color color_1{0, 0, 0, 0};
    Engine::Color color_2{0, 0, 0, 0};
    Engine::Vector4 vector_1{0, 0, 0, 0};
    Engine::Vector4 vector_2{0, 0, 0, 0};

    /// Set and apply when the value differs exactly from the block's; nothing without a renderer.
    void SetFloat(const std::string& name, float value);
    /// Set and apply unless the value is equal to the block's one (squared distance below 1e-10).
    void SetColor(const std::string& name, const Engine::Color& value);
    void SetVector(const std::string& name, const Engine::Vector4& value);

    /// Entries handled per frame: the count of `nameList` when the component was created.
    int setterCount() const { return _setterCount; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    int _setterCount = 0;
    Engine::Ref<Engine::MaterialPropertyBlock> _block = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    Engine::Handle<Engine::Renderer> _renderer;
};

/// Shows one sprite of a widget atlas on a mesh: the atlas texture goes to the shared material's `_MainTex` and the
/// sprite's rectangle to the renderer's `_Offset` as (left, width, bottom, height) in texture coordinates.
class ImageClip_Atlas final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<ImageClip_Atlas>& type);

    WidgetAtlas* Atlas() const { return atlas.get(); }
    void SetAtlas(WidgetAtlas* value);

    /// Does nothing without an atlas, its texture or a sprite of that name.
    void SetMatSprite(const std::string& spriteName);

    Engine::Ref<WidgetAtlas> atlas;

private:
    void OnCreate() override { Bind(); }
    void Bind();

    Engine::Handle<Engine::MeshRenderer> mRender;
    Engine::Ref<Engine::MaterialPropertyBlock> mMpb;
};

/// Cuts a sprite to a pie of `fillAmount` of the full turn. The shader gets the angle left out, in whole degrees,
/// as `_Arc1` or `_Arc2` by `type`. Writing the fields only stores them: the shader sees them at the next
/// `SetFillAmount` or when the component is next enabled.
class RadialFill final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<RadialFill>& type);

    enum class eRaialType { arc1 = 0, arc2 = 1 };

    float fillAmount = 1;
    eRaialType type = eRaialType::arc1;

    void SetFillAmount(float amount);

private:
    void OnCreate() override;
    void OnEnable() override { SetFillAmount(fillAmount); }

    Engine::Handle<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Engine::MaterialPropertyBlock> propBlock = Engine::MakeRef<Engine::MaterialPropertyBlock>();
};

/// Sets one float, whose property name is chosen at run time, on the sprite renderer of its object.
class SpriteRendererFillComponent final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SpriteRendererFillComponent>& type);

    /// Chooses the property and, when given, the renderer's shared material. Called before the component's start,
    /// it takes the renderer at once; an error when the object has none.
    void SetMaterial(const std::string& propertyName, Engine::Material* material);
    /// Sets the chosen property; an error before `SetMaterial` chose one.
    void SetFillValue(float value);

    const std::string& shaderPropertyName() const { return _property; }

private:
    void OnStart() override;
    /// Takes the sprite renderer and makes the block, once.
    void TakeRenderer();
    Engine::SpriteRenderer& Renderer(const char* operation);

    Engine::Handle<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Engine::MaterialPropertyBlock> materialPropertyBlock;
    std::string _property;
    bool _started = false;
};

/// Feeds its own world position plus `modelOffset` to the shaders of `renders` every late frame, as
/// `_ModelPosition` (w = 0). The block holds only that value and replaces those renderers' blocks. Missing or
/// destroyed entries are skipped.
class UIShadowBinder final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<UIShadowBinder>& type);

    std::vector<Engine::Handle<Engine::Renderer>> renders;
    Engine::Vector3 modelOffset{0, 0, 0};

private:
    void OnLateUpdate() override;

    Engine::Ref<Engine::MaterialPropertyBlock> _propBlock;
    int _parmId = 0;
};
