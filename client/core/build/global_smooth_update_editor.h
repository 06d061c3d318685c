#pragma once

#include "engine/base/value.h"
#include "engine/scene/component.h"

/// A debugging aid placed in a scene by hand: names its object after the scripts' smoothing count and the highest
/// count seen, "GlobalSmoothUpdate (n / max)".
class GlobalSmoothUpdateEditor final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<GlobalSmoothUpdateEditor>& type);

    /// The live counter, or none.
    static Engine::Handle<GlobalSmoothUpdateEditor> instance;

    /// Where the scripts' public manager table comes from: none while no VM runs or before the scripts' main table
    /// exists. Replaceable so that the counter can be driven without the Lua host.
    static Engine::Ref<Engine::ScriptReference> (*publicManager)();

    /// Keeps its object across scene loads.
    void Init();
    /// Forgets the scripts' table and destroys its object.
    void Stop();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Forget();

    int maxCount = 0;
    Engine::Ref<Engine::ScriptReference> _luaFunction;
    Engine::Ref<Engine::ScriptReference> _luaTable;
};
