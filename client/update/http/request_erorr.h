#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Why a download failed, as every download listener receives it.
class RequestErorr final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<RequestErorr>& type);

    RequestErorr() = default;
    RequestErorr(std::string wwwError, std::string otherErorr, std::string fullUrl, bool isOverTime = false)
        : wwwError(std::move(wwwError)),
          otherErorr(std::move(otherErorr)),
          fullUrl(std::move(fullUrl)),
          isOverTime(isOverTime) {}

    std::string wwwError;    ///< The transport's text; "ErrorNull" when a failed transfer gave none.
    std::string otherErorr;  ///< The client's own text.
    std::string fullUrl;
    bool isOverTime = false;  ///< The download stalled for longer than its time-out.

    /// `wwwError`, or `otherErorr` while that is empty.
    const std::string& error() const { return wwwError.empty() ? otherErorr : wwwError; }

    /// Counts one more download error in the stored preference "DownOverTimeCount" and returns the new count; 0
    /// when the key was absent (it is then created) or unreadable.
    static std::int32_t SetOverTimeCount();
};

}  // namespace GameFrameWork
