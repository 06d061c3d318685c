#pragma once

#include <string>
#include <vector>

namespace Engine {

/// Messages from the device's native side to named persistent objects: any thread posts, the main thread takes them
/// between frames, so that receivers run where scripts may be called.
class NativeMessages {
public:
    struct Message {
        std::string object;    ///< The receiving object's name.
        std::string method;    ///< The receiver's method.
        std::string argument;  ///< Its one text argument.
    };

    static void Post(std::string object, std::string method, std::string argument);
    /// Everything posted so far, oldest first.
    static std::vector<Message> Take();
};

}  // namespace Engine
