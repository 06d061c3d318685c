/*
 * Holds at most one pending screenshot name in a function-local static: CaptureScreenshot rejects
 * an empty name and overwrites the last one, TakeRequest returns and clears it in one step.
 */
#include "engine/graphics/screen_capture.h"

#include <utility>

#include "engine/base/error.h"

namespace Engine {
namespace {

std::optional<std::string>& Pending() {
    static std::optional<std::string> request;
    return request;
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& fileName) {
    if (fileName.empty()) throw Error("CaptureScreenshot: the file name is empty");
    Pending() = fileName;
}

std::optional<std::string> ScreenCapture::TakeRequest() { return std::exchange(Pending(), std::nullopt); }

}  // namespace Engine
