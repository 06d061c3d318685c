// Material files: JSON naming a shader, its keywords, numbers, vectors and textures.
#include "engine/base/error.h"
#include "engine/graphics/import/material_file.h"
#include "engine/graphics/material.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(materials) {
    Fuzz::RequireGraphics();  // Materials look up their shaders.
    try {
        Engine::MaterialFile::Read(Fuzz::Text(input), "Materials_A/fuzz.mat");
    } catch (const std::exception&) {
    }
}
