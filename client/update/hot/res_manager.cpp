#include "client/update/hot/res_manager.h"

namespace GameFrameWork {

ResManager& ResManager::instance() {
    static Engine::Ref<ResManager> shared = Engine::MakeRef<ResManager>();
    return *shared;
}

void ResManager::InitCDNList(const std::vector<std::string>& cdnList) {
    resIPList->items.clear();
    resIPList->items.insert(resIPList->items.end(), cdnList.begin(), cdnList.end());
}

}  // namespace GameFrameWork
