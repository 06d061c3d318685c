#pragma once

#include <span>
#include <string_view>

namespace Engine {

/// The shaders that come with the engine, compiled when first found by name.
struct BuiltinShader {
    std::string_view name;
    std::string_view file;  ///< Named in compiler errors.
    std::string_view source;
};

std::span<const BuiltinShader> BuiltinShaders();

}  // namespace Engine
