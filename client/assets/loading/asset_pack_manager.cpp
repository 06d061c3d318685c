#include "client/assets/loading/asset_pack_manager.h"

#include "client/lua/host/lua_manager.h"
#include "engine/base/console.h"

namespace GameFrameWork {

namespace {

std::shared_ptr<AssetPackLibrary>& Library() {
    static std::shared_ptr<AssetPackLibrary> library;
    return library;
}

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void AssetPackManager::Init(const Engine::Delegate<void()>& callBack) {
    _openState = true;
    if (LuaManager::GetIsUlvexVersion()) {
        _openState = false;
        Engine::Console::Log(std::string("___ASSET_PACK:openState:") + Flag(false));
    }
    Engine::Console::Log(std::string("ASSET_PACK:openState:") + Flag(_openState));
    _initAction = callBack;
    LoadAssetPackCoroutine();
}

void AssetPackManager::LoadAssetPackCoroutine() {
    if (_openState && !request && Library()) {
        request = Library()->RetrieveAssetPack(std::string(ASSET_PACK));
        Engine::Console::Log(std::string("Init Assetpack ") + Flag(request && request->isDone()));
    }
    LoadAssetPackCallBack();
}

void AssetPackManager::LoadAssetPackCallBack() {
    if (_initAction) _initAction();
}

Engine::Ref<AssetPackPathVO> AssetPackManager::GetAssetPath(const std::string& assetName) {
    auto answer = Engine::MakeRef<AssetPackPathVO>();
    if (!_openState) {
        answer->path = assetName;
        return answer;
    }
    if (request) {
        if (const auto location = request->GetAssetLocation(assetName)) {
            answer->path = location->path;
            answer->offset = location->offset;
            return answer;
        }
        Engine::Console::Log("AssetPack 获取对应的资源在包体里面不存在 请检查：" + assetName);
    }
    answer->assetName = assetName;
    return answer;
}

void AssetPackManager::SetLibrary(std::shared_ptr<AssetPackLibrary> library) { Library() = std::move(library); }

void AssetPackManager::Reset() {
    _openState = false;
    request.reset();
    _initAction = nullptr;
}

}  // namespace GameFrameWork
