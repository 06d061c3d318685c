#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

class DownQueuest;

/// A file of a download set was written (or the set was empty).
class ResCompleteVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ResCompleteVO>& type);

    std::int32_t allRes = 0;  ///< Files of the set.
    bool isEnd = false;       ///< The queue had nothing left to wait for when the record was made.
    /// The download group of the queue, if its owner set one.
    Engine::Ref<Engine::Object> group;
    Engine::Ref<DownQueuest> downQueue;
};

/// An error text for download listeners.
class AsynErrorVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<AsynErrorVO>& type);
    std::string msg;
};

/// Progress of a set of downloads.
class AsynProgressVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<AsynProgressVO>& type);

    std::int32_t allAsynNum = 0;          ///< Files to do.
    std::int32_t curCompleteAsynNum = 0;  ///< Files done.
    float curAsynCompleteProgress = 0;    ///< Of the current file, 0 to 1.
    float curAsynTotalProgress = 0;       ///< The size argument of the progress callback (always 1).
    std::int32_t currFileProgSize = 0;    ///< Bytes of the current file done.
    std::int32_t totalHotSize = 0;        ///< Bytes of the whole update.
    std::int32_t completedSize = 0;       ///< Bytes of the finished files.
};

}  // namespace GameFrameWork
