/*
 * Answers asset requests at once, in the calling code. `LoadSyncAB` opens bundles from local files
 * and registers them, with their dependencies, in the adapter, so later requests reuse the nodes.
 * `LoadResources` reads built-in resources and caches what it found, while `EditorLoadResources`
 * answers purely from its table. The last two return the result and also pass it to the callback,
 * if there is one.
 */
#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/loaders.h"
#include "client/assets/paths/type_ab.h"
#include "client/core/log/log_manager.h"
#include "engine/content/content_importers.h"
#include "engine/content/resources.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/reflect/list.h"

namespace GameFrameWork {

namespace {

LogManager& Log() { return LogManager::instance(); }

// `what` is a label for the name that the caller appends, such as "fileName:".
std::string MissingText(const ResVORef& resVO, std::string_view what) {
    return std::string(resVO->dynamic ? "同步加载器,资源采用同步加载,但是是动态资源并且不存在与本地:"
                                      : "本地存在之前版本的资源,但是非当前版本需要的资源:") +
           std::string(what);
}

constexpr std::string_view sceneExtension = ".scene";
constexpr std::string_view templateExtension = ".prefab";

/// The path with every occurrence of its extension text removed.
std::string WithoutExtension(std::string path, const std::string& extension) {
    // An empty text is found at position 0 every time, so without this check the loop would not
    // end.
    if (extension.empty()) return path;
    // Each search starts again at the front, so "x.png.d/y.png" becomes "x.d/y", and an extension
    // formed by an erase is removed too: "a.p.pngng" turns into "a.png" and then "a".
    for (std::size_t at; (at = path.find(extension)) != std::string::npos;) path.erase(at, extension.size());
    return path;
}

/// The extension of the file name with its dot, as written.
std::string ExtensionOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "res.v2/icon" has no extension, while
    // "a/b.tar.gz" gives ".gz". Case is kept, so ".PNG" doesn't equal ".png" in the tests below.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

}  // namespace

// Returns an empty value on failure, after logging the reason. An asset is fetched only once its
// node has a child list, even an empty one.
Engine::Value LoadSyncAB::JLoadSyncFromFile(const std::string& pathName, bool isABPackage) {
    const ResVORef resVO = VersionLookup::current().GetResVOByPathName(pathName, false);
    if (!resVO) {
        Log().LogError("Can't Find Res In Version pathName:" + pathName);
        return {};
    }
    if (const Engine::Ref<ABAsset> node = _abAdapter.GetAB(resVO)) {
        node->isDiscard = false;
        node->isABPackage = isABPackage;
        if (!node->childList()) {
            // An empty optional means a dependency file is absent; the child list then stays unset
            // and control falls through to the error at the end.
            if (auto list = LoadDependencies(resVO->dependencyPath(), resVO)) node->SetChildList(std::move(list));
        }
        if (node->childList()) {
            node->AddParent(resVO);
            return node->GetAssetByName(pathName);
        }
    } else {
        // Nothing is downloaded here, so a file that isn't on disk ends the request.
        if (!AssetManager::CheckResExists(resVO)) {
            Log().LogError(MissingText(resVO, "fileName:") + resVO->fileName + ",pathName:" + pathName);
            return {};
        }
        const std::string path = resVO->realPath()->path;
        Engine::Ref<Engine::AssetBundle> bundle = AssetManager::AssetBundle_LoadFromFile(path, nullptr);
        if (!bundle) {
            Log().LogWarning("Failed to load AssetBundle：" + path + "!");
            return {};
        }
        auto made = Engine::MakeRef<ABAsset>(resVO->name, bundle, false, resVO);
        made->isABPackage = isABPackage;
        // Registered before the dependencies are loaded. If those fail, the node remains, and a
        // later call finds it and, while it has no child list, tries the dependencies again.
        _abAdapter.AddAB(resVO, made);
        if (auto list = LoadDependencies(resVO->dependencyPath(), resVO)) {
            made->SetChildList(std::move(list));
            return made->GetAssetByName(pathName);
        }
    }
    Log().LogError("资源存在问题，请检查之前的日志: pathName:" + pathName);
    return {};
}

// Gives an empty optional only when a dependency's file is absent. An entry without a record, or a
// bundle that fails to open, is logged and passed over. Nodes registered before a failure stay in
// the adapter with their new parent.
std::optional<std::vector<ResVORef>> LoadSyncAB::LoadDependencies(const std::string& guidPath,
                                                                  const ResVORef& parentResVO) {
    std::vector<ResVORef> list;
    for (const std::string& entry : AssetManager::GetAllDependencies(guidPath).value_or(std::vector<std::string>{})) {
        const std::string bundleName = PathData::GetBundleName(entry);
        const ResVORef record = VersionLookup::current().GetGameResVOByGuid(bundleName);
        if (!record) {
            Log().LogWarning(entry +
                             "  == 找不到对应ab资源  通过ABAsset拿到的依赖 "
                             "去版本号里面文件获取不到版本信息,请检查依赖信息是否和版本号匹配");
            continue;
        }
        // Added before the file is opened, so a bundle that fails to open still appears in the
        // child list.
        list.push_back(record);
        if (const Engine::Ref<ABAsset> node = _abAdapter.GetAB(record)) {
            node->isDiscard = false;
            // Records who needs the shared bundle, so that it counts as in use while that parent
            // holds it.
            node->AddParent(parentResVO);
            continue;
        }
        if (!AssetManager::CheckResExists(record)) {
            Log().LogError(MissingText(record, "realPath:") + entry + ",pathName:" + bundleName);
            return std::nullopt;
        }
        Engine::Ref<Engine::AssetBundle> bundle =
            AssetManager::AssetBundle_LoadFromFile(record->realPath()->path, nullptr);
        if (!bundle) {
            Log().LogWarning("Failed to load AssetBundle!");
            continue;
        }
        auto node = Engine::MakeRef<ABAsset>(entry, bundle, true, record);
        node->AddParent(parentResVO);
        _abAdapter.AddAB(record, node);
    }
    return list;
}

Engine::Value LoadResources::LoadResource(const std::string& path, const AssetCallback& action,
                                          const Engine::Value& parm) {
    const std::string extension = ExtensionOf(path);
    // Scenes aren't served as objects; the caller gets an empty value and no error is logged.
    if (extension == sceneExtension) {
        if (action) action({}, parm);
        return {};
    }
    // "ui/a.png" and "ui/a" share the key "ui/a", so the second request is met from the cache.
    const std::string key = WithoutExtension(path, extension);
    if (const auto found = _loadList.find(key); found != _loadList.end()) {
        if (action) action(found->second, parm);
        return found->second;
    }
    // Built-in resources are found with or without their extension; a template is looked up under its own.
    Engine::Ref<Engine::Object> asset = Engine::Resources::Load(extension == templateExtension ? path : key);
    if (!asset) {
        // With a callback the failure goes through `AnswerNone`, otherwise it is logged. Nothing
        // is cached, so the next request tries again.
        if (action)
            AssetManager::AnswerNone("找不到资源==" + key, action, parm);
        else
            Log().LogError("找不到资源==" + key);
        return {};
    }
    const Engine::Value value(asset);
    _loadList.emplace(key, value);
    if (action) action(value, parm);
    return value;
}

Engine::Value LoadResources::LoadSpriteResource(const std::string& path, const AssetCallback& action,
                                                const Engine::Value& parm) {
    const std::string extension = ExtensionOf(path);
    // Any other extension, or none, gets an empty answer without a lookup.
    if (extension != ".png") {
        if (action) action({}, parm);
        return {};
    }
    const std::string key = WithoutExtension(path, extension);
    if (const auto found = _loadList.find(key); found != _loadList.end()) {
        if (action) action(found->second, parm);
        return found->second;
    }
    Engine::Ref<Engine::Object> asset = Engine::Resources::Load(key);
    if (!asset) {
        if (action)
            AssetManager::AnswerNone("找不到资源==" + key, action, parm);
        else
            Log().LogError("找不到资源==" + key);
        return {};
    }
    // Every sub-asset at the path: the picture, and the sprite of its whole size that stands for it.
    auto list = Engine::MakeRef<Engine::ArrayList>();
    list->Add(Engine::Value(asset));
    // An asset that isn't a texture leaves the list with one entry. A 64 by 32 texture adds a
    // sprite over the rectangle (0, 0, 64, 32), bearing the texture's name.
    if (auto* texture = dynamic_cast<Engine::Texture2D*>(asset.get())) {
        Engine::Ref<Engine::Sprite> sprite =
            Engine::Sprite::Create(texture, Engine::Rect(0, 0, float(texture->width()), float(texture->height())));
        sprite->name = texture->name;
        list->Add(Engine::Value(sprite));
    }
    const Engine::Value value(list);
    _loadList.emplace(key, value);
    if (action) action(value, parm);
    return value;
}

// Loads nothing: what isn't in `_loadList` counts as missing. The key is the full path with its
// extension, unlike in `LoadResources`.
Engine::Value EditorLoadResources::LoadResource(const std::string& path, const AssetCallback& action,
                                                const Engine::Value& parm) {
    if (ExtensionOf(path) == sceneExtension) {
        if (action) action({}, parm);
        return {};
    }
    const auto found = _loadList.find(path);
    if (found == _loadList.end()) {
        AssetManager::AnswerNone("找不到资源==" + path, action, parm);
        return {};
    }
    if (action) action(found->second, parm);
    return found->second;
}

// Draws on the same table as `LoadResource` but accepts just ".png" paths; others get an empty
// answer that isn't reported as missing.
Engine::Value EditorLoadResources::LoadSpritesResource(const std::string& path, const AssetCallback& action,
                                                       const Engine::Value& parm) {
    if (ExtensionOf(path) != ".png") {
        if (action) action({}, parm);
        return {};
    }
    const auto found = _loadList.find(path);
    if (found == _loadList.end()) {
        AssetManager::AnswerNone("找不到资源==" + path, action, parm);
        return {};
    }
    if (action) action(found->second, parm);
    return found->second;
}

}  // namespace GameFrameWork
