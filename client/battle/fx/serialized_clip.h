#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace JovScripts::Assets {

/// A baked animation clip that a shader plays by itself: the client only hands its numbers to the material.
class SerializedClip final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SerializedClip>& type);

    float duration = 0;  ///< Seconds.
    std::int32_t frameCount = 0;
    float frameTime = 0;  ///< Seconds per frame.
    /// The frames' data, laid out for the shader that reads it.
    std::vector<float> infoBuffer;
};

}  // namespace JovScripts::Assets
