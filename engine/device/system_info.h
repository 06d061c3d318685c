#pragma once

#include <string>

namespace Engine {

template <class T>
class TypeBuilder;

/// Facts about the machine the game runs on.
class SystemInfo {
public:
    static void Reflect(TypeBuilder<SystemInfo>& type);

    /// 32 hexadecimal digits, made once and kept in the data folder, so it stays the same across runs.
    static std::string deviceUniqueIdentifier();
    static int processorCount();
    /// Megabytes.
    static int systemMemorySize();
    static std::string deviceModel();
    static std::string operatingSystem();
};

}  // namespace Engine
