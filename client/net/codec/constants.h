#pragma once

#include <cstdint>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ulk::Network {

/// Field widths and limits of the game-server frame.
struct Constants {
    static void Reflect(Engine::TypeBuilder<Constants>& type);

    static constexpr std::int32_t MAX_RECEIVE_SIZE = 4096;            ///< Bytes of one socket read.
    static constexpr std::int32_t DEFAULT_CACHE_BUFF_SIZE = 4194304;  ///< Largest data length of a frame.
    static constexpr std::int32_t MAGIC_COUNT = 2;
    static constexpr std::int32_t HEAD_COUNT = 1;
    static constexpr std::int32_t SUMMARY_COUNT = 1;
    static constexpr std::int32_t CMD_COUNT = 2;
    static constexpr std::int32_t DATA_COUNT = 4;
};

}  // namespace Ulk::Network
