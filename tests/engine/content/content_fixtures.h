#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/content/image_data.h"
#include "engine/content/model_data.h"

namespace Engine::Testing {

/// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

std::string Md5Hex(ByteView bytes);
std::string Base64(ByteView bytes);
void WriteFile(const std::filesystem::path& path, ByteView bytes);
Bytes ReadFile(const std::filesystem::path& path);

/// A PNG of `width` x `height` whose rows are given from the top, 4 bytes a pixel.
Bytes MakePng(int width, int height, const Bytes& rgbaTopFirst);

/// A binary glTF from its JSON and its one buffer.
Bytes MakeGlb(std::string_view json, ByteView buffer);

/// Test assets around the decoders, registered for ".png", ".gltf" and ".glb" by `RegisterTestImporters`.
struct ImageAsset final : Object {
    explicit ImageAsset(ImageData data) : data(std::move(data)) {}
    ImageData data;
};
struct ModelAsset final : Object {
    explicit ModelAsset(ModelData data) : data(std::move(data)) {}
    ModelData data;
};
void RegisterTestImporters();

}  // namespace Engine::Testing
