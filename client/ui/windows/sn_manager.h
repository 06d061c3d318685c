#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace GameFrameWork {

/// Hands out serial numbers 0, 1, 2, ... without gaps or repeats for the life of the process, to windows and bundle
/// objects alike. Numbers come in blocks of `MAX_SN_AMOUNT`; a soft restart does not reset them. Main thread.
class SnManager final {
public:
    static constexpr std::int32_t MAX_SN_AMOUNT = 100;

    static SnManager& instance();

    /// The next serial number.
    std::int32_t GetSn();
    /// Numbers are never returned to the pool: this does nothing.
    void DisposeSn(std::int32_t) {}
    /// The block `n`: n x 100 to n x 100 + 99, ascending.
    static std::vector<std::int32_t> NeedMoreSn(std::int32_t block);

private:
    SnManager();

    std::int32_t _snApplyNum = 0;  // Blocks asked for after the first.
    std::deque<std::int32_t> _snDepot;
};

}  // namespace GameFrameWork
