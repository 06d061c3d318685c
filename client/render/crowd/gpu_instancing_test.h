#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace GameFrameWork {

/// A development read-out: every frame, the number of instances of all crowds in the loaded scenes.
class GpuInstancingTest final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<GpuInstancingTest>& type);

    std::int32_t instanceCount = 0;  ///< Shown to scripts and the editor under its display name.

private:
    void OnUpdate() override;
};

}  // namespace GameFrameWork
