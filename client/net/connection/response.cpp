#include "client/net/connection/response.h"

#include "client/net/connection/socket_event.h"

namespace GameFrameWork::Tolvik {

void Response::Dispose() {
    cmd.clear();
    instruction = {};
    serResponseType = 0;
    sn = 0;
}

SocketResponsePool& SocketResponsePool::instance() {
    static Engine::Ref<SocketResponsePool> pool = Engine::MakeRef<SocketResponsePool>();
    return *pool;
}

Engine::Ref<Response> SocketResponsePool::GetVO() {
    {
        std::lock_guard lock(_mutex);
        if (!_spare.empty()) {
            Engine::Ref<Response> spare = std::move(_spare.front());
            _spare.pop_front();
            return spare;
        }
    }
    auto made = Engine::MakeRef<Response>();
    made->isPool = true;
    return made;
}

void SocketResponsePool::AddVO(Engine::Ref<Response> data) {
    if (!data) return;
    // Its instruction is dropped here, on the thread that used it, and a response someone still holds is not
    // handed to the receive thread: reference counts belong to one thread at a time.
    data->Dispose();
    if (!data->isPool || data->refCount() != 1) return;
    std::lock_guard lock(_mutex);
    if (_spare.size() <= maxKept) _spare.push_back(std::move(data));
}

std::size_t SocketResponsePool::count() const {
    std::lock_guard lock(_mutex);
    return _spare.size();
}

ProtocolEvent::ProtocolEvent(std::string type, std::uint8_t state, std::string errorDesc,
                             Engine::Ref<Response> response)
    : _type(std::move(type)), _state(state), _errorDesc(std::move(errorDesc)), _response(std::move(response)) {}

ProtocolEvent::~ProtocolEvent() = default;

}  // namespace GameFrameWork::Tolvik
