/*
 * Passes messages from the posting threads to whoever calls Take, through one process-wide queue
 * that is made on first use and drained by Take.
 */
#include "engine/device/native_messages.h"

#include "engine/base/sync_queue.h"

namespace Engine {
namespace {

SyncQueue<NativeMessages::Message>& Queue() {
    static SyncQueue<NativeMessages::Message> queue;
    return queue;
}

}  // namespace

void NativeMessages::Post(std::string object, std::string method, std::string argument) {
    Queue().Push({std::move(object), std::move(method), std::move(argument)});
}

std::vector<NativeMessages::Message> NativeMessages::Take() { return Queue().Drain(); }

}  // namespace Engine
