#pragma once

#include <string_view>

#include "engine/base/console.h"

// The utilities, storage and conversions report through these until the client's log facade is connected.
namespace Client::Detail {

inline void LogWarning(std::string_view message) { Engine::Console::LogWarning(message); }
inline void LogError(std::string_view message) { Engine::Console::LogError(message); }
inline void LogInfo(std::string_view message) { Engine::Console::Log(message); }

}  // namespace Client::Detail
