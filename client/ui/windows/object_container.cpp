/*
 * Copies authored data into a Lua table. The constructor creates all three lists, so `SetLuaTable`
 * can walk them without a null check, though single entries may be null and are skipped.
 */
#include "client/ui/windows/object_container.h"

namespace Oqam::UI {

ObjectContainer::ObjectContainer()
    : injects(Engine::MakeRef<Engine::List<Engine::Ref<SingleInject>>>()),
      extraParams(Engine::MakeRef<Engine::List<Engine::Ref<ExtraParam>>>()),
      redPoints(Engine::MakeRef<Engine::List<Engine::Ref<RedPoint>>>()) {}

void ObjectContainer::SetLuaTable(const Engine::Ref<Engine::LuaTable>& table) const {
    if (!table) return;
    for (const Engine::Ref<SingleInject>& inject : injects->items)
        if (inject) table->Set(Engine::Value(inject->n), Engine::Value(inject->o.get()));
    for (const Engine::Ref<ExtraParam>& param : extraParams->items)
        if (param) table->Set(Engine::Value(param->key), Engine::Value(param->value));
    table->Set(Engine::Value("RedPoint"), Engine::Value(redPoints));
    // A plain number taken now: points added to the shared list later do not change it.
    table->Set(Engine::Value("RedPointCount"), Engine::Value(redPoints->Count()));
}

}  // namespace Oqam::UI
