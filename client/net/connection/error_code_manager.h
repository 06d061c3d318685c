#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Turns a server result code into the text the player reads.
class ErrorCodeManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ErrorCodeManager>& type);

    /// Looks a key up in a localization module; by default it gives the key itself, until the text tables are
    /// there to answer.
    using TextSource = std::function<std::string(const std::string& module, const std::string& key)>;

    static ErrorCodeManager& instance();

    /// The text of the key dest + "_" + result in "ErrorCode.txt"; dest counts as -1 for codes below 10000 in
    /// magnitude.
    std::string GetErrorCodeTxt(std::int32_t dest, std::int32_t result) const;
    /// The key `GetErrorCodeTxt` looks up.
    static std::string KeyOf(std::int32_t dest, std::int32_t result);

    static inline TextSource textSource;
};

}  // namespace GameFrameWork
