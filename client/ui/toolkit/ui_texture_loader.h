#pragma once

#include "engine/base/value.h"
#include "engine/scene/component.h"

#include <map>
#include <string>

class WidgetTexture;

namespace Widget::Scripts::Extend {

/// Shows a texture asset in the texture widget on its object, loaded in the background by path. Paths are counted
/// across all loaders; `CheckDispose` releases the textures no loader counts any more.
class UITextureLoader final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<UITextureLoader>& type);

    Engine::Handle<WidgetTexture> uiTex;
    bool makePixelPerfect = false;
    bool autoLoad = false;
    bool useAlphaTween = false;
    bool _isAwake = false;

    const std::string& AssetPath() const { return _assetPath; }
    void SetAssetPath(const std::string& path) { _assetPath = path; }
    /// Loads `path` (the current path when empty).
    void Load(const std::string& path);
    void LoadCallBack(const Engine::Value& asset, const Engine::Value& parameter);
    void Remove();
    /// Releases every texture whose count fell to 0.
    static void CheckDispose();
    /// Loaders counting each path.
    static std::map<std::string, int>& dicRef();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::string _assetPath;  ///< Set in templates as "assetPath".

private:
    static void AddRef(const std::string& path);
    static void RemoveRef(const std::string& path);
};

}  // namespace Widget::Scripts::Extend
