#pragma once

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/reflect/delegate.h"

#include <string>
#include <vector>

class WidgetAtlas;

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The callback of a material request: (material or none, the requester's parameter).
using AtlasMaterialCallback = Engine::Delegate<void(Engine::Value material, Engine::Value param)>;

/// One request for a late atlas material, from a pool of at most 51 records.
class UIAtlasLoadVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<UIAtlasLoadVO>& type);

    /// Records kept while the pool holds this many or fewer.
    static constexpr std::size_t poolKeep = 50;

    Engine::Handle<WidgetAtlas> targetObject;
    Engine::Value param;
    AtlasMaterialCallback callBack;
    std::string path;

    void init(const std::string& loadPath, const AtlasMaterialCallback& call, WidgetAtlas* atlas,
              const Engine::Value& parameter);
    /// Empties the record: the path empty, the rest none.
    void recover();

    /// A pooled record when there is one, else a new one; filled either way.
    static Engine::Ref<UIAtlasLoadVO> CreateVO(const std::string& path, const AtlasMaterialCallback& call,
                                               WidgetAtlas* atlas, const Engine::Value& param);
    /// Empties the record and pools it while the pool holds `poolKeep` or fewer.
    static void RecoverVO(UIAtlasLoadVO* vo);
    static void Clear();
    static std::vector<Engine::Ref<UIAtlasLoadVO>>& _cache();
};

}  // namespace GameFrameWork
