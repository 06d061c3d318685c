/*
 * Numbers are drawn from the front of a queue, which is refilled with the next block when a draw
 * finds it empty.
 */
#include "client/ui/windows/sn_manager.h"

namespace GameFrameWork {

SnManager& SnManager::instance() {
    static SnManager manager;
    return manager;
}

SnManager::SnManager() {
    const std::vector<std::int32_t> first = NeedMoreSn(0);
    _snDepot.assign(first.begin(), first.end());
}

std::int32_t SnManager::GetSn() {
    if (_snDepot.empty()) {
        // The constructor took block 0, so the counter rises first: the 101st call fetches block
        // 1, 100 to 199, and returns 100.
        const std::vector<std::int32_t> block = NeedMoreSn(++_snApplyNum);
        _snDepot.insert(_snDepot.end(), block.begin(), block.end());
    }
    const std::int32_t sn = _snDepot.front();
    _snDepot.pop_front();
    return sn;
}

std::vector<std::int32_t> SnManager::NeedMoreSn(std::int32_t block) {
    std::vector<std::int32_t> numbers(MAX_SN_AMOUNT);
    for (std::int32_t i = 0; i < MAX_SN_AMOUNT; ++i) numbers[std::size_t(i)] = block * MAX_SN_AMOUNT + i;
    return numbers;
}

}  // namespace GameFrameWork
