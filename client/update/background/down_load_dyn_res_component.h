#pragma once

#include <cstdint>
#include <string>

#include "client/update/background/dynamic_down_manager.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

class FileHandleVO;

/// Pre-downloads a bundle with its missing dependencies on the background downloader, without loading it, and has
/// the file writer put each downloaded file in place. Its events, with the resource manager as the instance, are
/// named after the main asset path ("DYNAMIC_RES_DOWN_LOAD_PROGRESS_", "..._COMPLETE_", "..._ERROR_") and, for the
/// writer's answers, after each file's asset path. Main thread.
class DownLoadDynResComponent final {
public:
    static void Reflect(Engine::TypeBuilder<DownLoadDynResComponent>& type);

    /// Index -1 puts the task before the waiting ones. A bundle present with all its dependencies completes at once.
    static void DownLoadAsset(const ResVORef& resVO, std::int32_t index);

    static void OnComplete(DynamicDownVO* task, const std::string& path);
    static void OnProgress(DynamicProgressVO* report);
    static void OnError(DynamicDownVO* task, RequestErorr* error);
    static void DecompressCallBack(const std::string& fileName, const ResVORef& resVO);
    static void DecompressErorr(const std::string& fileName, FileHandleVO* job);
};

}  // namespace GameFrameWork
