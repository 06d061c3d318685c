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
    /// The machine's own name (its host name here).
    static std::string deviceName();
    /// The processor's model name; empty when the system does not say.
    static std::string processorType();
    /// Megahertz; 0 when the system does not say.
    static int processorFrequency();
    /// The renderer of the graphics context, once the application has made one; empty before.
    static std::string graphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);
};

}  // namespace Engine
