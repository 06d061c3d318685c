/*
 * Supplies the content tests with scratch folders, whole-file reading and writing, digests, and
 * small PNG and GLB files built in memory. `RegisterTestImporters` connects the image and model
 * decoders to the bundle loader, so that a test can load their results as objects.
 */
#include "tests/engine/content/content_fixtures.h"

#include <openssl/evp.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <fstream>

#include "engine/content/content_importers.h"

namespace Engine::Testing {

// The name depends on the process id alone, so two of these alive at once in one process would
// share a folder. Removing it first clears what an earlier process with the same id left behind.
TempFolder::TempFolder() : _path(std::filesystem::temp_directory_path() / fmt::format("content-test-{}", getpid())) {
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() { std::filesystem::remove_all(_path); }

// Two lower-case digits a byte, so the 16 bytes of an MD5 give 32 characters.
std::string Md5Hex(ByteView bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

std::string Base64(ByteView bytes) {
    // Each started group of 3 bytes takes 4 characters, and `EVP_EncodeBlock` also writes a
    // closing zero. For 132 bytes that is 4 * 44 + 1 = 177; the returned 176 leaves the zero out,
    // and the resize drops it.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

void WriteFile(const std::filesystem::path& path, ByteView bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

Bytes MakePng(int width, int height, const Bytes& rgbaTopFirst) {
    Bytes png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // Appends, so the result is right however many pieces the writer delivers.
            auto* out = static_cast<Bytes*>(context);
            out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &png, width, height, 4, rgbaTopFirst.data(), width * 4);
    return png;
}

Bytes MakeGlb(std::string_view json, ByteView buffer) {
    // Chunks of a GLB must end on a multiple of 4 bytes: the JSON is filled up with spaces, which
    // a parser skips, and the buffer with zeros.
    std::string jsonChunk(json);
    while (jsonChunk.size() % 4) jsonChunk += ' ';
    Bytes binChunk(buffer.begin(), buffer.end());
    while (binChunk.size() % 4) binChunk.push_back(0);
    Bytes glb;
    auto put32 = [&](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) glb.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    // 12 bytes of file header and 8 before each chunk. JSON of 10 bytes and a buffer of 5 are
    // padded to 12 and 8, so the total is 12 + 8 + 12 + 8 + 8 = 48.
    const auto total = static_cast<std::uint32_t>(12 + 8 + jsonChunk.size() + 8 + binChunk.size());
    glb.insert(glb.end(), {'g', 'l', 'T', 'F'});
    put32(2);
    put32(total);
    put32(static_cast<std::uint32_t>(jsonChunk.size()));
    put32(0x4E4F534A);  // "JSON"
    glb.insert(glb.end(), jsonChunk.begin(), jsonChunk.end());
    put32(static_cast<std::uint32_t>(binChunk.size()));
    put32(0x004E4942);  // "BIN"
    glb.insert(glb.end(), binChunk.begin(), binChunk.end());
    return glb;
}

void RegisterTestImporters() {
    ContentImporters::Register(".png", [](AssetSource source) -> AssetMaker {
        // Decoding happens in the importer, so its errors come before any object is made. The
        // maker moves the decoded data out, so it has a full result to give only once.
        auto data = std::make_shared<ImageData>(ImageData::Decode(source.bytes));
        return [data] { return MakeRef<ImageAsset>(std::move(*data)); };
    });
    for (const std::string_view extension : {".gltf", ".glb"}) {
        ContentImporters::Register(extension, [](AssetSource source) -> AssetMaker {
            // A model may refer to other files, so its decoder also gets its own path and a way to
            // read entries.
            auto data = std::make_shared<ModelData>(ModelData::Decode(source.bytes, source.path, source.read));
            return [data] { return MakeRef<ModelAsset>(std::move(*data)); };
        });
    }
}

}  // namespace Engine::Testing
