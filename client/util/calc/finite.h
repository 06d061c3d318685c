#pragma once

#include <cmath>
#include <string_view>

#include "engine/base/error.h"

namespace GameTools::Utils {

/// `value`, when it is a number a member can keep; a NaN or an infinity (from a script, a file or a peer) is an
/// error naming `what`, raised where the number enters rather than at some later frame.
template <class T>
T RequireFinite(T value, std::string_view what) {
    if (!std::isfinite(value)) throw Engine::Error("{} must be a finite number, not {}", what, value);
    return value;
}

}  // namespace GameTools::Utils
