#pragma once

#include <optional>
#include <string>

namespace Engine {

template <class T>
class TypeBuilder;

/// Screenshots asked for by the game: the frame that is drawing when the request comes is written as a PNG once it
/// is complete. A relative file name lies in the persistent data folder. Main thread only.
class ScreenCapture {
public:
    static void Reflect(TypeBuilder<ScreenCapture>& type);

    /// Asks for the current frame to be written to `fileName`; a later request in the same frame replaces it.
    static void CaptureScreenshot(const std::string& fileName);
    /// The pending request, which is then forgotten; for the program's frame loop.
    static std::optional<std::string> TakeRequest();
};

}  // namespace Engine
