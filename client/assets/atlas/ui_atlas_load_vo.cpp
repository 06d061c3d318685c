/*
 * Recycles the records that carry one material request each: CreateVO hands out a filled record,
 * taken from the front of a shared pool or newly made, and RecoverVO empties one and puts it back.
 */
#include "client/assets/atlas/ui_atlas_load_vo.h"

#include "client/ui/toolkit/widget_atlas.h"

namespace GameFrameWork {

std::vector<Engine::Ref<UIAtlasLoadVO>>& UIAtlasLoadVO::_cache() {
    static std::vector<Engine::Ref<UIAtlasLoadVO>> pool;
    return pool;
}

void UIAtlasLoadVO::init(const std::string& loadPath, const AtlasMaterialCallback& call, WidgetAtlas* atlas,
                         const Engine::Value& parameter) {
    path = loadPath;
    callBack = call;
    targetObject = atlas;
    param = parameter;
}

void UIAtlasLoadVO::recover() {
    path.clear();
    callBack = nullptr;
    targetObject = nullptr;
    param = Engine::Value();
}

Engine::Ref<UIAtlasLoadVO> UIAtlasLoadVO::CreateVO(const std::string& path, const AtlasMaterialCallback& call,
                                                   WidgetAtlas* atlas, const Engine::Value& param) {
    Engine::Ref<UIAtlasLoadVO> vo;
    if (!_cache().empty()) {
        vo = _cache().front();
        _cache().erase(_cache().begin());
    } else {
        vo = Engine::MakeRef<UIAtlasLoadVO>();
    }
    vo->init(path, call, atlas, param);
    return vo;
}

void UIAtlasLoadVO::RecoverVO(UIAtlasLoadVO* vo) {
    if (!vo) return;
    // Emptied before the size test, so a pooled record keeps no callback or parameter alive. With
    // 50 records pooled the test still passes and makes 51; with 51 the record is not kept.
    vo->recover();
    if (_cache().size() <= poolKeep) _cache().emplace_back(vo);
}

void UIAtlasLoadVO::Clear() { _cache().clear(); }

}  // namespace GameFrameWork
