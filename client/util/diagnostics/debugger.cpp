/*
 * Samples memory figures into a text at intervals and draws that stored text on GUI passes.
 * OnUpdate counts frames and calls Sample, which reads memorySource and rebuilds the text; OnGui
 * only prints it, so drawing costs no new measurement.
 */
#include "client/util/diagnostics/debugger.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "client/platform/android/android_bright.h"
#include "engine/graphics/camera.h"

namespace GameFrameWork {

namespace {
// Decimal megabytes, used with integer division: 1,999,999 bytes shows as 1M.
constexpr std::int64_t megabyte = 1000000;
constexpr int fontDivisor = 25;
const Engine::Rect overlayRect(10, 10, 200, 100);
}  // namespace

std::function<Debugger::MemoryFigures()> Debugger::memorySource = &Debugger::ProcessMemory;

Debugger::MemoryFigures Debugger::ProcessMemory() {
    const struct mallinfo2 heap = mallinfo2();
    MemoryFigures figures;
    figures.managedUsed = std::int64_t(heap.uordblks + heap.hblkhd);
    figures.heapSize = std::int64_t(heap.arena + heap.hblkhd);
    figures.unusedReserved = std::int64_t(heap.fordblks);
    std::int64_t pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    // statm counts in pages, total size first and resident size second; if the read fails,
    // totalAllocated stays 0.
    if (statm >> pages >> resident) figures.totalAllocated = resident * sysconf(_SC_PAGESIZE);
    return figures;
}

void Debugger::OnStart() {
    guiStyleHeader.fontSize = Engine::Camera::screenWidth() / fontDivisor;
    guiStyleHeader.textColor = {1, 0, 0, 1};
}

void Debugger::OnUpdate() {
    // index starts at 600, so the first update samples at once; the reset to 0 puts the next
    // sample 601 updates later.
    if (++index > sampleEvery) {
        Sample();
        index = 0;
    }
}

void Debugger::Sample() {
    const MemoryFigures figures = memorySource();
    ManagedUsedM = figures.managedUsed / megabyte;
    AllMemory = figures.totalAllocated / megabyte;
    Max = std::max(Max, figures.heapSize / megabyte);
    sUserMemory = "ManagedUsed:" + std::to_string(ManagedUsedM) + "M\n" + "AllMemory:" + std::to_string(AllMemory) +
                  "M\n" + "UnUsedReserved:" + std::to_string(figures.unusedReserved / megabyte) + "M\n" +
                  "MAX!!!!:" + std::to_string(Max) + "M\n";
    if (AndroidBright* bridge = AndroidBright::instance.get()) {
        std::vector<std::int32_t> pss = bridge->getPSSMemory();
        // A shorter result is padded with -1, so both reads below stay in range and a missing
        // figure shows as -1.
        pss.resize(2, -1);
        sUserMemory = "totalpps:" + std::to_string(pss[1]) + "\n" + "dalvikPss:" + std::to_string(pss[0]);
    }
}

void Debugger::OnGui() {
    if (OnMemoryGUI) guiStyleHeader.Label(overlayRect, sUserMemory);
}

}  // namespace GameFrameWork
