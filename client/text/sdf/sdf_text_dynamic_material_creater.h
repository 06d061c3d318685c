#pragma once

#include <optional>
#include <string>

#include "client/text/sdf/sdf_text_material.h"
#include "engine/scene/component.h"

namespace Engine {
class SdfSceneText;
}

namespace GameFrameWork {

/// Gives the distance-field text on its object the shared material of its style (outline, underlay, shader and
/// font), and gives it back when the style changes or the component goes. Panel text by default (`SdfTextWidget`,
/// the panel-clipped shader).
class SdfTextDynamicMaterialCreater : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SdfTextDynamicMaterialCreater>& type);

    bool _enableOutLine = false;
    int _outlineWidth = 0;
    Engine::Color _outlineColor{0, 0, 0, 1};
    bool _enableUnderlay = false;
    int _underlayOffsetX = 0;
    int _underlayOffsetY = 0;
    Engine::Color _underlayColor{0, 0, 0, 1};
    std::string _textShaderName;
    std::string _setShaderName;  ///< Chosen in the template; empty for the default.
    int _currSelectPresetIndex = 0;
    SdfTextMaterialKey meshKey;  ///< The style of the material held now.

    /// The shader name: the template's, else the default of this kind of text.
    virtual void InitComponent();
    /// Finds the text, adding one when there is none.
    virtual void RequireComponent();

    /// Replaces the given style fields, gives back the held material and takes the new style's.
    void ChangeMaterialProperties(std::optional<bool> enableOutLine, std::optional<bool> enableUnderLay,
                                  std::optional<Engine::Color> outLineColor, std::optional<int> outlineWidth,
                                  std::optional<Engine::Color> underLayColor, std::optional<int> underlayOffsetX,
                                  std::optional<int> underlayOffsetY, std::optional<std::string> textShaderName);
    /// Takes everything but the font name from `changeKey`.
    void ChangeMaterialPropertiesByMaterialKey(const SdfTextMaterialKey& changeKey);
    /// The current style, with the text's font name.
    SdfTextMaterialKey GetMaterialKeyByProp() const;

    Engine::SdfSceneText* text() const;
    Engine::Material* heldMaterial() const { return _material.get(); }
    Engine::Material* originalMaterial() const { return _originalMaterial.get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

    Engine::Handle<Engine::SdfSceneText> _sdfComponent;

private:
    void ObtainMaterial();
    void GiveBack();

    Engine::Ref<Engine::Material> _originalMaterial;
    Engine::Ref<Engine::Material> _material;
    bool _holding = false;
};

/// The same for text drawn in 3D scenes (`SdfSceneText`, the plain shader).
class SdfTextSceneDynamicMaterialCreater final : public SdfTextDynamicMaterialCreater {
public:
    static void Reflect(Engine::TypeBuilder<SdfTextSceneDynamicMaterialCreater>& type);

    void InitComponent() override;
    void RequireComponent() override;
};

}  // namespace GameFrameWork
