/*
 * Keeps the file set of one asset request and turns the progress of its files into one
 * size-weighted figure. AddResVO fills the file and progress tables together, and curProgress
 * combines the latter with weights it works out once.
 */
#include "client/update/groups/down_load_res_vo_group.h"

namespace GameFrameWork {

namespace {

// The name is built on first use and then kept, so pathName must be set before any event name is
// asked for.
const std::string& NameOnce(std::string& name, std::string_view prefix, const std::string& path) {
    if (name.empty()) name = std::string(prefix) + path;
    return name;
}

}  // namespace

const std::string& DownLoadResVOGroup::progressEventName() {
    return NameOnce(_progressEventName, PROGRESS_EVENT, pathName);
}
const std::string& DownLoadResVOGroup::completeEventName() {
    return NameOnce(_completeEventName, COMPLETE_EVENT, pathName);
}
const std::string& DownLoadResVOGroup::errorEventName() { return NameOnce(_errorEventName, ERROR_EVENT, pathName); }

void DownLoadResVOGroup::AddResVO(const ResVORef& resVO) {
    // A known file is left alone, which also keeps its progress from falling back to 0.
    if (!resVO || downLoadMap.map.Find(resVO->name)) return;
    downLoadMap.map.Set(resVO->name, resVO);
    progressMap.map.Set(resVO->name, 0.0f);
}

std::int32_t DownLoadResVOGroup::totalSize() const {
    std::int32_t total = 0;
    for (const auto& [path, resVO] : downLoadMap.map) total += resVO ? resVO->size : 0;
    return total;
}

float DownLoadResVOGroup::curProgress() {
    // Sizes 300 and 100 give weights 0.75 and 0.25; with the first file done and the second half
    // done the result is 0.875. Clearing fileSizeMap forces new weights.
    if (fileSizeMap.Count() == 0 && downLoadMap.Count() > 0) {
        const std::int32_t total = totalSize();
        const float even = 1.0f / static_cast<float>(downLoadMap.Count());
        for (const auto& [path, resVO] : downLoadMap.map) {
            const float weight = total > 0 ? static_cast<float>(resVO->size) / static_cast<float>(total) : even;
            fileSizeMap.map.Set(path, weight);
        }
    }
    float progress = 0;
    for (const auto& [path, weight] : fileSizeMap.map) {
        if (const float* done = progressMap.map.Find(path)) progress += weight * *done;
    }
    return progress;
}

std::string DownLoadResVOGroup::Dump() const {
    std::string text = "Size:" + std::to_string(totalSize()) + "\n" + "加载的状态：" +
                       (isBackground ? "True" : "False") + "," + pathName +
                       ",count:" + std::to_string(downLoadMap.Count()) + ",\n";
    for (const auto& [path, resVO] : downLoadMap.map) {
        text += "resName:" + path + ",size:" + std::to_string(resVO->size) + "\n";
    }
    return text;
}

}  // namespace GameFrameWork
