/*
 * Builds a key from destination and result code, then resolves it through a replaceable lookup.
 */
#include "client/net/connection/error_code_manager.h"

#include <cstdlib>

namespace GameFrameWork {

ErrorCodeManager& ErrorCodeManager::instance() {
    static Engine::Ref<ErrorCodeManager> manager = Engine::MakeRef<ErrorCodeManager>();
    return *manager;
}

std::string ErrorCodeManager::KeyOf(std::int32_t dest, std::int32_t result) {
    // Widened first because the magnitude of INT32_MIN overflows 32 bits; with dest 3, -9999 gives
    // "-1_-9999" but 10000 gives "3_10000".
    if (std::llabs(static_cast<long long>(result)) < 10000) dest = -1;
    return std::to_string(dest) + "_" + std::to_string(result);
}

std::string ErrorCodeManager::GetErrorCodeTxt(std::int32_t dest, std::int32_t result) const {
    const std::string key = KeyOf(dest, result);
    return textSource ? textSource("ErrorCode.txt", key) : key;
}

}  // namespace GameFrameWork
