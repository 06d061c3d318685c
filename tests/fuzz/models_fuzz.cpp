// glTF models, as JSON text with their buffers inline or beside them, or as binary glTF. Any neighbouring file the
// model names in its folder reads as the input itself.
#include "engine/base/error.h"
#include "engine/content/model_data.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(models) {
    const Engine::Bytes file(input.begin(), input.end());
    const auto read = [&file](std::string_view path) -> std::optional<Engine::Bytes> {
        if (path.starts_with("Models/")) return file;
        return std::nullopt;
    };
    try {
        const Engine::ModelData model = Engine::ModelData::Decode(file, "Models/fuzz.gltf", read);
        // What the model promises its users: every index names a vertex, every attribute has one tuple per vertex.
        for (const auto& mesh : model.meshes) {
            for (const auto& primitive : mesh.primitives) {
                const std::size_t vertices = primitive.vertexCount();
                for (const std::uint32_t index : primitive.indices)
                    if (index >= vertices) __builtin_trap();
                if (!primitive.normals.empty() && primitive.normals.size() != vertices * 3) __builtin_trap();
                if (!primitive.uv0.empty() && primitive.uv0.size() != vertices * 2) __builtin_trap();
                if (!primitive.joints.empty() && primitive.joints.size() != vertices * 4) __builtin_trap();
            }
        }
    } catch (const std::exception&) {
    }
}
