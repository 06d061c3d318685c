/*
 * Loads a texture by path in the background and shows it in the widget on the same object, while a
 * map shared by all loaders counts the uses of each path. Load moves the count from the old path
 * to the new one and sends the request; LoadCallBack accepts the answer if its path is still
 * current. Remove and OnDestroy give the count back, and CheckDispose later destroys the assets
 * whose count is 0.
 */
#include "client/ui/toolkit/ui_texture_loader.h"

#include "client/assets/loading/asset_manager.h"
#include "client/ui/toolkit/widget_texture.h"
#include "client/ui/toolkit/widget_tweener.h"
#include "engine/base/console.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene_object.h"

namespace Widget::Scripts::Extend {

using namespace Engine;

namespace {
/// Seconds of the fade-in of a texture that arrived.
constexpr float fadeIn = 0.16f;
}  // namespace

std::map<std::string, int>& UITextureLoader::dicRef() {
    static std::map<std::string, int> counts;
    return counts;
}

void UITextureLoader::AddRef(const std::string& path) {
    if (path.empty()) return;
    ++dicRef()[path];
}

void UITextureLoader::RemoveRef(const std::string& path) {
    if (path.empty()) return;
    auto found = dicRef().find(path);
    // The count stops at 0 and the entry stays in the map, because CheckDispose finds the paths to
    // release by their zero counts.
    if (found != dicRef().end()) found->second = std::max(0, found->second - 1);
}

void UITextureLoader::OnCreate() {
    _isAwake = true;
    // Without `autoLoad` a path set in the template is dropped, so it is neither counted below nor
    // loaded by an empty Load.
    if (!autoLoad) _assetPath.clear();
    uiTex = object()->GetComponent<WidgetTexture>();
    if (WidgetTexture* texture = uiTex.get()) texture->SetMainTexture(nullptr);
    AddRef(_assetPath);
}

void UITextureLoader::OnEnable() {
    if (autoLoad) Load("");
}

void UITextureLoader::Load(const std::string& path) {
    if (path.empty() && _assetPath.empty()) return;
    if (!_isAwake) {
        Console::LogError("UITextureLoader 没有Awake 不允许进行加载操作");
        return;
    }
    WidgetTexture* texture = uiTex.get();
    if (path.empty()) {
        if (texture && texture->mainTexture()) return;
    } else if (path != _assetPath) {
        RemoveRef(_assetPath);
        if (texture) texture->SetMainTexture(nullptr);
        AddRef(path);
        _assetPath = path;
    }
    // The answer may come after this component is destroyed, so the callback holds a handle and
    // does nothing once that is empty.
    Handle<UITextureLoader> self(this);
    GameFrameWork::AssetManager::LoadAssetBackground(_assetPath,
                                                     GameFrameWork::AssetCallback([self](Value asset, Value parameter) {
                                                         if (UITextureLoader* loader = self.get())
                                                             loader->LoadCallBack(asset, parameter);
                                                     }),
                                                     Value(_assetPath), true, 0);
}

void UITextureLoader::LoadCallBack(const Value& asset, const Value& parameter) {
    auto* loaded = asset.kind() == ValueKind::Object ? dynamic_cast<Texture*>(asset.AsObject()) : nullptr;
    if (!loaded || loaded->name == "null") return;
    // The parameter is the path at the time of the request. After Load("a") and then Load("b"),
    // the answer for "a" differs from `_assetPath` and is dropped.
    if (parameter.kind() != ValueKind::Text || parameter.AsText().empty() || parameter.AsText() != _assetPath) return;
    WidgetTexture* texture = uiTex.get();
    if (!texture) return;
    texture->SetMainTexture(loaded);
    if (makePixelPerfect) texture->MakePixelPerfect();
    if (useAlphaTween) {
        WidgetTweenAlpha* fade = WidgetTweenAlpha::Begin(texture->object(), fadeIn, 1);
        fade->from = 0;
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    texture->MarkAsChanged();
}

void UITextureLoader::Remove() {
    if (_assetPath.empty()) return;
    if (WidgetTexture* texture = uiTex.get()) texture->SetMainTexture(nullptr);
    RemoveRef(_assetPath);
    // With the path cleared, a later OnDestroy does not lower the count a second time.
    _assetPath.clear();
}

void UITextureLoader::OnDestroy() { RemoveRef(_assetPath); }

void UITextureLoader::CheckDispose() {
    std::vector<std::string> released;
    for (const auto& [path, count] : dicRef())
        if (count <= 0) released.push_back(path);
    // Erasing happens in a second loop, since erasing inside the first would invalidate its
    // iterator. If DestroyAsset throws, the entry remains and the next call tries again.
    for (const std::string& path : released) {
        try {
            GameFrameWork::AssetManager::DestroyAsset(path);
            dicRef().erase(path);
        } catch (const std::exception& error) {
            Console::LogError(fmt::format("UITextureLoader.CheckDispose Error: key:{},{}", path, error.what()));
        }
    }
}

}  // namespace Widget::Scripts::Extend
