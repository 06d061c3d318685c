#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/util/diagnostics/overlay_text_style.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// A developer overlay: samples the process's memory every 601 frames and, when `OnMemoryGUI` is on, prints it in
/// the top left corner. With the Android bridge it shows the bridge's PSS figures instead.
class Debugger final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<Debugger>& type);

    /// Bytes, as the overlay reads them.
    struct MemoryFigures {
        std::int64_t managedUsed = 0;     ///< In use by the program's allocations.
        std::int64_t totalAllocated = 0;  ///< Held by the process.
        std::int64_t heapSize = 0;        ///< Reserved for allocations.
        std::int64_t unusedReserved = 0;  ///< Reserved but free.
    };
    /// Where the figures come from: the C library's allocator and the process's resident size by default.
    static std::function<MemoryFigures()> memorySource;
    static MemoryFigures ProcessMemory();

    static constexpr int sampleEvery = 600;  ///< Frames between samples, less one.

    bool OnMemoryGUI = false;

    const std::string& text() const { return sUserMemory; }
    std::int64_t maxHeap() const { return Max; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

private:
    void Sample();

    OverlayTextStyle guiStyleHeader;
    std::int32_t index = sampleEvery;
    std::string sUserMemory;
    std::int64_t ManagedUsedM = 0;
    std::int64_t AllMemory = 0;
    std::int64_t Max = 0;
};

}  // namespace GameFrameWork
