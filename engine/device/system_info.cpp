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

bool IsIdentifier(const std::string& text) {
    return text.size() == idLength && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

utsname Uname() {
    utsname name{};
    if (uname(&name) != 0) return {};
    return name;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    const std::filesystem::path path = Application::dataFolder() / idFile;
    std::string id;
    std::ifstream(path) >> id;
    if (IsIdentifier(id)) return id;
    if (std::filesystem::exists(path))
        Console::LogWarning(fmt::format("{} is damaged: making a new device id", path.string()));

    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    id.clear();
    for (std::size_t i = 0; i < idLength; ++i) id += "0123456789abcdef"[digit(random)];
    Files::Replace(path, id);
    return id;
}

int SystemInfo::processorCount() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

int SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string SystemInfo::deviceModel() { return fmt::format("Linux {}", Uname().machine); }

std::string SystemInfo::operatingSystem() {
    const utsname name = Uname();
    return fmt::format("{} {}", name.sysname, name.release);
}

}  // namespace Engine
