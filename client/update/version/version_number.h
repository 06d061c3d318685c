#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace GameFrameWork {

/// The number of a version time "a.b.c": each part times 10000 to the power of the parts after it, the weight
/// saturating at 2147483647 and the sum wrapping in 32 bits. None when a part is not a 32-bit decimal integer;
/// 0 for the empty text.
std::optional<std::int32_t> VersionNumber(std::string_view text);

}  // namespace GameFrameWork
