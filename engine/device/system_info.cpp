/*
 * Answers questions about the machine from the kernel's files, `uname` and `sysconf`, asking again
 * on each call. Two answers are different: the device id is made here and kept in a file, and the
 * graphics name is whatever `SetGraphicsDeviceName` stored last. Facts the system does not give
 * come back as an empty string, 0 or, for the processor count, 1.
 */
#include "engine/device/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/device/application.h"

namespace Engine {
namespace {

constexpr const char* idFile = "device_id";
constexpr std::size_t idLength = 32;

// Uppercase digits are refused too, matching the digits `deviceUniqueIdentifier` writes.
bool IsIdentifier(const std::string& text) {
    return text.size() == idLength && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

/// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfo(std::string_view key) {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        // Drops the padding before the colon, so "model name\t" becomes "model name". For a name
        // of blanks only, `npos + 1` wraps to 0 and the whole name goes.
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name != key) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        return value;
    }
    return {};
}

std::mutex& GraphicsLock() {
    static std::mutex mutex;
    return mutex;
}
std::string& GraphicsName() {
    static std::string name;
    return name;
}

// On failure the fields are all zero, so callers read empty strings.
utsname Uname() {
    utsname name{};
    if (uname(&name) != 0) return {};
    return name;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    // Held from reading to writing, so that two threads on a first run cannot make two different
    // ids.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    const std::filesystem::path path = Application::dataFolder() / idFile;
    std::string id;
    // Reads one word, so a line break at the end does no harm. A missing file leaves `id` empty,
    // which fails the check below.
    std::ifstream(path) >> id;
    if (IsIdentifier(id)) return id;
    // Only a file that is there earns the warning; on a first run there is none.
    if (std::filesystem::exists(path))
        Console::LogWarning(fmt::format("{} is damaged: making a new device id", path.string()));

    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    id.clear();
    for (std::size_t i = 0; i < idLength; ++i) id += "0123456789abcdef"[digit(random)];
    Files::Replace(path, id);
    return id;
}

// `hardware_concurrency` gives 0 when the count is unknown; callers get at least 1.
int SystemInfo::processorCount() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

int SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied in 64 bits before dividing: 4194304 pages of 4096 bytes give 16384 megabytes.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string SystemInfo::deviceModel() { return fmt::format("Linux {}", Uname().machine); }

std::string SystemInfo::operatingSystem() {
    const utsname name = Uname();
    return fmt::format("{} {}", name.sysname, name.release);
}

std::string SystemInfo::deviceName() { return Uname().nodename; }

std::string SystemInfo::processorType() { return CpuInfo("model name"); }

int SystemInfo::processorFrequency() {
    // The highest rate the kernel reports, else the current rate of the first processor.
    std::ifstream maximum("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long kilohertz = 0;
    // The kernel's file holds kilohertz: 3600000 gives 3600.
    if (maximum >> kilohertz && kilohertz > 0) return static_cast<int>(kilohertz / 1000);
    const std::string megahertz = CpuInfo("cpu MHz");
    // `stod` throws on text that does not start with a number; that counts as unknown.
    try {
        return megahertz.empty() ? 0 : static_cast<int>(std::stod(megahertz));
    } catch (const std::exception&) {
        return 0;
    }
}

std::string SystemInfo::graphicsDeviceName() {
    // The name is copied while the lock is held, so a later set cannot change what the caller got.
    const std::lock_guard lock(GraphicsLock());
    return GraphicsName();
}

void SystemInfo::SetGraphicsDeviceName(std::string name) {
    const std::lock_guard lock(GraphicsLock());
    GraphicsName() = std::move(name);
}

}  // namespace Engine
